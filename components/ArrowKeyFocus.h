#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// The arrow keys as a dialog takes them from its controls: Right and Down move the focus to the
// next control in tab order among the focused control's container's own controls, Left and Up to
// the previous one, tab stop or not, around the end to the start; with Alt they are left alone.
// The key box takes its arrows so by itself. Qt's check boxes move on arrows only among tab stops,
// which the key box is not; installed on a container, this takes their arrows too. A control that
// uses the arrows itself (a list) keeps them.
class ArrowKeyFocus : public QObject {
    Q_OBJECT

public:
    // Takes the arrows of the container's own check boxes and other buttons.
    static void install(QWidget* container);

    // Moves the focus from `control` if `event` is an arrow key without Alt; true if it was one.
    static bool moveFocus(QWidget* control, const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ArrowKeyFocus(QObject* parent);

    static void focusNeighbour(QWidget* control, bool forward);
};
