#include "editor/sMakro.h"

#include "components/HotTrackButton.h"
#include "components/KeyExaminer.h"
#include "core/CommandCatalogue.h"
#include "core/MacroTable.h"
#include "editor/FormKit.h"
#include "editor/MAin.h"
#include "editor/acommand.h"
#include "editor/castspell.h"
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

THLVNShowMakro* HLVNShowMakro = nullptr;

namespace {

QCheckBox* AddCheckBox(QWidget* form, const QString& objectName, const QString& caption, int left, int top)
{
    auto* box = new QCheckBox(caption, form);
    box->setObjectName(objectName);
    box->move(DesignScale::Px(left), DesignScale::Px(top));
    box->adjustSize();
    return box;
}

} // namespace

THLVNShowMakro::THLVNShowMakro(QWidget* parent)
    : FixedDialog(QStringLiteral("HLVNShowMakro"), QStringLiteral("Halvorn Wizard - Create Makro"), 384, 281, 440, 392, parent)
{
    AddBevel(QStringLiteral("Bevel1"), 8, 8, 289, 233);
    KeyExaminer1 = new TKeyExaminer(this);
    KeyExaminer1->setObjectName(QStringLiteral("KeyExaminer1"));
    KeyExaminer1->setGeometry(DesignScale::Rect(16, 16, 81, 24));
    CheckBox1 = AddCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("Ctrl"), 112, 20);
    CheckBox2 = AddCheckBox(this, QStringLiteral("CheckBox2"), QStringLiteral("Alt"), 168, 20);
    CheckBox3 = AddCheckBox(this, QStringLiteral("CheckBox3"), QStringLiteral("Shift"), 220, 20);
    ListBox1 = AddListBox(QStringLiteral("ListBox1"), 16, 48, 273, 185);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Insert1 = PopupMenu1->addAction(QStringLiteral("Insert"));
    Insert1->setObjectName(QStringLiteral("Insert1"));
    Edit1 = PopupMenu1->addAction(QStringLiteral("Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Delete1 = PopupMenu1->addAction(QStringLiteral("Delete"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos)); });
    ConnectGuarded(Insert1, &QAction::triggered, this, &THLVNShowMakro::Insert1Click);
    ConnectGuarded(Edit1, &QAction::triggered, this, &THLVNShowMakro::Edit1Click);
    ConnectGuarded(Delete1, &QAction::triggered, this, &THLVNShowMakro::Delete1Click);
    OnDoubleClick(ListBox1, [this] { ListBox1DblClick(); });

    const auto button = [this](const char* name, const char* caption, int left, int top,
                               void (THLVNShowMakro::*handler)()) {
        THotTrackButton* made = FormKit::AddButton(this, QString::fromLatin1(name), QString::fromLatin1(caption),
                                                   left, top, 75, 27);
        ConnectGuarded(made, &THotTrackButton::clicked, this, handler);
        return made;
    };
    HotTrackButton3 = button("HotTrackButton3", "OK", 301, 8, &THLVNShowMakro::HotTrackButton3Click);
    HotTrackButton4 = button("HotTrackButton4", "Cancel", 301, 40, &THLVNShowMakro::HotTrackButton4Click);
    HotTrackButton7 = button("HotTrackButton7", "Up", 301, 182, &THLVNShowMakro::HotTrackButton7Click);
    HotTrackButton6 = button("HotTrackButton6", "Down", 301, 214, &THLVNShowMakro::HotTrackButton6Click);
    HotTrackButton1 = button("HotTrackButton1", "Insert", 8, 249, &THLVNShowMakro::HotTrackButton1Click);
    HotTrackButton2 = button("HotTrackButton2", "Delete", 88, 249, &THLVNShowMakro::HotTrackButton2Click);
    HotTrackButton5 = button("HotTrackButton5", "Edit", 168, 249, &THLVNShowMakro::HotTrackButton5Click);

    setTabOrder(ListBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
}

void THLVNShowMakro::LoadMacro(int index)
{
    FMacroIndex = index;
    ListBox1->clear();
    if (index == 0) {
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
        CheckBox3->setChecked(false);
        KeyExaminer1->KeyName.clear();
        setWindowTitle(QStringLiteral("Halvorn Wizard - Create Makro"));
        return;
    }
    const TMacroRecord& record = HalvornWizardMain->FMacros[index];
    CheckBox1->setChecked(record.Ctrl);
    CheckBox2->setChecked(record.Alt);
    CheckBox3->setChecked(record.Shift);
    KeyExaminer1->KeyName = TextCodec::ToText(record.Key);
    // The first command is always listed, even when empty; the others only when filled.
    ListBox1->addItem(TextCodec::ToText(record.Commands[0]));
    for (std::size_t k = 1; k < record.Commands.size(); ++k) {
        if (IsFilled(record.Commands[k]))
            ListBox1->addItem(TextCodec::ToText(record.Commands[k]));
    }
    setWindowTitle(QStringLiteral("Halvorn Wizard - Change Makro"));
}

void THLVNShowMakro::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
}

void THLVNShowMakro::FormShow()
{
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    else
        Unselect();
    KeyExaminer1->setFocus(Qt::OtherFocusReason);
}

int THLVNShowMakro::SelectedLine() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void THLVNShowMakro::Unselect()
{
    ListBox1->clearSelection();
    ListBox1->setCurrentItem(nullptr);
}

void THLVNShowMakro::ReplaceLine(int line, const QString& text)
{
    ListBox1->item(line)->setText(text);
    Unselect();
}

void THLVNShowMakro::MoveLine(int from, int to)
{
    QListWidgetItem* item = ListBox1->takeItem(from);
    ListBox1->insertItem(to, item);
    ListBox1->setCurrentRow(to);
}

void THLVNShowMakro::HotTrackButton1Click()
{
    if (ListBox1->count() >= CommandsPerMacro) {
        ShowMessage(QStringLiteral("Only 10 commands per Macro allowed!"));
        return;
    }
    HLVNAddCommand->FEditMode = false;
    HLVNAddCommand->FCommandIndex = 0;
    HLVNAddCommand->FArgument.clear();
    if (HLVNAddCommand->exec() == ModalResult::Ok)
        ListBox1->addItem(HLVNAddCommand->FCommand);
}

void THLVNShowMakro::HotTrackButton2Click()
{
    const int line = SelectedLine();
    if (line < 0)
        return;
    delete ListBox1->takeItem(line);
    Unselect();
}

void THLVNShowMakro::HotTrackButton7Click()
{
    const int line = SelectedLine();
    if (line > 0)
        MoveLine(line, line - 1);
}

void THLVNShowMakro::HotTrackButton6Click()
{
    const int line = SelectedLine();
    if (line >= 0 && line < ListBox1->count() - 1)
        MoveLine(line, line + 1);
}

void THLVNShowMakro::HotTrackButton5Click()
{
    const int line = SelectedLine();
    if (line < 0)
        return;
    const QString text = ListBox1->item(line)->text();
    // The keyword is the text before the first blank, the argument all after it; a line without
    // a blank is both.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString keyword = blank < 0 ? text : text.left(blank);
    const QString argument = blank < 0 ? text : text.mid(blank + 1);

    if (keyword == QStringLiteral("CastSpell")) {
        HLVNCastSpell->SelectSpell(argument);
        if (HLVNCastSpell->exec() == ModalResult::Ok)
            ReplaceLine(line, QStringLiteral("CastSpell ") + HLVNCastSpell->FSpell);
        return;
    }

    const int index = FindCommandIndex(TextCodec::ToBytes(keyword));
    if (index < 0 || CommandCatalogue[static_cast<std::size_t>(index)].Kind == TArgumentKind::akCustom) {
        // A line that no catalogue command makes is offered whole as a custom command, so that
        // the builder gives it back unchanged unless the user changes it.
        HLVNAddCommand->FCommandIndex = FindCommandIndex("Custom");
        HLVNAddCommand->FArgument = text;
    } else {
        HLVNAddCommand->FCommandIndex = index;
        HLVNAddCommand->FArgument = argument;
    }
    HLVNAddCommand->FEditMode = true;
    if (HLVNAddCommand->exec() == ModalResult::Ok)
        ReplaceLine(line, HLVNAddCommand->FCommand);
}

void THLVNShowMakro::HotTrackButton3Click()
{
    const std::string key = TextCodec::ToBytes(KeyExaminer1->KeyName);
    if (!IsFilled(key) || ListBox1->count() == 0)
        return;
    const bool ctrl = CheckBox1->isChecked();
    const bool alt = CheckBox2->isChecked();
    const bool shift = CheckBox3->isChecked();
    MacroTable& table = HalvornWizardMain->FMacros;

    // Key names are compared exactly, letter case included; the record being changed is skipped.
    if (table.FindHotkeyConflict(key, ctrl, alt, shift, FMacroIndex) != 0) {
        ShowMessage(QStringLiteral("This combination is already in use!"));
        return;
    }
    if (FMacroIndex == 0 && !table.CanAddMacro()) {
        ShowMessage(TextCodec::ToText(TableFullMessage));
        return;
    }

    TMacroRecord& record = table[FMacroIndex != 0 ? FMacroIndex : table.FMacroCount + 1];
    record.Commands.fill(std::string());
    record.Key = key;
    record.Shift = shift;
    record.Alt = alt;
    record.Ctrl = ctrl;
    const int lines = std::min(ListBox1->count(), CommandsPerMacro);
    for (int k = 0; k < lines; ++k)
        record.Commands[static_cast<std::size_t>(k)] = TextCodec::ToBytes(ListBox1->item(k)->text());
    record.Caption = HotkeyCaption(record.Key, ctrl, alt, shift);
    done(ModalResult::Ok);
}

void THLVNShowMakro::HotTrackButton4Click()
{
    done(ModalResult::Cancel);
}

void THLVNShowMakro::Insert1Click()
{
    HotTrackButton1Click();
}

void THLVNShowMakro::Edit1Click()
{
    HotTrackButton5Click();
}

void THLVNShowMakro::Delete1Click()
{
    HotTrackButton2Click();
}

void THLVNShowMakro::ListBox1DblClick()
{
    HotTrackButton5Click();
}
