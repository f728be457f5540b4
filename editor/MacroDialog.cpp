#include "editor/MacroDialog.h"

#include "components/ArrowKeyFocus.h"
#include "components/HotTrackButton.h"
#include "components/KeyCaptureBox.h"
#include "core/CommandCatalogue.h"
#include "core/MacroTable.h"
#include "editor/CommandBuilder.h"
#include "editor/CommandLineCheck.h"
#include "editor/FormKit.h"
#include "editor/ListEntryText.h"
#include "editor/SpellBook.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QShowEvent>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The command list shows each line as a window shows a file's line (TextCodec::toShownText) and
// keeps the whole line as the entry's data: a line of megabytes would freeze the list.
void setLine(QListWidgetItem* item, const QString& line)
{
    item->setText(TextCodec::toShownText(line));
    item->setData(ListEntryText::WholeTextRole, line);
}

QListWidgetItem* makeLine(const QString& line)
{
    auto* item = new QListWidgetItem;
    setLine(item, line);
    return item;
}

QCheckBox* addCheckBox(QWidget* form, const QString& objectName, const QString& caption, int left, int top)
{
    auto* box = new QCheckBox(caption, form);
    box->setObjectName(objectName);
    box->move(DesignScale::px(left), DesignScale::px(top));
    box->adjustSize();
    return box;
}

} // namespace

MacroDialog::MacroDialog(MacroTable& macros, CommandBuilder* commandBuilder, SpellBook* spellBook, QWidget* parent)
    : FixedDialog(QStringLiteral("macroDialog"), QStringLiteral("Halvorn Wizard - Create Makro"), 384, 281, 440, 392, parent)
    , macros_(macros)
    , commandBuilder_(commandBuilder)
    , spellBook_(spellBook)
{
    addBevel(QStringLiteral("bevel"), 8, 8, 289, 233);
    keyBox = new KeyCaptureBox(this);
    keyBox->setObjectName(QStringLiteral("keyBox"));
    keyBox->setGeometry(DesignScale::rect(16, 16, 81, 24));
    ctrlCheck = addCheckBox(this, QStringLiteral("ctrlCheck"), QStringLiteral("Ctrl"), 112, 20);
    altCheck = addCheckBox(this, QStringLiteral("altCheck"), QStringLiteral("Alt"), 168, 20);
    shiftCheck = addCheckBox(this, QStringLiteral("shiftCheck"), QStringLiteral("Shift"), 220, 20);
    commandList = addListBox(QStringLiteral("commandList"), 16, 48, 273, 185);

    commandMenu = new QMenu(this);
    commandMenu->setObjectName(QStringLiteral("commandMenu"));
    insertAction = commandMenu->addAction(QStringLiteral("Insert"));
    insertAction->setObjectName(QStringLiteral("insertAction"));
    editAction = commandMenu->addAction(QStringLiteral("Edit"));
    editAction->setObjectName(QStringLiteral("editAction"));
    deleteAction = commandMenu->addAction(QStringLiteral("Delete"));
    deleteAction->setObjectName(QStringLiteral("deleteAction"));
    commandList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(commandList, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { commandMenu->popup(commandList->viewport()->mapToGlobal(pos)); });
    connectGuarded(insertAction, &QAction::triggered, this, &MacroDialog::insertCommand);
    connectGuarded(editAction, &QAction::triggered, this, &MacroDialog::editCommand);
    connectGuarded(deleteAction, &QAction::triggered, this, &MacroDialog::deleteCommand);
    onDoubleClick(commandList, [this] { editCommand(); });

    const auto button = [this](const char* name, const char* caption, int left, int top,
                               void (MacroDialog::*handler)()) {
        HotTrackButton* made = FormKit::addButton(this, QString::fromLatin1(name), QString::fromLatin1(caption),
                                                   left, top, 75, 27);
        connectGuarded(made, &HotTrackButton::clicked, this, handler);
        return made;
    };
    okButton = button("okButton", "OK", 301, 8, &MacroDialog::acceptMacro);
    cancelButton = button("cancelButton", "Cancel", 301, 40, &MacroDialog::cancel);
    upButton = button("upButton", "Up", 301, 182, &MacroDialog::moveCommandUp);
    downButton = button("downButton", "Down", 301, 214, &MacroDialog::moveCommandDown);
    insertButton = button("insertButton", "Insert", 8, 249, &MacroDialog::insertCommand);
    deleteButton = button("deleteButton", "Delete", 88, 249, &MacroDialog::deleteCommand);
    editButton = button("editButton", "Edit", 168, 249, &MacroDialog::editCommand);

    // The key box, made first, has its place in the tab order before Ctrl, without being a tab stop.
    setTabOrder(commandList, ctrlCheck);
    setTabOrder(ctrlCheck, altCheck);
    setTabOrder(altCheck, shiftCheck);
    // The arrows move the focus from the check boxes to the key box too; the list keeps its own.
    ArrowKeyFocus::install(this);
}

