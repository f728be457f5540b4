#include "platform/FramePlace.h"

#include <QEvent>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

// How long after the window manager has framed a window its frame may take to reach the place
// that the program gave it, before the window is sized where the frame stands.
constexpr int kSettleLimitMs = 1000;

// The window's frame as the window system has it now. The widget's own record of its frame is
// renewed only when the window moves, so it misses the frame's change when the window manager
// maximises the window in place; the window's handle asks the window system again.
QRect frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameGeometry() : window->frameGeometry();
}

// The window's own frame margins; none while no frame is known around the window. While the
// window manager takes a window into its frame, Qt may for a moment know a frame that does not
// hold the window: that is no frame yet.
QMargins ownMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QRect inside = handle != nullptr ? handle->geometry() : window->geometry();
    const QRect frame = frameOf(window);
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                           frame.bottom() - inside.bottom());
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    return margins;
}

// Whether the window manager frames `window` now.
bool framed(const QWidget* window)
{
    return window->isVisible() && !ownMargins(window).isNull();
}

// What FramePlace::resize keeps of a window between calls: the margins taken for its frame, an
// outer size still to be reached once the window manager has framed the window, and the place that
// FramePlace::move gave the frame.
//
// The window manager frames a window some time after it is shown, and Qt learns the frame then.
// While the frame is being put in place Qt may for a moment know the window at a place it passes
// through, and a resize then would ask for that place too; so the window is sized again once its
// frame stands at its place, or, where the window manager puts it elsewhere, where it stands a
// while after the framing.
class FrameSizeKeeper : public QObject {
    Q_OBJECT

public:
    explicit FrameSizeKeeper(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
        settle_.setSingleShot(true);
        settle_.setInterval(kSettleLimitMs);
        connect(&settle_, &QTimer::timeout, this, [this] { followFrame(true); });
    }

    static FrameSizeKeeper* of(const QWidget* window)
    {
        return window->findChild<FrameSizeKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    }

    QMargins taken;
    QSize pending;
    std::optional<QPoint> place;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            followFrame(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void followFrame(bool settled)
    {
        if (!framed(window_))
            return;
        taken = ownMargins(window_);
        if (!pending.isValid())
            return;
        // A maximised window keeps the frame that the window manager gives it.
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
            pending = QSize();
            return;
        }
        if (!settled && place && frameOf(window_).topLeft() != *place) {
            if (!settle_.isActive())
                settle_.start();
            return;
        }
        settle_.stop();
        window_->resize(pending.shrunkBy(taken));
        pending = QSize();
    }

    QWidget* window_;
    QTimer settle_;
};

} // namespace

void FramePlace::move(QWidget* window, const QPoint& place)
{
    if (FrameSizeKeeper* keeper = FrameSizeKeeper::of(window))
        keeper->place = place;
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

void FramePlace::resize(QWidget* window, const QSize& outer)
{
    FrameSizeKeeper* keeper = FrameSizeKeeper::of(window);
    if (keeper == nullptr)
        keeper = new FrameSizeKeeper(window);
    if (framed(window)) {
        keeper->taken = ownMargins(window);
        keeper->pending = QSize();
    } else {
        // The margins of the window's last frame are likely those of its next one.
        if (keeper->taken.isNull())
            keeper->taken = margins(window);
        keeper->pending = outer;
    }
    window->resize(outer.shrunkBy(keeper->taken).expandedTo(QSize(0, 0)));
}

QRect FramePlace::frame(const QWidget* window)
{
    if (framed(window))
        return frameOf(window);
    const FrameSizeKeeper* keeper = FrameSizeKeeper::of(window);
    return {window->pos(), window->size().grownBy(keeper != nullptr ? keeper->taken : QMargins())};
}

void FramePlace::setFixedOuterWidth(QWidget* window, int outer)
{
    const QMargins frame = margins(window);
    window->setFixedSize(outer - frame.left() - frame.right(), window->height());
}

#include "FramePlace.moc"
