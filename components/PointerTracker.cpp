#include "components/PointerTracker.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<PointerTracker*>& trackers()
{
    static std::vector<PointerTracker*> all;
    return all;
}

} // namespace

// Qt delivers the moves made while a button is held to the control that got the press, so no
// other control sees them. This filter on the application reads them where they arrive from the
// window system (at a window) and marks the tracked control that the pointer is over while the
// left button is held on another control; the mark lasts while the pointer stays there, so that
// the enter Qt sends at the release is recognised. Moves with the left button up clear every mark.
class ForeignHoldWatcher : public QObject {
public:
    using QObject::QObject;

    static void installOnce()
    {
        static QPointer<ForeignHoldWatcher> watcher;
        if (watcher || !qApp)
            return;
        watcher = new ForeignHoldWatcher(qApp);
        qApp->installEventFilter(watcher);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && watched->isWindowType()) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            const bool leftHeld = mouse->buttons() & Qt::LeftButton;
            const QWidget* under = leftHeld ? QApplication::widgetAt(mouse->globalPosition().toPoint()) : nullptr;
            for (PointerTracker* tracker : trackers())
                tracker->overUnderForeignHold_ = under && under == tracker->control_ && !tracker->capture_;
        }
        return QObject::eventFilter(watched, event);
    }
};

PointerTracker::PointerTracker(QWidget* control, std::function<void(bool)> crossed)
    : control_(control)
    , crossed_(std::move(crossed))
{
    trackers().push_back(this);
    ForeignHoldWatcher::installOnce();
}

PointerTracker::~PointerTracker()
{
    std::erase(trackers(), this);
}

bool PointerTracker::captureHeld() const
{
    return capture_ || QWidget::mouseGrabber() != nullptr || (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

void PointerTracker::pointerOver(bool over)
{
    if (over == pointerOver_)
        return;
    pointerOver_ = over;
    crossed_(over);
}

void PointerTracker::enter()
{
    // Qt sends an enter only while no button is held: a capture still set was lost on the way.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        capture_ = clickArmed_ = false;
    if (overUnderForeignHold_) {
        // The enter of a drag from another control, sent at its release: the pointer is over the
        // control, untold.
        overUnderForeignHold_ = false;
        pointerOver_ = true;
        return;
    }
    pointerOver(true);
}

void PointerTracker::leave()
{
    overUnderForeignHold_ = false;
    pointerOver(false);
}

void PointerTracker::forgetLostCapture(const QMouseEvent& event)
{
    // A capture whose left release never came (a window took the mouse away) is over once an event
    // shows the left button up.
    const bool leftInPlay = (event.buttons() & Qt::LeftButton)
                            || (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton);
    if (capture_ && !leftInPlay)
        capture_ = clickArmed_ = false;
}

bool PointerTracker::reachesControl(const QMouseEvent& event) const
{
    return capture_ || control_->rect().contains(event.position().toPoint());
}

bool PointerTracker::press(const QMouseEvent& event)
{
    forgetLostCapture(event);
    if (!reachesControl(event))
        return false;
    if (event.button() == Qt::LeftButton) {
        capture_ = true;
        clickArmed_ = event.type() != QEvent::MouseButtonDblClick;
    }
    return true;
}

bool PointerTracker::move(const QMouseEvent& event)
{
    bool reaches = false;
    move(event, [&reaches] { reaches = true; });
    return reaches;
}

void PointerTracker::move(const QMouseEvent& event, const std::function<void()>& report)
{
    forgetLostCapture(event);
    if (reachesControl(event))
        report();
    pointerOver(control_->rect().contains(event.position().toPoint()));
}

PointerTracker::Release PointerTracker::release(const QMouseEvent& event)
{
    forgetLostCapture(event);
    if (!reachesControl(event))
        return Release::NotTheControls;
    if (event.button() != Qt::LeftButton)
        return Release::Release;
    const bool click = clickArmed_ && control_->rect().contains(event.position().toPoint());
    capture_ = clickArmed_ = false;
    return click ? Release::Click : Release::Release;
}
