#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// A window's place is that of its frame's corner, as on Windows, and its size is the size of its
// frame (its outer size). Under a window manager the frame is the manager's and becomes known only
// once the window has been shown; until then Qt puts the inside of a window that it has already
// created (as it has in the window's show event) at the point given to move(), so that its title
// bar lands above that point. Without a window manager the frame and the inside are one.
namespace FramePlace {

// Puts the corner of the frame of the top-level `window` at `place`, whether the window has been
// created, shown or neither. Set the window's size first: resizing a window that has been created
// but not yet shown moves its inside back to the place.
void move(QWidget* window, const QPoint& place);

// The margins that the frame adds around the inside of the top-level `window`: its own once the
// window manager has framed it; before that, the title bar and the border of the window that it
// belongs to (its parent's), taken as a fixed-size frame with that border on the other three
// sides. None without a window manager.
[[nodiscard]] QMargins margins(const QWidget* window);

// Gives the frame of the top-level `window` the size `outer`: the inside becomes `outer` less the
// frame's margins. Before the window manager has framed the window its margins are those the window
// last had in a frame, else those that margins() expects; once it has framed the window, the window
// is sized again by its own margins, so that the frame gets `outer` exactly.
void resize(QWidget* window, const QSize& outer);

// The place and size of the frame of the top-level `window`: the window manager's frame while it
// frames the window; else the window's place, and its inside with the margins taken for it (those
// of its last frame, else those that resize() took), so that a size given to resize() reads back
// as given before the window is framed.
[[nodiscard]] QRect frame(const QWidget* window);

// Fixes the width of the top-level `window` so that its frame is `outer` pixels wide, by the
// margins() of its frame. The height stays.
void setFixedOuterWidth(QWidget* window, int outer);

} // namespace FramePlace
