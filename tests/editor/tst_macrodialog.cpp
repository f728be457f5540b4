// The macro dialog: loading a record, the command list's buttons and popup, Edit handing lines to
// the command builder or the spell book, OK with its checks and the record it writes, Cancel; and
// the main window's Insert Macro and Change Macro steps around it.

#include "MacroDialogs.h"

#include "components/KeyExaminer.h"
#include "core/MacroTable.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"
#include "support/ModalAnswerer.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <memory>

namespace {

TMacroRecord Macro(const char* key, bool ctrl, bool alt, bool shift, std::initializer_list<const char*> commands)
{
    TMacroRecord record;
    record.Key = key;
    record.Ctrl = ctrl;
    record.Alt = alt;
    record.Shift = shift;
    std::size_t k = 0;
    for (const char* command : commands)
        record.Commands[k++] = command;
    record.Caption = HotkeyCaption(record.Key, ctrl, alt, shift);
    return record;
}

MacroTable& Table()
{
    return HalvornWizardMain->FMacros;
}

// The main window's Insert Macro: refuses a record beyond the last, opens the dialog for a new
// macro and counts the record that its OK wrote.
int InsertMacro()
{
    MacroTable& table = Table();
    if (!table.CanAddMacro()) {
        ShowMessage(TextCodec::ToText(TableFullMessage));
        return 0;
    }
    HLVNShowMakro->LoadMacro(0);
    const int result = HLVNShowMakro->exec();
    if (result == ModalResult::Ok) {
        table.FModified = true;
        ++table.FMacroCount;
    }
    return result;
}

// The main window's Change Macro for a row of the macro list.
int ChangeMacro(const std::string& caption)
{
    MacroTable& table = Table();
    const int index = table.FindMacroIndex(caption);
    if (index == 0) {
        ShowMessage(QStringLiteral("Changemakro Index Violation - Please Report this error!"));
        return 0;
    }
    HLVNShowMakro->LoadMacro(index);
    const int result = HLVNShowMakro->exec();
    if (result == ModalResult::Ok)
        table.FModified = true;
    return result;
}

// A modal window as the Edit tests name it, with what it opened with.
QString DescribeOpening(QWidget* window)
{
    if (window == HLVNAddCommand)
        return QString("builder %1 '%2' %3")
            .arg(HLVNAddCommand->FCommandIndex)
            .arg(HLVNAddCommand->FArgument, BoxState(HLVNAddCommand));
    if (window == HLVNCastSpell)
        return QString("spell book '%1'").arg(HLVNCastSpell->FSpell);
    if (window == HLVNCustomCommand)
        return QString("custom '%1'").arg(HLVNCustomCommand->Edit1->text());
    return Describe(window);
}

} // namespace

class TestShowMakro : public QObject {
    Q_OBJECT

    std::unique_ptr<MacroDialogs> windows;
    THLVNShowMakro* dialog = nullptr;

    // Shows the dialog for record `index` (0: a new macro) without a modal loop of its own, so that
    // a test can act on it step by step.
    void ShowFor(int index)
    {
        dialog->LoadMacro(index);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // Runs a script of user steps: "row:N" clicks line N, "dblclick:N" double-clicks it; "up",
    // "down", "delete", "edit" and "insert" click those buttons; "popup:Edit1" picks that item
    // from the list's popup menu.
    void Run(const QStringList& steps)
    {
        for (const QString& step : steps) {
            const QString what = step.section(':', 0, 0);
            const QString argument = step.section(':', 1);
            if (what == "row")
                ClickRow(dialog->ListBox1, argument.toInt());
            else if (what == "dblclick")
                DoubleClickRow(dialog->ListBox1, argument.toInt());
            else if (what == "up")
                Click(dialog->HotTrackButton7);
            else if (what == "down")
                Click(dialog->HotTrackButton6);
            else if (what == "delete")
                Click(dialog->HotTrackButton2);
            else if (what == "edit")
                Click(dialog->HotTrackButton5);
            else if (what == "insert")
                Click(dialog->HotTrackButton1);
            else if (what == "popup")
                PickFromPopup(argument);
            else
                qFatal("unknown step");
        }
    }

    void PickFromPopup(const QString& item)
    {
        QWidget* viewport = dialog->ListBox1->viewport();
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &request);
        QVERIFY(dialog->PopupMenu1->isVisible());
        auto* action = dialog->PopupMenu1->findChild<QAction*>(item);
        QVERIFY(action);
        QTest::mouseClick(dialog->PopupMenu1, Qt::LeftButton, {},
                          dialog->PopupMenu1->actionGeometry(action).center());
    }

private slots:
    void init()
    {
        windows = std::make_unique<MacroDialogs>(QString(HLVN_FIXTURES_DIR "/builder"));
        dialog = HLVNShowMakro;
    }
    void cleanup() { windows.reset(); }

