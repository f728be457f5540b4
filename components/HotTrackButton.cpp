#include "components/HotTrackButton.h"

#include "components/Canvas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

// How Qt's mouse delivery is mapped onto the button's rules:
// - Qt grabs the mouse implicitly for the widget under any pressed button and, while a button is
//   held, sends enter and leave to nobody (it sends the pending leave and enter after the last
//   release). The button therefore tells enter and leave itself from the positions of the moves
//   that reach it during the grab (PointerOver), which are exactly the crossings the capturing
//   control would be told of.
// - Only a left press captures (FCapture). A press, move or release of another button that Qt
//   delivers to the button although the pointer is outside it and the button holds no capture
//   belongs to the control under the pointer, so the button drops it (ReachesButton).
// - "Any control holds the capture" is: the button's own capture, an explicit Qt grab, or the
//   left button held anywhere in the program (every control captures on a left press).

namespace {

// A colour written as the 32-bit value $00BBGGRR, as the layouts give colours.
QColor ColorOf(quint32 bgr)
{
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)};
}

// A message timer: enabling a running timer or writing its interval unchanged does not restart it;
// enabling a stopped one or changing the interval of a running one starts its count afresh.
void SetTimerEnabled(QTimer* timer, bool enabled)
{
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

void SetTimerInterval(QTimer* timer, int milliseconds)
{
    if (timer->interval() != milliseconds)
        timer->setInterval(milliseconds);
}

// A one-pixel line from `from` towards `to` (on one row or one column) that leaves out its end
// point, as the rings are drawn: every pixel of a ring is drawn once.
void LineTo(QPainter& painter, QPoint from, QPoint to, const QColor& color)
{
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    const int length = qMax(qAbs(to.x() - from.x()), qAbs(to.y() - from.y()));
    if (length == 0)
        return;
    // The pixels from `from` to the one before `to`, as one rectangle.
    const QPoint last = to - QPoint(dx, dy);
    painter.fillRect(QRect(QPoint(qMin(from.x(), last.x()), qMin(from.y(), last.y())),
                           QPoint(qMax(from.x(), last.x()), qMax(from.y(), last.y()))),
                     color);
}

} // namespace

THotTrackButton::THotTrackButton(QWidget* parent)
    : QWidget(parent)
    , FDarkBorderColor1(ColorOf(0x2D2D2D))
    , FDarkBorderColor2(ColorOf(0x4A4A4A))
    , FLightBorderColor1(ColorOf(0x979797))
    , FLightBorderColor2(ColorOf(0xC9C9C9))
    , FNormalColor(ColorOf(0xB4CBCA))
    , FMouseOverColor(ColorOf(0x9FC4B4))
    , FClickedColor(ColorOf(0x8895A8))
    , FHilfeBorderColor(ColorOf(0x548973))
    , FHilfeBackColor(ColorOf(0xB4CBCA))
    , FHilfeFont(Canvas::DefaultFont())
    , FFont(Canvas::DefaultFont())
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held reach the button only for mouseMove().
    setMouseTracking(true);

    FShowTimer = new QTimer(this);
    FShowTimer->setObjectName(QStringLiteral("FShowTimer"));
    FShowTimer->setInterval(FHilfeEinblendeZeit);
    FHideTimer = new QTimer(this);
    FHideTimer->setObjectName(QStringLiteral("FHideTimer"));
    FHideTimer->setInterval(1000);
    connect(FHideTimer, &QTimer::timeout, this, &THotTrackButton::HideHilfeTimer);
    connect(FShowTimer, &QTimer::timeout, this, &THotTrackButton::ShowHilfeTimer);

    // The bubble: a top-level window of its own without border, on top of the others, that never
    // takes the focus. It is a child object, so it goes with the button.
    FHilfeForm = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                      | Qt::WindowDoesNotAcceptFocus);
    FHilfeForm->setObjectName(QStringLiteral("FHilfeForm"));
    FHilfeForm->setAttribute(Qt::WA_ShowWithoutActivating);
    FHilfeForm->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FHilfeForm->hide();

    resize(75, 25);
}

THotTrackButton::~THotTrackButton() = default;

void THotTrackButton::SetCaption(const QString& caption)
{
    FCaption = caption;
    repaint();
}

void THotTrackButton::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    repaint();
}

void THotTrackButton::SetDarkBorderColor1(const QColor& color)
{
    FDarkBorderColor1 = color;
    repaint();
}

void THotTrackButton::SetDarkBorderColor2(const QColor& color)
{
    FDarkBorderColor2 = color;
    repaint();
}

void THotTrackButton::SetLightBorderColor1(const QColor& color)
{
    FLightBorderColor1 = color;
    repaint();
}

void THotTrackButton::SetLightBorderColor2(const QColor& color)
{
    FLightBorderColor2 = color;
    repaint();
}

void THotTrackButton::SetNormalColor(const QColor& color)
{
    FNormalColor = color;
    repaint();
}

void THotTrackButton::SetMouseOverColor(const QColor& color)
{
    FMouseOverColor = color;
}

