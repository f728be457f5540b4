#pragma once

// The keyboard layout in use, as far as the window system tells it.
namespace KeyboardLayout {

// True when the layout in use is known to put no Latin letter (a to z) on any key pressed without
// a modifier, as Greek, Hebrew or Russian do. Known on X11; elsewhere (Wayland, the offscreen
// platform) false.
[[nodiscard]] bool lacksLatinLetters();

} // namespace KeyboardLayout
