#pragma once

#include <QPoint>
#include <QSize>

// Window places and sizes held to what the screens can show, for values that come from a file.
// A window of 100000 pixels a side would make the window system and the painting ask for gigabytes,
// and a window placed far off every screen could not be reached. The area that the screens can
// show is the available virtual desktop: all screens together, without their panels. Without any
// screen every value stays as it is.
namespace ScreenBounds {

// The size with each side held to that of the available virtual desktop; a size that fits stays
// exactly as it is.
[[nodiscard]] QSize heldSize(const QSize& size);

// A width (of a list column) held to that of the available virtual desktop.
[[nodiscard]] int heldWidth(int width);

// The place for the corner of a window of `size`: `place` itself when the window would show on
// some screen, even in part; else, when it would lie wholly off every screen, the corner of the
// primary screen's available area.
[[nodiscard]] QPoint visiblePlace(const QPoint& place, const QSize& size);

} // namespace ScreenBounds