void THotTrackButton::SetClickedColor(const QColor& color)
{
    FClickedColor = color;
}

void THotTrackButton::SetHilfeBackColor(const QColor& color)
{
    FHilfeBackColor = color;
}

void THotTrackButton::SetHilfeBorderColor(const QColor& color)
{
    FHilfeBorderColor = color;
}

void THotTrackButton::SetFont(const QFont& font)
{
    FFont = Canvas::OwnedFont(font);
    repaint();
}

void THotTrackButton::SetShowHilfe(bool showHilfe)
{
    FShowHilfe = showHilfe;
}

void THotTrackButton::SetHilfeEinblendeZeit(int milliseconds)
{
    FHilfeEinblendeZeit = qMax(milliseconds, 1);
    SetTimerInterval(FShowTimer, FHilfeEinblendeZeit);
}

void THotTrackButton::SetHilfeBorderWidth(int pixels)
{
    FHilfeBorderWidth = pixels;
}

void THotTrackButton::SetHilfeFont(const QFont& font)
{
    FHilfeFont = Canvas::OwnedFont(font);
    repaint();
}

void THotTrackButton::SetHilfeAusblendeZeit(int milliseconds)
{
    FHilfeAusblendeZeit = qMax(milliseconds, 0);
}

void THotTrackButton::SetHint(const QString& hint)
{
    FHint = hint;
}

// Drawing --------------------------------------------------------------------------------------

void THotTrackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawButton(painter);
}

QColor THotTrackButton::FaceColor() const
{
    if (FPressed)
        return FClickedColor;
    return FMouseOver ? FMouseOverColor : FNormalColor;
}

void THotTrackButton::DrawButton(QPainter& painter)
{
    const QColor face = FaceColor();
    FillFace(painter, face);
    DrawBorder(painter);
    DrawCaption(painter, face);
}

void THotTrackButton::FillFace(QPainter& painter, const QColor& face)
{
    // Columns 1 to Width - 2, rows 1 to Height - 2.
    if (width() > 2 && height() > 2)
        painter.fillRect(QRect(1, 1, width() - 2, height() - 2), face);
}

void THotTrackButton::DrawBorder(QPainter& painter)
{
    // Raised at rest and under the pointer, sunken while pressed.
    const QColor outerTopLeft = FPressed ? FDarkBorderColor2 : FLightBorderColor2;
    const QColor outerBottomRight = FPressed ? FLightBorderColor1 : FDarkBorderColor1;
    const QColor innerTopLeft = FPressed ? FDarkBorderColor1 : FLightBorderColor1;
    const QColor innerBottomRight = FPressed ? FLightBorderColor2 : FDarkBorderColor2;
    const int w1 = width() - 1;
    const int h1 = height() - 1;

    // Each ring is one closed path from its top-left corner, clockwise.
    LineTo(painter, {0, 0}, {w1, 0}, outerTopLeft);
    LineTo(painter, {w1, 0}, {w1, h1}, outerBottomRight);
    LineTo(painter, {w1, h1}, {0, h1}, outerBottomRight);
    LineTo(painter, {0, h1}, {0, 0}, outerTopLeft);

    LineTo(painter, {1, 1}, {w1 - 1, 1}, innerTopLeft);
    LineTo(painter, {w1 - 1, 1}, {w1 - 1, h1 - 1}, innerBottomRight);
    LineTo(painter, {w1 - 1, h1 - 1}, {1, h1 - 1}, innerBottomRight);
    LineTo(painter, {1, h1 - 1}, {1, 1}, innerTopLeft);
}

void THotTrackButton::DrawCaption(QPainter& painter, const QColor& face)
{
    painter.setFont(FFont);
    if (FCaption.isEmpty())
        return;
    const int cx = painter.fontMetrics().horizontalAdvance(FCaption);
    const int fh = Canvas::SignedHeight(FFont);
    // Integer division truncates toward zero, as the layout's arithmetic does; a centred caption
    // stands one pixel higher than an aligned one.
    int x = 0;
    int y = (fh + height()) / 2;
    switch (FAlignment) {
    case taCenter:
        x = (width() - cx) / 2;
        y -= 1;
        break;
    case taLeftJustify:
        x = 3;
        break;
    case taRightJustify:
        x = width() - cx - 4;
        break;
    }
    if (FPressed) {
        x += 2;
        y += 2;
    }
    // One line as it is (an ampersand marks nothing), cut only at the button's edges.
    Canvas::TextOut(painter, x, y, FCaption, face);
}

// Pointer, press and release -------------------------------------------------------------------

