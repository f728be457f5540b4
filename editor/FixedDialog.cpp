#include "editor/FixedDialog.h"

#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace {

// Watches a list's viewport for double-clicks. The first press of a double-click has already set
// the selection, so the handler sees the entry that was double-clicked. Installed after the
// selection keeper, it sees double-clicks below the entries too.
class DoubleClickWatcher : public QObject {
public:
    DoubleClickWatcher(QObject* parent, std::function<void()> handler)
        : QObject(parent)
        , handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            runGuarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Keeps a list's selection where the user would clear it. With the mouse: a press below the
// entries, or a Ctrl-click on the selected entry, leaves it as it is (a Ctrl-click acts as a plain
// click). With the keyboard: Ctrl+Space (or Ctrl+Select), which would toggle the current entry
// off, acts as a plain Space and so keeps it selected. Watches the list's viewport for the mouse
// and the list itself for keys.
class SelectionKeeper : public QObject {
public:
    explicit SelectionKeeper(QAbstractItemView* list)
        : QObject(list)
        , list_(list)
    {
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == list_)
            return keepAgainstKey(event) || QObject::eventFilter(watched, event);
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type != QEvent::MouseButtonRelease && !list_->indexAt(mouse->position().toPoint()).isValid())
            return true;
        if (mouse->modifiers() & Qt::ControlModifier) {
            QMouseEvent plain(mouse->type(), mouse->position(), mouse->globalPosition(), mouse->button(),
                              mouse->buttons(), mouse->modifiers() & ~Qt::ControlModifier, mouse->pointingDevice());
            QCoreApplication::sendEvent(watched, &plain);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Sends Ctrl+Space and Ctrl+Select on without Ctrl; true when it did.
    bool keepAgainstKey(QEvent* event)
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select)
            || !(key->modifiers() & Qt::ControlModifier))
            return false;
        QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier, key->text(),
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(list_, &plain);
        return true;
    }

    QAbstractItemView* list_;
};

} // namespace

FixedDialog::FixedDialog(const QString& objectName, const QString& caption, int clientWidth, int clientHeight,
                         int left, int top, QWidget* parent)
    : ModalDialog(parent, CloseBox::Hidden)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setDesignClientSize(clientWidth, clientHeight);
    setFont(FormKit::formFont(QStringLiteral("Verdana"), 13));
    move(DesignScale::px(left), DesignScale::px(top));
}

QFrame* FixedDialog::addBevel(const QString& objectName, int left, int top, int width, int height)
{
    auto* bevel = new QFrame(this);
    bevel->setObjectName(objectName);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(DesignScale::rect(left, top, width, height));
    bevel->lower();
    return bevel;
}

QLabel* FixedDialog::addLabel(const QString& objectName, const QString& text, int left, int top, int width,
                              int height)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->move(DesignScale::px(left), DesignScale::px(top));
    if (width > 0)
        label->resize(DesignScale::size(width, height));
    else
        label->adjustSize();
    return label;
}

QListWidget* FixedDialog::addListBox(const QString& objectName, int left, int top, int width, int height)
{
    auto* list = new QListWidget(this);
    list->setObjectName(objectName);
    list->setGeometry(DesignScale::rect(left, top, width, height));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(DesignScale::px(16)));
    new SelectionKeeper(list); // owned by the list
    return list;
}

void FixedDialog::onDoubleClick(QListWidget* list, std::function<void()> handler)
{
    list->viewport()->installEventFilter(new DoubleClickWatcher(list, std::move(handler)));
}