void MacroDialog::loadMacro(int index)
{
    macroIndex = index;
    commandList->clear();
    if (index == 0) {
        ctrlCheck->setChecked(false);
        altCheck->setChecked(false);
        shiftCheck->setChecked(false);
        keyBox->keyName.clear();
        setWindowTitle(QStringLiteral("Halvorn Wizard - Create Makro"));
        return;
    }
    const MacroRecord& record = macros_[index];
    ctrlCheck->setChecked(record.ctrl);
    altCheck->setChecked(record.alt);
    shiftCheck->setChecked(record.shift);
    keyBox->keyName = TextCodec::toText(record.key);
    // The first command is always listed, even when empty; the others only when filled.
    commandList->addItem(makeLine(TextCodec::toText(record.commands[0])));
    for (std::size_t k = 1; k < record.commands.size(); ++k) {
        if (isFilled(record.commands[k]))
            commandList->addItem(makeLine(TextCodec::toText(record.commands[k])));
    }
    setWindowTitle(QStringLiteral("Halvorn Wizard - Change Makro"));
}

void MacroDialog::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { prepareForShow(); });
}

void MacroDialog::prepareForShow()
{
    if (commandList->count() > 0)
        commandList->setCurrentRow(0);
    else
        unselect();
    keyBox->setFocus(Qt::OtherFocusReason);
}

int MacroDialog::selectedLine() const
{
    const QList<QListWidgetItem*> selected = commandList->selectedItems();
    return selected.isEmpty() ? -1 : commandList->row(selected.first());
}

void MacroDialog::unselect()
{
    commandList->clearSelection();
    commandList->setCurrentItem(nullptr);
}

void MacroDialog::replaceLine(int line, const QString& text)
{
    setLine(commandList->item(line), text);
    unselect();
}

void MacroDialog::moveLine(int from, int to)
{
    QListWidgetItem* item = commandList->takeItem(from);
    commandList->insertItem(to, item);
    commandList->setCurrentRow(to);
}

void MacroDialog::insertCommand()
{
    if (commandList->count() >= CommandsPerMacro) {
        showMessage(QStringLiteral("Only 10 commands per Macro allowed!"));
        return;
    }
    commandBuilder_->editMode = false;
    commandBuilder_->commandIndex = 0;
    commandBuilder_->argument.clear();
    if (commandBuilder_->exec() == ModalResult::Ok)
        commandList->addItem(makeLine(commandBuilder_->command));
}

void MacroDialog::deleteCommand()
{
    const int line = selectedLine();
    if (line < 0)
        return;
    delete commandList->takeItem(line);
    unselect();
}

void MacroDialog::moveCommandUp()
{
    const int line = selectedLine();
    if (line > 0)
        moveLine(line, line - 1);
}