    void windowAsLaidOut()
    {
        QCOMPARE(dialog->size(), DesignScale::Size(384, 281));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowSystemMenuHint));
        QStringList captions;
        for (int n = 1; n <= 7; ++n)
            captions << dialog->findChild<THotTrackButton*>(QString("HotTrackButton%1").arg(n))->Caption();
        QCOMPARE(captions, QStringList({"Insert", "Delete", "OK", "Cancel", "Edit", "Down", "Up"}));
        QStringList items;
        for (QAction* action : dialog->PopupMenu1->actions())
            items << action->text() + (action->isEnabled() ? "" : " (disabled)");
        QCOMPARE(items, QStringList({"Insert", "Edit", "Delete"}));
        QCOMPARE(dialog->CheckBox1->text(), QString("Ctrl"));
        QCOMPARE(dialog->CheckBox2->text(), QString("Alt"));
        QCOMPARE(dialog->CheckBox3->text(), QString("Shift"));

        Table()[1] = Macro("A", false, false, false, {"Bow"});
        dialog->LoadMacro(0);
        QCOMPARE(dialog->windowTitle(), QString("Halvorn Wizard - Create Makro"));
        dialog->LoadMacro(1);
        QCOMPARE(dialog->windowTitle(), QString("Halvorn Wizard - Change Makro"));
    }

    // The user's way through a new macro: the key box, the Ctrl box, Insert with the builder, OK.
    void newMacroFromNothingToARecord()
    {
        Table().FMacroCount = 2;
        Table()[1] = Macro("B", false, false, false, {"Bow"});
        Table()[2] = Macro("C", false, false, false, {"Salute"});
        QStringList beforeKey;
        AnswerNextModal([&](QWidget*) {
            beforeKey = ModalsDuring([&] { Click(dialog->HotTrackButton3); });
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog->KeyExaminer1, Qt::Key_A);
            Click(dialog->CheckBox1);
            AnswerNextModal([&](QWidget*) {
                QTest::keyClicks(HLVNAddCommand->ComboBox2->lineEdit(), "hello");
                Click(HLVNAddCommand->HotTrackButton1);
            });
            Click(dialog->HotTrackButton1);
            Click(dialog->HotTrackButton3);
        });
        QCOMPARE(InsertMacro(), ModalResult::Ok);
        QCOMPARE(beforeKey, QStringList());
        const TMacroRecord& written = Table()[3];
        QCOMPARE(QString::fromStdString(written.Key), QString("A"));
        QVERIFY(written.Ctrl && !written.Alt && !written.Shift);
        QCOMPARE(QString::fromStdString(written.Commands[0]), QString("Say hello"));
        for (std::size_t k = 1; k < written.Commands.size(); ++k)
            QVERIFY(written.Commands[k].empty());
        QCOMPARE(QString::fromStdString(written.Caption), QString("STRG A"));
        QCOMPARE(Table().FMacroCount, 3);
        QVERIFY(Table().FModified);
    }

    void okNeedsAKeyAndALine_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withLine");
        QTest::newRow("no key") << "" << true;
        QTest::newRow("one blank is no key") << " " << true;
        QTest::newRow("no line") << "A" << false;
    }
    void okNeedsAKeyAndALine()
    {
        QFETCH(QString, key);
        QFETCH(bool, withLine);
        Table()[1] = Macro("Z", false, false, false, {"Bow"});
        ShowFor(1);
        dialog->KeyExaminer1->KeyName = key;
        if (!withLine)
            Run({"row:0", "delete"});
        const TMacroRecord before = Table()[1];
        QCOMPARE(ModalsDuring([&] { Click(dialog->HotTrackButton3); }), QStringList());
        QVERIFY(dialog->isVisible());
        QCOMPARE(Table()[1], before);
    }

    void openingSelectsTheFirstLineAndFocusesTheKeyBox()
    {
        Table()[1] = Macro("A", false, true, false, {"Bow", "Salute"});
        Table().FMacroCount = 1;
        int selected = -2;
        bool keyBoxFocused = false;
        QList<QWidget*> tabChain;
        AnswerNextModal([&](QWidget*) {
            selected = SelectedRow(dialog->ListBox1);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            keyBoxFocused = QApplication::focusWidget() == dialog->KeyExaminer1;
            dialog->ListBox1->setFocus();
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabChain << QApplication::focusWidget();
            }
            Click(dialog->HotTrackButton4);
        });
        QCOMPARE(ChangeMacro("Alt A"), ModalResult::Cancel);
        QCOMPARE(selected, 0);
        QVERIFY(keyBoxFocused);
        // The key box and the buttons are no tab stops.
        QCOMPARE(tabChain, (QList<QWidget*>{dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3, dialog->ListBox1}));
        QVERIFY(dialog->CheckBox2->isChecked() && !dialog->CheckBox1->isChecked() && !dialog->CheckBox3->isChecked());

        AnswerNextModal([&](QWidget*) {
            selected = SelectedRow(dialog->ListBox1);
            Click(dialog->HotTrackButton4);
        });
        QCOMPARE(InsertMacro(), ModalResult::Cancel);
        QCOMPARE(selected, -1);
        QCOMPARE(Table().FMacroCount, 1);
        QVERIFY(!Table().FModified);
    }

    // Command 1 is listed even when empty, the other empty commands are not; OK writes the lines
    // back from command 1 on, and keeps a key name that the key box cannot produce.
    void loadAndWriteBackARecord()
    {
        TMacroRecord record = Macro("Space", false, false, true, {"", " ", "Bow", "", "", "Say x"});
        Table()[1] = record;
        Table().FMacroCount = 1;
        ShowFor(1);
        QCOMPARE(Lines(dialog->ListBox1), QStringList({"", "Bow", "Say x"}));
        QVERIFY(dialog->CheckBox3->isChecked());
        Click(dialog->HotTrackButton3);
        QCOMPARE(dialog->result(), ModalResult::Ok);
        record.Commands = {"", "Bow", "Say x"};
        QCOMPARE(Table()[1], record);
    }

    void changingWithoutTouchingTheHotkey()
    {
        Table()[1] = Macro("A", true, false, false, {"Bow"});
        Table()[2] = Macro("A", false, false, false, {"Say hi", "Salute"});
        Table().FMacroCount = 2;
        const TMacroRecord before = Table()[2];
        AnswerNextModal([&](QWidget*) { Click(dialog->HotTrackButton3); });
        QCOMPARE(ChangeMacro("A"), ModalResult::Ok);
        QCOMPARE(Table()[2], before);
        QVERIFY(Table().FModified);
    }

    void conflictCheck_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("modifiers"); // 1 Ctrl, 2 Alt, 4 Shift
        QTest::addColumn<bool>("refused");
        QTest::newRow("new, same hotkey") << 0 << "A" << 1 << true;
        QTest::newRow("new, same key without Ctrl") << 0 << "A" << 0 << false;
        QTest::newRow("new, Ctrl+Shift") << 0 << "A" << 5 << false;
        QTest::newRow("new, upper case against a record's lower case") << 0 << "B" << 0 << false;
        QTest::newRow("new, the hotkey of a deleted macro") << 0 << "Q" << 2 << false;
        QTest::newRow("change to another record's hotkey") << 2 << "A" << 1 << true;
        QTest::newRow("change keeping its own hotkey") << 1 << "A" << 1 << false;
        QTest::newRow("change one of two records with one hotkey") << 4 << "F1" << 2 << true;
        QTest::newRow("change the other of them") << 5 << "F1" << 2 << true;
        QTest::newRow("change one of them to a free hotkey") << 5 << "F2" << 2 << false;
    }
    void conflictCheck()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(int, modifiers);
        QFETCH(bool, refused);
        Table()[1] = Macro("A", true, false, false, {"Bow"});
        Table()[2] = Macro("b", false, false, false, {"Salute"});
        Table()[3] = Macro("", false, true, false, {"Yell deleted"});
        Table()[4] = Macro("F1", false, true, false, {"Say one"});
        Table()[5] = Macro("F1", false, true, false, {"Say two"});
        Table().FMacroCount = 5;
        const MacroTable before = Table();
        ShowFor(index);
        if (index == 0) {
            AnswerNextModal([](QWidget*) { Click(HLVNAddCommand->HotTrackButton1); });
            Run({"insert"});
        }
        dialog->KeyExaminer1->KeyName = key;
        dialog->CheckBox1->setChecked(modifiers & 1);
        dialog->CheckBox2->setChecked(modifiers & 2);
        dialog->CheckBox3->setChecked(modifiers & 4);
        const QStringList messages = ModalsDuring([&] { Click(dialog->HotTrackButton3); });
        if (refused) {
            QCOMPARE(messages, QStringList{"This combination is already in use!"});
            QVERIFY(dialog->isVisible());
            for (int r = 1; r <= 6; ++r)
                QCOMPARE(Table()[r], before[r]);
        } else {
            QCOMPARE(messages, QStringList());
            QCOMPARE(dialog->result(), ModalResult::Ok);
            const int written = index == 0 ? 6 : index;
            QCOMPARE(QString::fromStdString(Table()[written].Key), key);
        }
    }

    void tenLinesAtMost()
    {
        Table()[1] = Macro("A", false, false, false, {"Bow", "Bow", "Bow", "Bow", "Bow", "Bow", "Bow", "Bow", "Bow",
                                                       "Salute"});
        ShowFor(1);
        MessageBoxSeen seen;
        AnswerNextMessageBox(&seen);
        Run({"insert"});
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("Halvorn Wizard"));
        QCOMPARE(seen.text, QString("Only 10 commands per Macro allowed!"));
        QVERIFY(!seen.hasIcon);
        QCOMPARE(seen.buttonCount, 1);
        QCOMPARE(ModalsDuring([&] { Run({"insert"}); }), QStringList{"Only 10 commands per Macro allowed!"});
        QCOMPARE(dialog->ListBox1->count(), 10);

        Run({"row:3", "delete"});
        AnswerNextModal([](QWidget*) { Click(HLVNAddCommand->HotTrackButton1); });
        Run({"insert"});
        QCOMPARE(dialog->ListBox1->count(), 10);
        QCOMPARE(dialog->ListBox1->item(9)->text(), QString("Say "));
        QCOMPARE(SelectedRow(dialog->ListBox1), -1);
    }

    void listButtons_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        QTest::newRow("Up on the first line") << QStringList{"row:0", "up"} << QStringList{"Bow", "Salute", "Say hi"}
                                              << 0;
        QTest::newRow("Down on the last line") << QStringList{"row:2", "down"}
                                               << QStringList{"Bow", "Salute", "Say hi"} << 2;
        QTest::newRow("Up") << QStringList{"row:2", "up"} << QStringList{"Bow", "Say hi", "Salute"} << 1;
        QTest::newRow("Down") << QStringList{"row:0", "down"} << QStringList{"Salute", "Bow", "Say hi"} << 1;
        QTest::newRow("Delete") << QStringList{"row:1", "delete"} << QStringList{"Bow", "Say hi"} << -1;
        QTest::newRow("Delete twice") << QStringList{"row:1", "delete", "delete"} << QStringList{"Bow", "Say hi"}
                                      << -1;
        QTest::newRow("nothing selected") << QStringList{"row:1", "delete", "up", "down", "edit", "popup:Edit1"}
                                          << QStringList{"Bow", "Say hi"} << -1;
        QTest::newRow("popup Delete") << QStringList{"row:0", "popup:Delete1"} << QStringList{"Salute", "Say hi"}
                                      << -1;
    }
    void listButtons()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        Table()[1] = Macro("A", false, false, false, {"Bow", "Salute", "Say hi"});
        ShowFor(1);
        QCOMPARE(ModalsDuring([&] { Run(steps); }), QStringList());
        QCOMPARE(Lines(dialog->ListBox1), lines);
        QCOMPARE(SelectedRow(dialog->ListBox1), selected);
    }

    // What Edit hands on for a line, each answer cancelled: the line stays as it was.
    void editOpens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("direction") << "Walk NW" << QStringList{"builder 4 'NW' list 8:NW"};
        QTest::newRow("free text with blanks") << "Say hello world"
                                               << QStringList{"builder 0 'hello world' text:hello world"};
        QTest::newRow("keyword alone") << "Bow" << QStringList{"builder 17 'Bow' hidden"};
        QTest::newRow("keyword and one blank") << "Say " << QStringList{"builder 0 '' text:"};
        QTest::newRow("spell") << "CastSpell Magic Arrow" << QStringList{"spell book 'Magic Arrow'"};
        QTest::newRow("spell keyword alone") << "CastSpell" << QStringList{"spell book 'CastSpell'"};
        QTest::newRow("spell keyword in other case") << "castspell Heal" << QStringList{"spell book 'Heal'"};
        QTest::newRow("keyword not in the catalogue")
            << "Emote2 x" << QStringList{"custom 'Emote2 x'", "builder 35 'Emote2 x' text:Emote2 x"};
        QTest::newRow("the Custom keyword") << "custom foo"
                                            << QStringList{"custom 'custom foo'", "builder 35 'custom foo' text:custom foo"};
        QTest::newRow("empty line") << "" << QStringList{"custom ''", "builder 35 '' text:"};
    }
    void editOpens()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, opened);
        Table()[1] = Macro("A", false, false, false, {"", "Bow"});
        Table()[1].Commands[0] = TextCodec::ToBytes(line);
        ShowFor(1);
        QCOMPARE(ModalsDuring([&] { Run({"row:0", "edit"}); }, DescribeOpening), opened);
        QCOMPARE(Lines(dialog->ListBox1), QStringList({line, "Bow"}));
        QCOMPARE(SelectedRow(dialog->ListBox1), 0);
    }

    void editingCastSpellInOtherCaseGoesThroughTheBuilder()
    {
        Table()[1] = Macro("A", false, false, false, {"castspell Heal"});
        ShowFor(1);
        AnswerNextModal([](QWidget*) { Run2Circle(); });
        Run({"row:0", "edit"});
        QCOMPARE(HLVNAddCommand->FCommandIndex, 14);
        QCOMPARE(HLVNAddCommand->FArgument, QString("Heal"));
        QCOMPARE(Lines(dialog->ListBox1), QStringList{"CastSpell Cure"});
        QCOMPARE(SelectedRow(dialog->ListBox1), -1);
    }

    void editReplacesTheLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("builder OK without a change") << "Walk NW" << "edit" << "Walk NW";
        QTest::newRow("double-click") << "Walk NW" << "dblclick:0" << "Walk NW";
        QTest::newRow("popup Edit") << "Say hi" << "popup:Edit1" << "Say hi";
    }
    void editReplacesTheLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, how);
        QFETCH(QString, replaced);
        Table()[1] = Macro("A", false, false, false, {});
        Table()[1].Commands[0] = TextCodec::ToBytes(line);
        ShowFor(1);
        HLVNAddCommand->FCommand = "not composed";
        AnswerNextModal([](QWidget*) { Click(HLVNAddCommand->HotTrackButton1); });
        Run({"row:0", how});
        QCOMPARE(Lines(dialog->ListBox1), QStringList{replaced});
        QCOMPARE(SelectedRow(dialog->ListBox1), -1);
    }

    void editChangesADirection()
    {
        Table()[1] = Macro("A", false, false, false, {"Walk NW"});
        ShowFor(1);
        AnswerNextModal([](QWidget*) {
            QTest::keyClick(HLVNAddCommand->ComboBox2, Qt::Key_Down);
            Click(HLVNAddCommand->HotTrackButton1);
        });
        Run({"row:0", "edit"});
        QCOMPARE(Lines(dialog->ListBox1), QStringList{"Walk N"});
    }

    void editPicksAnotherSpell()
    {
        Table()[1] = Macro("A", false, false, false, {"CastSpell Magic Arrow"});
        ShowFor(1);
        QString highlighted;
        AnswerNextModal([&](QWidget*) {
            highlighted = SelectedRow(HLVNCastSpell->ListBox1) >= 0
                ? HLVNCastSpell->ListBox1->selectedItems().first()->text()
                : QString();
            ClickRow(HLVNCastSpell->ListBox1, 3);
            Click(HLVNCastSpell->HotTrackButton1);
        });
        Run({"row:0", "popup:Edit1"});
        QCOMPARE(highlighted, QString("Clumsy"));
        QCOMPARE(Lines(dialog->ListBox1), QStringList{"CastSpell Heal"});
    }

    // A line whose keyword no catalogue command has comes back unchanged unless the user changes
    // it in the custom-command dialog.
    void editKeepsACustomLine_data()
    {
        QTest::addColumn<QStringList>("answers"); // for the custom dialog and the builder, in turn
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("line");
        const QString custom = "custom 'Emote2 x'";
        const QString builder = "builder 35 'Emote2 x' text:Emote2 x";
        QTest::newRow("OK untouched") << QStringList{"custom ok"} << QStringList{custom} << "Emote2 x";
        QTest::newRow("changed") << QStringList{"custom type:Emote2 y"} << QStringList{custom} << "Emote2 y";
        QTest::newRow("custom Cancel, builder Cancel")
            << QStringList{"custom cancel", "builder cancel"} << QStringList{custom, builder} << "Emote2 x";
        QTest::newRow("custom Cancel, builder OK asks again") << QStringList{"custom cancel", "builder ok", "custom ok"}
                                                              << QStringList{custom, builder, custom} << "Emote2 x";
    }
    void editKeepsACustomLine()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, opened);
        QFETCH(QString, line);
        Table()[1] = Macro("A", false, false, false, {"Emote2 x"});
        ShowFor(1);
        QStringList seen;
        AnswerInTurn(answers, &seen);
        Run({"row:0", "edit"});
        QCOMPARE(seen, opened);
        QCOMPARE(Lines(dialog->ListBox1), QStringList{line});
    }

    void cancelDropsEveryChange()
    {
        Table()[1] = Macro("A", false, false, false, {"Bow", "Salute"});
        Table().FMacroCount = 1;
        const MacroTable before = Table();
        AnswerNextModal([&](QWidget*) {
            Run({"row:0", "delete", "row:0", "down"});
            QTest::keyClick(dialog->KeyExaminer1, Qt::Key_B);
            Click(dialog->HotTrackButton4);
        });
        QCOMPARE(ChangeMacro("A"), ModalResult::Cancel);
        QCOMPARE(Table()[1], before[1]);
        QVERIFY(!Table().FModified);

        AnswerNextModal([&](QWidget* window) {
            QTest::keyClick(dialog->ListBox1, Qt::Key_Escape);
            QVERIFY(window->isVisible());
            window->close();
        });
        QCOMPARE(ChangeMacro("A"), ModalResult::Cancel);
        QCOMPARE(Table()[1], before[1]);
    }

    // Record 400 is the last: the main window refuses a new macro, and so does the dialog's OK.
    void fullTable()
    {
        Table().FMacroCount = MaxMacros;
        const QString full = TextCodec::ToText(TableFullMessage);
        QCOMPARE(ModalsDuring([] { QCOMPARE(InsertMacro(), 0); }), QStringList{full});
        QVERIFY(!Table().FModified);

        ShowFor(0);
        AnswerNextModal([](QWidget*) { Click(HLVNAddCommand->HotTrackButton1); });
        Run({"insert"});
        dialog->KeyExaminer1->KeyName = "A";
        QCOMPARE(ModalsDuring([&] { Click(dialog->HotTrackButton3); }), QStringList{full});
        QVERIFY(dialog->isVisible());
        QCOMPARE(Table().FMacroCount, MaxMacros);
    }

