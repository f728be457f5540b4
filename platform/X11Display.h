#pragma once

#include <QGuiApplication>

// The X display that the application's windows live on.
namespace X11Display {

// The X connection of the application's windows: only on the xcb platform, where they are X
// windows. Null elsewhere (Wayland, the offscreen platform, no application), even where Qt holds
// an X connection of its own: the offscreen platform opens one for OpenGL when DISPLAY is set,
// while its window ids are no X windows, and an X request on one of them would end the program
// through Xlib's default error handler.
[[nodiscard]] Display* ofApplication();

} // namespace X11Display
