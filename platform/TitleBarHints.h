#pragma once

class QWidget;

// The frame that an X11 window manager gives a fixed-size dialog, asked through the Motif hints
// (_MOTIF_WM_HINTS) that window managers read: a border and a title bar without a system menu,
// with no buttons or with a minimise button alone, and no functions beyond moving the window (and
// minimising it, with the button). Qt's window flags say this only in part: without buttons they
// leave the decorations to the window manager, and a minimise button brings a system menu with it.
// Window managers differ in how much of the hints they honour; the dialogs end a close request of
// the window system (Alt+F4) themselves, wherever the window manager still sends one.
namespace TitleBarHints {

enum class Buttons { None, MinimizeOnly };

// Writes the hints on the top-level `window`; call it after the window has been created and
// before it is mapped (in its show event), or the window manager may read them only later. Does
// nothing but on X11 (the xcb platform).
void apply(QWidget* window, Buttons buttons);

} // namespace TitleBarHints
