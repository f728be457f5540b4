#include "platform/ScreenBounds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

// Whether the title bar of a window of `size` with its frame's corner at `place` lies on `area` in
// its whole height and in part of its width. Counted in 64 bits: a place and a size from a file may
// each be near the limits of an int.
bool titleBarOn(const QRect& area, const QPoint& place, const QSize& size, int titleBarHeight)
{
    const qint64 left = place.x();
    const qint64 top = place.y();
    const qint64 right = left + std::max(size.width(), 1);
    return left < qint64(area.x()) + area.width() && right > area.x() && top >= area.y()
        && top + titleBarHeight <= qint64(area.y()) + area.height();
}

// A title bar's height by the style's measure; one pixel (the frame's top row) for a program
// without widgets.
int titleBarHeight()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
        ? QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight)
        : 1;
}

} // namespace

QSize ScreenBounds::heldSize(const QSize& size)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return size;
    return size.boundedTo(primary->availableVirtualGeometry().size());
}

int ScreenBounds::heldWidth(int width)
{
    return heldSize({width, 0}).width();
}

QPoint ScreenBounds::visiblePlace(const QPoint& place, const QSize& size)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return place;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int titleBar = titleBarHeight();
    const bool shown = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return titleBarOn(screen->availableGeometry(), place, size, titleBar);
    });
    return shown ? place : primary->availableGeometry().topLeft();
}