void MacroDialog::moveCommandDown()
{
    const int line = selectedLine();
    if (line >= 0 && line < commandList->count() - 1)
        moveLine(line, line + 1);
}

void MacroDialog::editCommand()
{
    const int line = selectedLine();
    if (line < 0)
        return;
    const QString text = ListEntryText::wholeText(commandList->item(line));
    // The keyword is the text before the first blank, the argument all after it; a line without
    // a blank is both.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString keyword = blank < 0 ? text : text.left(blank);
    const QString argument = blank < 0 ? text : text.mid(blank + 1);

    // What the builder gives back when the user confirms at once; no value for a line that it
    // cannot show as it is. A composed line equal to it is the same command and argument, so the
    // line keeps its own spelling (the letter case of its keyword or list entry) and Edit and OK
    // without a change write the same bytes. A line the user typed whole is taken as typed.
    const std::optional<std::string> unchanged = builderForm(TextCodec::toBytes(text));
    const auto replaceWith = [&](const QString& result, bool typed) {
        replaceLine(line, !typed && unchanged && TextCodec::toBytes(result) == *unchanged ? text : result);
    };

    if (unchanged && keyword == QStringLiteral("CastSpell")) {
        spellBook_->selectSpell(argument);
        if (spellBook_->exec() == ModalResult::Ok)
            replaceWith(QStringLiteral("CastSpell ") + spellBook_->currentSpell, false);
        return;
    }

    if (unchanged) {
        commandBuilder_->commandIndex = findCommandIndex(TextCodec::toBytes(keyword));
        commandBuilder_->argument = argument;
    } else {
        // A line that the builder would change on OK (a keyword no catalogue command has, a command
        // missing its argument, an argument where none belongs or one that its list lacks) is
        // offered whole as a custom command, so that OK gives it back as it was.
        commandBuilder_->commandIndex = findCommandIndex("Custom");
        commandBuilder_->argument = text;
    }
    commandBuilder_->editMode = true;
    if (commandBuilder_->exec() == ModalResult::Ok)
        replaceWith(commandBuilder_->command, commandBuilder_->commandTyped);
}

void MacroDialog::acceptMacro()
{
    const std::string key = TextCodec::toBytes(keyBox->keyName);
    if (!isFilled(key) || commandList->count() == 0)
        return;
    const bool ctrl = ctrlCheck->isChecked();
    const bool alt = altCheck->isChecked();
    const bool shift = shiftCheck->isChecked();
    MacroTable& table = macros_;

    // Key names are compared exactly, letter case included; the record being changed is skipped.
    if (table.findHotkeyConflict(key, ctrl, alt, shift, macroIndex) != 0) {
        showMessage(QStringLiteral("This combination is already in use!"));
        return;
    }
    if (macroIndex == 0 && !table.canAddMacro()) {
        showMessage(TextCodec::toText(TableFullMessage));
        return;
    }
    // Up, Down and Delete move lines: each is checked at the place where the file will hold it. A
    // refused line is selected, for Edit, Delete, Up or Down.
    const int lines = std::min(commandList->count(), CommandsPerMacro);
    for (int k = 0; k < lines; ++k) {
        if (!CommandLineCheck::acceptAt(ListEntryText::wholeText(commandList->item(k)), k + 1)) {
            commandList->setCurrentRow(k);
            return;
        }
    }

    MacroRecord& record = table[macroIndex != 0 ? macroIndex : table.macroCount + 1];
    record.commands.fill(std::string());
    record.key = key;
    record.shift = shift;
    record.alt = alt;
    record.ctrl = ctrl;
    for (int k = 0; k < lines; ++k)
        record.commands[static_cast<std::size_t>(k)] = TextCodec::toBytes(ListEntryText::wholeText(commandList->item(k)));
    record.caption = hotkeyCaption(record.key, ctrl, alt, shift);
    done(ModalResult::Ok);
}

void MacroDialog::cancel()
{
    done(ModalResult::Cancel);
}