bool THotTrackButton::AnyControlHoldsCapture()
{
    return QWidget::mouseGrabber() != nullptr || (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void THotTrackButton::ForgetLostCapture(const QMouseEvent& event)
{
    // A capture whose left release never came (a window took the mouse away) is over once an event
    // shows the left button up.
    const bool leftInPlay = (event.buttons() & Qt::LeftButton)
                            || (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton);
    if (FCapture && !leftInPlay) {
        FCapture = false;
        FClickArmed = false;
    }
}

bool THotTrackButton::ReachesButton(const QMouseEvent& event) const
{
    return FCapture || rect().contains(event.position().toPoint());
}

void THotTrackButton::PointerOver(bool over)
{
    if (over == FPointerOver)
        return;
    FPointerOver = over;
    if (over)
        CMMouseEnter();
    else
        CMMouseLeave();
}

void THotTrackButton::enterEvent(QEnterEvent*)
{
    // Qt tells an enter only while no button is held: a capture still set was lost on the way.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        FCapture = FClickArmed = false;
    PointerOver(true);
}

void THotTrackButton::leaveEvent(QEvent*)
{
    PointerOver(false);
}

void THotTrackButton::hideEvent(QHideEvent*)
{
    // A button that disappears from under the pointer is left.
    PointerOver(false);
}

void THotTrackButton::CMMouseEnter()
{
    if (FMouseOver || !isEnabled() || FCapture || AnyControlHoldsCapture())
        return;
    FMouseOver = true;
    repaint();
    if (FShowHilfe)
        SetTimerEnabled(FShowTimer, true);
    emit mouseEnter();
}

void THotTrackButton::CMMouseLeave()
{
    if (!FMouseOver || !isEnabled())
        return;
    FMouseOver = false;
    FHilfeForm->hide();
    if (FShowHilfe)
        SetTimerEnabled(FShowTimer, false);
    repaint();
    emit mouseLeave();
}

void THotTrackButton::mousePressEvent(QMouseEvent* event)
{
    ForgetLostCapture(*event);
    if (!ReachesButton(*event))
        return;
    if (event->button() == Qt::LeftButton) {
        FCapture = true;
        FClickArmed = true;
    }
    InternalMouseDown();
}

void THotTrackButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: pressed again, but it arms no click.
    ForgetLostCapture(*event);
    if (!ReachesButton(*event))
        return;
    if (event->button() == Qt::LeftButton)
        FCapture = true;
    InternalMouseDown();
}

void THotTrackButton::mouseMoveEvent(QMouseEvent* event)
{
    ForgetLostCapture(*event);
    if (ReachesButton(*event))
        emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
    PointerOver(rect().contains(event->position().toPoint()));
}

void THotTrackButton::mouseReleaseEvent(QMouseEvent* event)
{
    ForgetLostCapture(*event);
    if (!ReachesButton(*event))
        return;
    if (event->button() == Qt::LeftButton) {
        // The capture ends, then the click fires while the button still looks pressed.
        FCapture = false;
        const bool click = FClickArmed && rect().contains(event->position().toPoint());
        FClickArmed = false;
        if (click) {
            const QPointer<THotTrackButton> alive(this);
            emit clicked();
            if (!alive)
                return;
        }
    }
    InternalMouseUp();
}

void THotTrackButton::InternalMouseDown()
{
    FPressed = true;
    repaint();
}

void THotTrackButton::InternalMouseUp()
{
    FPressed = false;
    repaint();
}

// The help bubble -------------------------------------------------------------------------------

void THotTrackButton::ShowHilfeTimer()
{
    const QFontMetrics metrics(FHilfeFont);
    const QPoint pointer = QCursor::pos();
    const int border = FHilfeBorderWidth;
    const int textWidth = metrics.horizontalAdvance(FHint);
    // A negative border width could make the bubble empty; a window is at least one pixel.
    const QSize size(qMax(3 * border + textWidth, 1), qMax(3 * border - Canvas::SignedHeight(FHilfeFont), 1));
    // Its bottom edge half a button height above the pointer, its left edge at the pointer; it is
    // not moved back onto the screen.
    FHilfeForm->setGeometry(QRect(QPoint(pointer.x(), pointer.y() - height() / 2 - size.height()), size));
    FHilfeForm->show();

    // The frame is drawn with a pen `border` pixels wide along the bubble's outline, so the half
    // of it inside the window shows.
    const qreal ratio = FHilfeForm->devicePixelRatioF();
    QPixmap bubble(size * ratio);
    bubble.setDevicePixelRatio(ratio);
    {
        QPainter painter(&bubble);
        const int frame = qMax((border + 1) / 2, 1);
        painter.fillRect(QRect(QPoint(0, 0), size), FHilfeBorderColor);
        painter.fillRect(QRect(QPoint(0, 0), size).adjusted(frame, frame, -frame, -frame), FHilfeBackColor);
        painter.setFont(FHilfeFont);
        Canvas::TextOut(painter, border, border, FHint, FHilfeBackColor);
    }
    FHilfeForm->setPixmap(bubble);

    if (FHilfeAusblendeZeit > 0) {
        SetTimerInterval(FHideTimer, FHilfeAusblendeZeit);
        SetTimerEnabled(FHideTimer, true);
        SetTimerEnabled(FShowTimer, false);
    }
}

void THotTrackButton::HideHilfeTimer()
{
    FHilfeForm->hide();
    SetTimerEnabled(FHideTimer, false);
}
