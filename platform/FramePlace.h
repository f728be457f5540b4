#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

// A window's place is that of its frame's corner, as on Windows, and its size is the size inside
// the frame. Under a window manager the frame is the manager's and becomes known only once the
// window has been shown; until then Qt puts the inside of a window that it has already created
// (as it has in the window's show event) at the point given to move(), so that its title bar
// lands above that point.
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

} // namespace FramePlace
