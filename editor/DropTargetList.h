#pragma once

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

// A list (a QListWidget or QTreeWidget) whose rows can be dragged out, and that accepts every drag
// that moves over it, whatever its source: what a drop does is for `onDrop` to decide from the
// widget where the drag started (nullptr for a drag from outside the program). A drag only copies,
// so rows never leave their list. `onDrop` runs once the drag has ended, so that it may open a
// modal window.
template <typename View>
class DropTargetList final : public View {
public:
    explicit DropTargetList(QWidget* parent)
        : View(parent)
    {
        this->setDragEnabled(true);
        this->setAcceptDrops(true);
        this->setDropIndicatorShown(false);
        this->setDefaultDropAction(Qt::CopyAction);
    }

    std::function<void(const QObject* source)> onDrop;

protected:
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        event->acceptProposedAction();
        const QPointer<QObject> source = event->source();
        QTimer::singleShot(0, this, [this, source] {
            if (onDrop)
                onDrop(source.data());
        });
    }
};
