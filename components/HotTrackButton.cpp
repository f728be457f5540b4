#include "components/HotTrackButton.h"

#include "components/Canvas.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

// A colour written as the 32-bit value $00BBGGRR, as the layouts give colours.
QColor colorOf(quint32 bgr)
{
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)};
}

// A message timer: enabling a running timer or writing its interval unchanged does not restart it;
// enabling a stopped one or changing the interval of a running one starts its count afresh.
void setTimerEnabled(QTimer* timer, bool enabled)
{
    if (enabled && !timer->isActive())
        timer->start();
    else if (!enabled && timer->isActive())
        timer->stop();
}

void setTimerInterval(QTimer* timer, int milliseconds)
{
    if (timer->interval() != milliseconds)
        timer->setInterval(milliseconds);
}

// A one-pixel line from `from` towards `to` (on one row or one column) that leaves out its end
// point, as the rings are drawn: every pixel of a ring is drawn once.
void lineTo(QPainter& painter, QPoint from, QPoint to, const QColor& color)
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

HotTrackButton::HotTrackButton(QWidget* parent)
    : QWidget(parent)
    , darkBorderColor1_(colorOf(0x2D2D2D))
    , darkBorderColor2_(colorOf(0x4A4A4A))
    , lightBorderColor1_(colorOf(0x979797))
    , lightBorderColor2_(colorOf(0xC9C9C9))
    , normalColor_(colorOf(0xB4CBCA))
    , mouseOverColor_(colorOf(0x9FC4B4))
    , clickedColor_(colorOf(0x8895A8))
    , helpBorderColor_(colorOf(0x548973))
    , helpBackColor_(colorOf(0xB4CBCA))
    , helpFont_(Canvas::defaultFont())
    , buttonFont_(Canvas::defaultFont())
    , tracker_(this, [this](bool over) { over ? enterButton() : leaveButton(); })
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held reach the button only for mouseMove().
    setMouseTracking(true);

    showTimer_ = new QTimer(this);
    showTimer_->setObjectName(QStringLiteral("showTimer"));
    showTimer_->setInterval(helpShowDelay_);
    hideTimer_ = new QTimer(this);
    hideTimer_->setObjectName(QStringLiteral("hideTimer"));
    hideTimer_->setInterval(1000);
    connect(hideTimer_, &QTimer::timeout, this, &HotTrackButton::hideHelpBubble);
    connect(showTimer_, &QTimer::timeout, this, &HotTrackButton::showHelpBubble);

    // The bubble: a top-level window of its own without border, on top of the others, that never
    // takes the focus. It is a child object, so it goes with the button.
    helpBubble_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                      | Qt::WindowDoesNotAcceptFocus);
    helpBubble_->setObjectName(QStringLiteral("helpBubble"));
    helpBubble_->setAttribute(Qt::WA_ShowWithoutActivating);
    helpBubble_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpBubble_->hide();

    resize(75, 25);
}

HotTrackButton::~HotTrackButton() = default;

void HotTrackButton::setCaption(const QString& caption)
{
    caption_ = caption;
    repaint();
}

void HotTrackButton::setAlignment(HotTrackButton::Alignment alignment)
{
    alignment_ = alignment;
    repaint();
}

void HotTrackButton::setDarkBorderColor1(const QColor& color)
{
    darkBorderColor1_ = color;
    repaint();
}

void HotTrackButton::setDarkBorderColor2(const QColor& color)
{
    darkBorderColor2_ = color;
    repaint();
}

void HotTrackButton::setLightBorderColor1(const QColor& color)
{
    lightBorderColor1_ = color;
    repaint();
}

void HotTrackButton::setLightBorderColor2(const QColor& color)
{
    lightBorderColor2_ = color;
    repaint();
}

void HotTrackButton::setNormalColor(const QColor& color)
{
    normalColor_ = color;
    repaint();
}

void HotTrackButton::setMouseOverColor(const QColor& color)
{
    mouseOverColor_ = color;
}

void HotTrackButton::setClickedColor(const QColor& color)
{
    clickedColor_ = color;
}

