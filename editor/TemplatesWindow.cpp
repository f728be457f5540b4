#include "editor/TemplatesWindow.h"

#include "editor/DropTargetList.h"
#include "editor/FormKit.h"
#include "editor/ListEntryText.h"
#include "platform/AppFolders.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/FileName.h"
#include "platform/FramePlace.h"
#include "platform/TextCodec.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A template name's bytes, kept as the data of its row.
constexpr int NameRole = Qt::UserRole;

// The text of a help bubble that shows `text` exactly as it stands: a line of the macro file is
// plain text, even where it looks like markup.
QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

TemplatesWindow::TemplatesWindow(const QTreeWidget* macroList, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , macroList_(macroList)
    , templateDir_(FileName::toPath(templatesFolder()))
{
    setObjectName(QStringLiteral("templatesWindow"));
    setWindowTitle(QStringLiteral("Templates"));
    setFont(FormKit::formFont(QStringLiteral("MS Sans Serif"), 13));
    FramePlace::resize(this, DesignScale::size(237, 543));
    FramePlace::move(this, {DesignScale::px(817), DesignScale::px(171)});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* list = new DropTargetList<QListWidget>(this);
    list->onDrop = [this](const QObject* source) { dropOnTemplateList(source); };
    templateList = list;
    templateList->setObjectName(QStringLiteral("templateList"));
    templateList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(templateList, 1);
    // Only the user's selections load a template: the window selects rows with the signals blocked.
    connectGuarded(templateList, &QListWidget::itemSelectionChanged, this, &TemplatesWindow::loadSelectedTemplate);

    templateMenu = new QMenu(this);
    templateMenu->setObjectName(QStringLiteral("templateMenu"));
    auto addItem = [this](const QString& objectName, const QString& text, void (TemplatesWindow::*handler)()) {
        QAction* action = templateMenu->addAction(text);
        action->setObjectName(objectName);
        connectGuarded(action, &QAction::triggered, this, handler);
        return action;
    };
    renameAction = addItem(QStringLiteral("renameAction"), QStringLiteral("Rename"), &TemplatesWindow::renameTemplate);
    deleteAction = addItem(QStringLiteral("deleteAction"), QStringLiteral("Delete"), &TemplatesWindow::deleteTemplate);
    clearAllAction =
        addItem(QStringLiteral("clearAllAction"), QStringLiteral("Clear All"), &TemplatesWindow::clearAllTemplates);
    templateList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(templateList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { templateMenu->popup(templateList->viewport()->mapToGlobal(pos)); });

    detailPanel = new QFrame(this);
    detailPanel->setObjectName(QStringLiteral("detailPanel"));
    detailPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    detailPanel->setFixedHeight(DesignScale::px(172));
    layout->addWidget(detailPanel);
    for (int k = 0; k < CommandsPerMacro; ++k) {
        auto* label = new QLabel(detailPanel);
        label->setObjectName(QStringLiteral("lineLabel%1").arg(k + 1));
        label->setTextFormat(Qt::PlainText);
        label->move(DesignScale::px(8), DesignScale::px(8 + 16 * k));
        lineLabels[static_cast<std::size_t>(k)] = label;
    }
}

void TemplatesWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { refreshList(); });
}

void TemplatesWindow::refreshList()
{
    const QSignalBlocker blocker(templateList);
    templateList->clear();
    for (const std::string& name : listTemplateNames(templateDir_)) {
        auto* row = new QListWidgetItem(FileName::readable(name), templateList);
        row->setData(NameRole, FileName::toData(name));
    }
    templateList->setCurrentRow(-1);
    templateList->clearSelection();
}

void TemplatesWindow::showLines(const Template& shown)
{
    for (std::size_t k = 0; k < lineLabels.size(); ++k) {
        // A label shows the start of a long line (its bubble too): a line of megabytes would take
        // seconds to lay out at every selection.
        const QString text = TextCodec::toShownText(shown.lines[k]);
        lineLabels[k]->setText(text);
        lineLabels[k]->setToolTip(plainToolTip(text));
        lineLabels[k]->adjustSize();
    }
}

