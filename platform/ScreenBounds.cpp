#include "platform/ScreenBounds.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace {

// Whether a window of `size` with its corner at `place` covers some of `area`. Counted in 64 bits:
// a place and a size from a file may each be near the limits of an int.
bool overlaps(const QRect& area, const QPoint& place, const QSize& size)
{
    const qint64 left = place.x();
    const qint64 top = place.y();
    const qint64 right = left + std::max(size.width(), 1);
    const qint64 bottom = top + std::max(size.height(), 1);
    return left < qint64(area.x()) + area.width() && right > area.x() && top < qint64(area.y()) + area.height()
        && bottom > area.y();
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
    const bool shown = std::any_of(screens.begin(), screens.end(),
                                   [&](const QScreen* screen) { return overlaps(screen->availableGeometry(), place, size); });
    return shown ? place : primary->availableGeometry().topLeft();
}
