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

// The place for the corner of the frame of a window of `size` (the frame's size): `place`
// itself when the window's title bar would show on some screen, in its whole height and in part of
// its width, so that the user can reach it and move the window; else, when the window would lie
// wholly off every screen or show without its title bar, the corner of the primary screen's
// available area. The title bar's height is the style's, as the window manager's is not known
// before the window is first shown.
[[nodiscard]] QPoint visiblePlace(const QPoint& place, const QSize& size);

} // namespace ScreenBounds