std::optional<std::string> TemplatesWindow::selectedName() const
{
    const QList<QListWidgetItem*> selected = templateList->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return FileName::fromData(selected.first()->data(NameRole));
}

bool TemplatesWindow::refuseInvalidName(const std::string& name) const
{
    if (isValidTemplateName(name))
        return false;
    showMessage(TextCodec::toText(TemplateNameRuleMessage));
    return true;
}

void TemplatesWindow::loadSelectedTemplate()
{
    const std::optional<std::string> name = selectedName();
    if (!name)
        return;
    // A file that is gone or empty loads nothing: the lines loaded before are shown again.
    selectedTemplate_.loadFromFile(templateFileName(templateDir_, *name));
    showLines(selectedTemplate_);
}

void TemplatesWindow::renameTemplate()
{
    const std::optional<std::string> oldName = selectedName();
    if (!oldName)
        return;
    const std::optional<QString> typed =
        inputBox(QStringLiteral("Rename Template"), QStringLiteral("Please enter a new name for:"),
                 FileName::readable(*oldName));
    if (!typed || typed->isEmpty())
        return;
    // The text left as it was shown is the old name itself.
    const std::string newName = FileName::fromShown(*typed, *oldName);
    if (refuseInvalidName(newName))
        return;
    // A rename that fails (the name is taken, the file is gone) changes nothing and is not reported.
    renameTemplateFile(templateDir_, *oldName, newName);
    refreshList();
}

void TemplatesWindow::deleteTemplate()
{
    const std::optional<std::string> name = selectedName();
    if (!name)
        return;
    deleteTemplateFile(templateDir_, *name);
    refreshList();
}

void TemplatesWindow::clearAllTemplates()
{
    if (!askYesNo(QStringLiteral("Sure you want to delete ALL templates ??")))
        return;
    // Folders whose names end in ".mcr" are listed but stay.
    for (const std::string& name : listTemplateNames(templateDir_))
        deleteTemplateFile(templateDir_, name);
    refreshList();
}

bool TemplatesWindow::takeMacroFromList(int row)
{
    const QTreeWidgetItem* item = macroList_->topLevelItem(row);
    if (item == nullptr)
        return false;
    for (int k = 0; k < CommandsPerMacro; ++k)
        dropTemplate_.lines[static_cast<std::size_t>(k)] = TextCodec::toBytes(ListEntryText::wholeText(item, k + 1));
    return true;
}

void TemplatesWindow::dropOnTemplateList(const QObject* source)
{
    runGuarded([this, source] { saveDroppedMacro(source); });
}

void TemplatesWindow::saveDroppedMacro(const QObject* source)
{
    if (macroList_ == nullptr || source != macroList_)
        return;
    const QList<QTreeWidgetItem*> selected = macroList_->selectedItems();
    if (selected.isEmpty())
        return; // nothing to take the commands from
    const int row = macroList_->indexOfTopLevelItem(selected.first());

    const std::optional<QString> typed =
        inputBox(QStringLiteral("Template hinzufügen"), QStringLiteral("Please enter a name for the template:"), QString());
    if (!typed)
        return;
    const std::string name = FileName::toPath(*typed);
    if (refuseInvalidName(name) || !takeMacroFromList(row))
        return;
    // A template of that name is replaced without a question.
    dropTemplate_.saveToFile(templateFileName(templateDir_, name), true);

    refreshList();
    // The row of the file just saved, found by its name's bytes: another name may read the same.
    // Its row is selected, and the template shown selected is the one a drag inserts: the commands
    // just saved.
    for (int i = 0; i < templateList->count(); ++i) {
        if (FileName::fromData(templateList->item(i)->data(NameRole)) == name) {
            const QSignalBlocker blocker(templateList);
            templateList->setCurrentRow(i);
            selectedTemplate_ = dropTemplate_;
            break;
        }
    }
    showLines(dropTemplate_);
}
