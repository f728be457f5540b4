#pragma once

#include <QPointer>

#include <functional>

class QMouseEvent;
class QWidget;

// Tells a control of the pointer crossing its edge, and keeps its mouse capture, by Windows' rules
// rather than Qt's, so that a control lights up, goes dark and clicks as a Windows control does:
// - A left press on the control captures the mouse until the left release; the presses of the
//   other buttons capture nothing.
// - While a button is held, the crossings are told only to the control that holds the capture.
//   Qt's implicit grab sends no enter or leave at all while any button is held (it sends the
//   pending ones after the last release), so the capturing control's crossings are read from the
//   positions of the moves that reach it under the grab.
// - A pointer that comes over the control while the left button is held on another control is
//   never told: Qt would send that enter at the release, where Windows sends none.
//   The control hears of the pointer again at its next leave.
// - A press, move or release of a button that Qt delivers under its grab while the pointer is
//   outside the control and the control holds no capture belongs to the control under the pointer:
//   the control drops it.
//
// The control forwards its enter, leave, hide and mouse events; the tracker calls `crossed` once
// for each crossing, with true when the pointer comes over the control and false when it goes.
class PointerTracker {
public:
    PointerTracker(QWidget* control, std::function<void(bool over)> crossed);
    ~PointerTracker();
    PointerTracker(const PointerTracker&) = delete;
    PointerTracker& operator=(const PointerTracker&) = delete;

    // From enterEvent, and from leaveEvent and hideEvent (a control that disappears from under
    // the pointer is left).
    void enter();
    void leave();

    // From mousePressEvent and mouseDoubleClickEvent: whether the press is the control's. A left
    // press takes the capture; a single one arms a click, the second of a double click does not.
    [[nodiscard]] bool press(const QMouseEvent& event);
    // From mouseMoveEvent: whether the move is the control's; the crossing follows, if any.
    [[nodiscard]] bool move(const QMouseEvent& event);
    // The same for a control that reports its moves: `report` runs for a move that is the
    // control's, before the crossing that move makes is told (on Windows the crossings are noticed
    // only when the program's event queue runs idle, after the move).
    void move(const QMouseEvent& event, const std::function<void()>& report);

    enum class Release { NotTheControls, Release, Click };
    // From mouseReleaseEvent: a left release ends the capture first; Click when it ends a left
    // press armed on the control with the pointer inside it.
    [[nodiscard]] Release release(const QMouseEvent& event);

    // The control or another control of the program holds the capture, so that an enter told now
    // is ignored: a left press on the control not yet released, an explicit grab, or the left
    // button held anywhere in the program (every control captures on a left press).
    [[nodiscard]] bool captureHeld() const;

private:
    // Watches the window system's moves while the left button is held (see the .cpp).
    friend class ForeignHoldWatcher;

    void pointerOver(bool over);
    void forgetLostCapture(const QMouseEvent& event);
    [[nodiscard]] bool reachesControl(const QMouseEvent& event) const;

    QWidget* control_;
    std::function<void(bool)> crossed_;
    // The pointer is over the control as far as the crossings have been told, so that each
    // crossing is told once.
    bool pointerOver_ = false;
    bool capture_ = false;
    // A left press on the control that a release inside it makes a click.
    bool clickArmed_ = false;
    // The pointer came over the control while the left button was held on another control.
    bool overUnderForeignHold_ = false;
};
