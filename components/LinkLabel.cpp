#include "components/LinkLabel.h"

#include <QMouseEvent>
#include <QPalette>

#include <utility>

namespace {

// The position that the enter and leave signals carry, wherever the pointer is.
constexpr QPoint SignalPosition(100, 100);

LinkLabel::FontStyles styleOf(const QFont& font)
{
    LinkLabel::FontStyles style;
    style.setFlag(LinkLabel::FontStyle::Bold, font.bold());
    style.setFlag(LinkLabel::FontStyle::Italic, font.italic());
    style.setFlag(LinkLabel::FontStyle::Underline, font.underline());
    style.setFlag(LinkLabel::FontStyle::StrikeOut, font.strikeOut());
    return style;
}

// The font with exactly these styles. A weight that already counts as bold (or not) is kept, so
// that restoring the style a font had gives back that very font.
QFont withStyle(QFont font, LinkLabel::FontStyles style)
{
    if (font.bold() != style.testFlag(LinkLabel::FontStyle::Bold))
        font.setBold(style.testFlag(LinkLabel::FontStyle::Bold));
    font.setItalic(style.testFlag(LinkLabel::FontStyle::Italic));
    font.setUnderline(style.testFlag(LinkLabel::FontStyle::Underline));
    font.setStrikeOut(style.testFlag(LinkLabel::FontStyle::StrikeOut));
    return font;
}

LinkStyle linkDefaults()
{
    LinkStyle style;
    style.setHotTrackEnabled(true);
    style.setCursor(Qt::PointingHandCursor);
    style.setColor(QColor(0, 0, 255));
    style.setClickColor(QColor(128, 0, 128));
    style.setUnderline(true);
    return style;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : LinkLabel(QString(), parent)
{
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
    , linkStyle_(linkDefaults())
    , tracker_(this, [this](bool over) { over ? pointerEntered() : pointerLeft(); })
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void LinkLabel::setLinkStyle(const LinkStyle& style)
{
    linkStyle_ = style;
}

void LinkLabel::setStoredStyle(FontStyles style)
{
    storedStyle_ = style;
}

QColor LinkLabel::textColor() const
{
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void LinkLabel::setTextColor(const QColor& color)
{
    // The active and inactive text; the disabled text keeps its greyed colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::WindowText, color);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(colours);
}

void LinkLabel::setPressHandler(PressHandler handler)
{
    pressHandler_ = std::move(handler);
}

// Pointer -----------------------------------------------------------------------------------------

void LinkLabel::enterEvent(QEnterEvent*)
{
    tracker_.enter();
}

void LinkLabel::leaveEvent(QEvent*)
{
    tracker_.leave();
}

void LinkLabel::hideEvent(QHideEvent*)
{
    tracker_.leave();
}

void LinkLabel::pointerEntered()
{
    if (mouseInside_ || !isEnabled() || tracker_.captureHeld())
        return;
    mouseInside_ = true;
    emit mouseEnter({}, {}, SignalPosition);
    if (!linkStyle_.hotTrackEnabled())
        return;
    savedCursor_ = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
    savedColor_ = textColor();
    storedStyle_ = styleOf(font());
    setCursor(linkStyle_.cursor());
    setTextColor(linkStyle_.color());
    if (linkStyle_.underline())
        setFont(withStyle(font(), storedStyle_ | FontStyle::Underline));
    repaint();
}

void LinkLabel::pointerLeft()
{
    if (!mouseInside_ || !isEnabled())
        return;
    mouseInside_ = false;
    emit mouseLeave({}, {}, SignalPosition);
    if (linkStyle_.hotTrackEnabled()) {
        setTextColor(savedColor_);
        setFont(withStyle(font(), storedStyle_));
        if (savedCursor_)
            setCursor(*savedCursor_);
        else
            unsetCursor();
    }
    // Painted at the next painting, with or without the hover look.
    update();
}

// Presses and clicks ------------------------------------------------------------------------------

void LinkLabel::pressed(const QMouseEvent& event)
{
    if (!tracker_.press(event))
        return;
    if (pressHandler_)
        pressHandler_(event.button(), event.modifiers(), event.position().toPoint());
    else
        setTextColor(linkStyle_.clickColor());
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    pressed(*event);
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: the click colour again, but no click follows.
    pressed(*event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    (void)tracker_.move(*event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (tracker_.release(*event) == PointerTracker::Release::Click)
        emit clicked();
}
