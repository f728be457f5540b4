#include "components/KeyCaptureBox.h"

#include "components/ArrowKeyFocus.h"
#include "components/Canvas.h"
#include "platform/KeyboardLayout.h"
#include "platform/TextCodec.h"

#include <QKeyEvent>
#include <QPainter>

#include <array>

namespace {

const QColor FocusColor(0xC0, 0xC0, 0xC0);
const QColor NoFocusColor(0x80, 0x80, 0x80);

// The key's place on the keyboard, from the native scan code where the platform gives one. On the
// Linux platforms (xcb, Wayland) it is the XKB key code: the Linux input code plus 8. Synthetic
// events (the offscreen platform, QTest) carry none.
quint32 linuxInputCode(const QKeyEvent& event)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    Q_UNUSED(event);
    return 0;
#else
    const quint32 xkbCode = event.nativeScanCode();
    return xkbCode > 8 ? xkbCode - 8 : 0;
#endif
}

// The digit row of the main block (input codes 2 to 11: "1" to "9", then "0") names its digit
// whatever the layout or Shift puts on the key, as the virtual-key codes of these keys do.
QChar digitRowName(quint32 inputCode)
{
    if (inputCode < 2 || inputCode > 11)
        return {};
    return QChar(u'0' + static_cast<char16_t>(inputCode == 11 ? 0 : inputCode - 1));
}

// The letter on a key of the letter block in the US arrangement (the three letter rows start at
// input codes 16, 30 and 44). Layouts without Latin letters keep these names for their keys.
QChar letterBlockName(quint32 inputCode)
{
    struct Row {
        quint32 first;
        const char16_t* letters;
    };
    static constexpr std::array<Row, 3> Rows{{{16, u"QWERTYUIOP"}, {30, u"ASDFGHJKL"}, {44, u"ZXCVBNM"}}};
    for (const Row& row : Rows) {
        const std::u16string_view letters(row.letters);
        if (inputCode >= row.first && inputCode < row.first + letters.size())
            return QChar(letters[inputCode - row.first]);
    }
    return {};
}

} // namespace

KeyCaptureBox::KeyCaptureBox(QWidget* parent)
    : QWidget(parent)
{
    // No tab stop; the focus comes by a click (see takeFocusOnClick) or from the program.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(81, 24);
}

QString KeyCaptureBox::keyNameFor(const QKeyEvent& event, bool withoutLatinLetters)
{
    const int key = event.key();
    // Keypad digits arrive as digits only while Num Lock is on; otherwise as navigation keys.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return QStringLiteral("Num ") + QChar(key);
        return {};
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);

    const quint32 inputCode = linuxInputCode(event);
    if (const QChar digit = digitRowName(inputCode); !digit.isNull())
        return digit;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return QChar(key);
    // A letter of another script (Cyrillic, Greek, ...) on the letter block: the key's Latin name.
    // On a layout without Latin letters, any key there: Greek puts ';' in the place of Q, Hebrew
    // '/' and '\'' in the places of Q and W.
    const bool character = key > 0 && key < Qt::Key_Escape;
    if (withoutLatinLetters || (character && QChar::isLetter(static_cast<char32_t>(key)))) {
        if (const QChar letter = letterBlockName(inputCode); !letter.isNull())
            return letter;
    }
    return {};
}

bool KeyCaptureBox::event(QEvent* event)
{
    // The dialog takes the focus keys before the box sees them (QWidget would pass a Tab that
    // finds no next control on to keyPressEvent, and arrows always).
    if (event->type() == QEvent::KeyPress && moveFocusByKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::event(event);
}

bool KeyCaptureBox::moveFocusByKey(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    return ArrowKeyFocus::moveFocus(this, event);
}

void KeyCaptureBox::keyPressEvent(QKeyEvent* event)
{
    takeKey(*event);
    // The key is not consumed: the container's ordinary handling of it goes on.
    event->ignore();
}

void KeyCaptureBox::takeKey(const QKeyEvent& event)
{
    keyName = keyNameFor(event, KeyboardLayout::lacksLatinLetters());
    repaint();
}

void KeyCaptureBox::mousePressEvent(QMouseEvent* event)
{
    clickArmed_ = event->button() == Qt::LeftButton;
}

void KeyCaptureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click makes no click.
    clickArmed_ = false;
}

void KeyCaptureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = clickArmed_ && rect().contains(event->position().toPoint());
    clickArmed_ = false;
    if (click)
        takeFocusOnClick();
}

void KeyCaptureBox::takeFocusOnClick()
{
    setFocus(Qt::MouseFocusReason);
    repaint();
}

void KeyCaptureBox::focusInEvent(QFocusEvent* event)
{
    repaintOnActivation(*event);
}

void KeyCaptureBox::focusOutEvent(QFocusEvent* event)
{
    repaintOnActivation(*event);
}

void KeyCaptureBox::repaintOnActivation(const QFocusEvent& event)
{
    // A dialog gives the box the focus when it is shown, before the window system makes the
    // window active: the first painting still finds the box without the focus. The focus that
    // comes and goes with the window's activation is therefore shown; a move of the focus inside
    // the window (Tab, an arrow, a click elsewhere, the program's setFocus) is not.
    if (event.reason() == Qt::ActiveWindowFocusReason)
        update();
}

void KeyCaptureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = Canvas::defaultFont();
    painter.setFont(font);
    // A key name from a file can be of any length; the box paints the start of a long one.
    const QString shown = TextCodec::toShownText(keyName);
    const int textWidth = painter.fontMetrics().horizontalAdvance(shown);
    const int x = width() / 2 - textWidth / 2;
    const QColor brush = hasFocus() ? FocusColor : NoFocusColor;

    // The whole box in the brush colour inside a 1-pixel black frame.
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), brush);
    Canvas::textOut(painter, x, 4, shown, brush);
}
