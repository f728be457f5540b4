#include "components/ArrowKeyFocus.h"

#include "components/KeyCaptureBox.h"

#include <QAbstractButton>
#include <QKeyEvent>

ArrowKeyFocus::ArrowKeyFocus(QObject* parent)
    : QObject(parent)
{
}

void ArrowKeyFocus::install(QWidget* container)
{
    auto* filter = new ArrowKeyFocus(container);
    for (QAbstractButton* button : container->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(filter);
}

bool ArrowKeyFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && moveFocus(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool ArrowKeyFocus::moveFocus(QWidget* control, const QKeyEvent& event)
{
    const int key = event.key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (event.modifiers() & Qt::AltModifier)
        return false;
    focusNeighbour(control, key == Qt::Key_Right || key == Qt::Key_Down);
    return true;
}

void ArrowKeyFocus::focusNeighbour(QWidget* control, bool forward)
{
    // The focus chain is the tab order, and holds the controls that are no tab stops too. Labels
    // and the dialog's buttons never take the focus and are passed over; the key box takes it
    // although it is no tab stop.
    QWidget* container = control->parentWidget();
    if (!container)
        return;
    for (QWidget* next = forward ? control->nextInFocusChain() : control->previousInFocusChain(); next != control;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        const bool focusable = next->focusPolicy() != Qt::NoFocus || qobject_cast<KeyCaptureBox*>(next);
        if (next->parentWidget() == container && !next->isWindow() && focusable && next->isVisible()
            && next->isEnabled()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
