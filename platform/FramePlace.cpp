#include "platform/FramePlace.h"

#include <QRect>
#include <QWidget>
#include <QWindow>

namespace {

QMargins ownMargins(const QWidget* window)
{
    const QRect inside = window->geometry();
    const QRect frame = window->frameGeometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

} // namespace

void FramePlace::move(QWidget* window, const QPoint& place)
{
    window->move(place);
    // A window that has been created keeps the place of its inside from move() until it is
    // framed; its handle places the frame's corner.
    if (QWindow* handle = window->windowHandle())
        handle->setFramePosition(place);
}

QMargins FramePlace::margins(const QWidget* window)
{
    const QMargins own = ownMargins(window);
    if (!own.isNull() || window->parentWidget() == nullptr)
        return own;
    const QMargins owner = ownMargins(window->parentWidget()->window());
    return {owner.left(), owner.top(), owner.left(), owner.left()};
}