private:
    // Picks "Cure" in circle 2 of the spell book and adds it.
    static void Run2Circle()
    {
        Click(HLVNCastSpell->RadioButtons[1]);
        ClickRow(HLVNCastSpell->ListBox1, 2);
        Click(HLVNCastSpell->HotTrackButton1);
    }

    // Answers the modal windows that open one after another: "custom ok", "custom cancel",
    // "custom type:<text>" (types the text, then OK), "builder ok", "builder cancel". Lists each
    // window as it opens; a window other than the one expected is cancelled.
    static void AnswerInTurn(QStringList answers, QStringList* opened)
    {
        if (answers.isEmpty())
            return;
        const QString answer = answers.takeFirst();
        AnswerNextModal([answer, answers, opened](QWidget* window) {
            // The next window opens from within this answer's click.
            AnswerInTurn(answers, opened);
            *opened << DescribeOpening(window);
            const bool custom = answer.startsWith("custom");
            if (window != (custom ? static_cast<QWidget*>(HLVNCustomCommand) : HLVNAddCommand)) {
                qobject_cast<QDialog*>(window)->reject();
                return;
            }
            if (answer.startsWith("custom type:")) {
                HLVNCustomCommand->Edit1->clear();
                QTest::keyClicks(HLVNCustomCommand->Edit1, answer.section(':', 1));
            }
            if (custom)
                Click(answer == "custom cancel" ? HLVNCustomCommand->HotTrackButton2 : HLVNCustomCommand->HotTrackButton1);
            else
                Click(answer == "builder cancel" ? HLVNAddCommand->HotTrackButton2 : HLVNAddCommand->HotTrackButton1);
        });
    }
};

QTEST_MAIN(TestShowMakro)
#include "tst_showmakro.moc"