void HotTrackButton::setHelpBackColor(const QColor& color)
{
    helpBackColor_ = color;
}

void HotTrackButton::setHelpBorderColor(const QColor& color)
{
    helpBorderColor_ = color;
}

void HotTrackButton::setButtonFont(const QFont& font)
{
    buttonFont_ = Canvas::ownedFont(font);
    repaint();
}

void HotTrackButton::setShowHelp(bool showHelp)
{
    showHelp_ = showHelp;
}

void HotTrackButton::setHelpShowDelay(int milliseconds)
{
    helpShowDelay_ = qMax(milliseconds, 1);
    setTimerInterval(showTimer_, helpShowDelay_);
}

void HotTrackButton::setHelpBorderWidth(int pixels)
{
    helpBorderWidth_ = pixels;
}

void HotTrackButton::setHelpFont(const QFont& font)
{
    helpFont_ = Canvas::ownedFont(font);
    repaint();
}

void HotTrackButton::setHelpHideDelay(int milliseconds)
{
    helpHideDelay_ = qMax(milliseconds, 0);
}

void HotTrackButton::setHint(const QString& hint)
{
    hint_ = hint;
}

// Drawing --------------------------------------------------------------------------------------

void HotTrackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawButton(painter);
}

QColor HotTrackButton::faceColor() const
{
    if (pressed_)
        return clickedColor_;
    return mouseOver_ ? mouseOverColor_ : normalColor_;
}

void HotTrackButton::drawButton(QPainter& painter)
{
    const QColor face = faceColor();
    fillFace(painter, face);
    drawBorder(painter);
    drawCaption(painter, face);
}

void HotTrackButton::fillFace(QPainter& painter, const QColor& face)
{
    // Columns 1 to Width - 2, rows 1 to Height - 2.
    if (width() > 2 && height() > 2)
        painter.fillRect(QRect(1, 1, width() - 2, height() - 2), face);
}

void HotTrackButton::drawBorder(QPainter& painter)
{
    // Raised at rest and under the pointer, sunken while pressed.
    const QColor outerTopLeft = pressed_ ? darkBorderColor2_ : lightBorderColor2_;
    const QColor outerBottomRight = pressed_ ? lightBorderColor1_ : darkBorderColor1_;
    const QColor innerTopLeft = pressed_ ? darkBorderColor1_ : lightBorderColor1_;
    const QColor innerBottomRight = pressed_ ? lightBorderColor2_ : darkBorderColor2_;
    const int w1 = width() - 1;
    const int h1 = height() - 1;

    // Each ring is one closed path from its top-left corner, clockwise.
    lineTo(painter, {0, 0}, {w1, 0}, outerTopLeft);
    lineTo(painter, {w1, 0}, {w1, h1}, outerBottomRight);
    lineTo(painter, {w1, h1}, {0, h1}, outerBottomRight);
    lineTo(painter, {0, h1}, {0, 0}, outerTopLeft);

    lineTo(painter, {1, 1}, {w1 - 1, 1}, innerTopLeft);
    lineTo(painter, {w1 - 1, 1}, {w1 - 1, h1 - 1}, innerBottomRight);
    lineTo(painter, {w1 - 1, h1 - 1}, {1, h1 - 1}, innerBottomRight);
    lineTo(painter, {1, h1 - 1}, {1, 1}, innerTopLeft);
}

void HotTrackButton::drawCaption(QPainter& painter, const QColor& face)
{
    painter.setFont(buttonFont_);
    if (caption_.isEmpty())
        return;
    const int cx = painter.fontMetrics().horizontalAdvance(caption_);
    const int fh = Canvas::signedHeight(buttonFont_);
    // Integer division truncates toward zero, as the layout's arithmetic does; a centred caption
    // stands one pixel higher than an aligned one.
    int x = 0;
    int y = (fh + height()) / 2;
    switch (alignment_) {
    case Alignment::Center:
        x = (width() - cx) / 2;
        y -= 1;
        break;
    case Alignment::Left:
        x = 3;
        break;
    case Alignment::Right:
        x = width() - cx - 4;
        break;
    }
    if (pressed_) {
        x += 2;
        y += 2;
    }
    // One line as it is (an ampersand marks nothing), cut only at the button's edges.
    Canvas::textOut(painter, x, y, caption_, face);
}

// Pointer, press and release -------------------------------------------------------------------

void HotTrackButton::enterEvent(QEnterEvent*)
{
    tracker_.enter();
}

void HotTrackButton::leaveEvent(QEvent*)
{
    tracker_.leave();
}

void HotTrackButton::hideEvent(QHideEvent*)
{
    // A button that disappears from under the pointer is left.
    tracker_.leave();
}

void HotTrackButton::enterButton()
{
    if (mouseOver_ || !isEnabled() || tracker_.captureHeld())
        return;
    mouseOver_ = true;
    repaint();
    if (showHelp_)
        setTimerEnabled(showTimer_, true);
    emit mouseEnter();
}

void HotTrackButton::leaveButton()
{
    if (!mouseOver_ || !isEnabled())
        return;
    mouseOver_ = false;
    helpBubble_->hide();
    if (showHelp_)
        setTimerEnabled(showTimer_, false);
    repaint();
    emit mouseLeave();
}

void HotTrackButton::mousePressEvent(QMouseEvent* event)
{
    if (tracker_.press(*event))
        pressButton();
}

void HotTrackButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: pressed again, but it arms no click.
    if (tracker_.press(*event))
        pressButton();
}

void HotTrackButton::mouseMoveEvent(QMouseEvent* event)
{
    tracker_.move(*event, [&] { emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint()); });
}

void HotTrackButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A left release ends the capture, then the click fires while the button still looks pressed.
    const PointerTracker::Release release = tracker_.release(*event);
    if (release == PointerTracker::Release::NotTheControls)
        return;
    if (release == PointerTracker::Release::Click) {
        const QPointer<HotTrackButton> alive(this);
        emit clicked();
        if (!alive)
            return;
    }
    releaseButton();
}

void HotTrackButton::pressButton()
{
    pressed_ = true;
    repaint();
}

void HotTrackButton::releaseButton()
{
    pressed_ = false;
    repaint();
}

// The help bubble -------------------------------------------------------------------------------

void HotTrackButton::showHelpBubble()
{
    const QFontMetrics metrics(helpFont_);
    const QPoint pointer = QCursor::pos();
    const int border = helpBorderWidth_;
    const int textWidth = metrics.horizontalAdvance(hint_);
    // A negative border width could make the bubble empty; a window is at least one pixel.
    const QSize size(qMax(3 * border + textWidth, 1), qMax(3 * border - Canvas::signedHeight(helpFont_), 1));
    // Its bottom edge half a button height above the pointer, its left edge at the pointer; it is
    // not moved back onto the screen.
    helpBubble_->setGeometry(QRect(QPoint(pointer.x(), pointer.y() - height() / 2 - size.height()), size));
    helpBubble_->show();

    // The frame is drawn with a pen `border` pixels wide along the bubble's outline, so the half
    // of it inside the window shows.
    const qreal ratio = helpBubble_->devicePixelRatioF();
    QPixmap bubble(size * ratio);
    bubble.setDevicePixelRatio(ratio);
    {
        QPainter painter(&bubble);
        const int frame = qMax((border + 1) / 2, 1);
        painter.fillRect(QRect(QPoint(0, 0), size), helpBorderColor_);
        painter.fillRect(QRect(QPoint(0, 0), size).adjusted(frame, frame, -frame, -frame), helpBackColor_);
        painter.setFont(helpFont_);
        Canvas::textOut(painter, border, border, hint_, helpBackColor_);
    }
    helpBubble_->setPixmap(bubble);

    if (helpHideDelay_ > 0) {
        setTimerInterval(hideTimer_, helpHideDelay_);
        setTimerEnabled(hideTimer_, true);
        setTimerEnabled(showTimer_, false);
    }
}

void HotTrackButton::hideHelpBubble()
{
    helpBubble_->hide();
    setTimerEnabled(hideTimer_, false);
}
