// The macro dialog: loading a record, the command list's buttons and popup, Edit handing lines to
// the command builder or the spell book, OK with its checks and the record it writes, Cancel; and
// the main window's Insert Macro and Change Macro steps around it.

#include "DialogTestKit.h"

#include "components/KeyCaptureBox.h"
#include "core/MacroTable.h"
#include "platform/AppFolders.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/FileName.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"
#include "support/KeyBoxOnScreen.h"
#include "support/ModalAnswerer.h"
#include "support/TestFiles.h"
#include "support/WinePrefixFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <memory>

namespace {

// Builds a record for the table. The commands fill slots 0, 1, 2 and on in the order given, and
// the other slots stay as a new record leaves them. The caption comes from hotkeyCaption with the
// same key and ticks, and Change Macro relies on it to find a record by caption, such as "Alt A".
MacroRecord macro(const char* key, bool ctrl, bool alt, bool shift, std::initializer_list<const char*> commands)
{
    MacroRecord record;
    record.key = key;
    record.ctrl = ctrl;
    record.alt = alt;
    record.shift = shift;
    std::size_t k = 0;
    for (const char* command : commands)
        record.commands[k++] = command;
    record.caption = hotkeyCaption(record.key, ctrl, alt, shift);
    return record;
}

// The table belongs to the main window, so a record set through this reference is the one that the
// dialog's loadMacro reads and its OK writes.
MacroTable& macroTable()
{
    return mainWindow()->macros;
}

// The main window's Insert Macro: refuses a record beyond the last, opens the dialog for a new
// macro and counts the record that its OK wrote.
int insertMacro()
{
    MacroTable& table = macroTable();
    // A full table stops here with its message, before the dialog is loaded, and 0 is returned;
    // fullTable checks that no other window opens and that nothing is marked modified.
    if (!table.canAddMacro()) {
        showMessage(TextCodec::toText(TableFullMessage));
        return 0;
    }
    // Index 0 loads an empty new macro. The count is raised only after OK, so the dialog writes
    // the new record into the slot after the last counted one: with macroCount 2 it lands in slot
    // 3, with 5 in slot 6.
    macroDialog()->loadMacro(0);
    const int result = macroDialog()->exec();
    // Cancel leaves both the count and the modified flag as they were; only OK changes them.
    if (result == ModalResult::Ok) {
        table.modified = true;
        ++table.macroCount;
    }
    return result;
}

// The main window's Change Macro for a row of the macro list.
int changeMacro(const std::string& caption)
{
    MacroTable& table = macroTable();
    // The row is found by its caption, for example "Alt A" for an Alt+A record or "A" for a plain
    // A. Index 0 is the value that loadMacro takes for a new macro, and here it means that no
    // record carries the caption.
    const int index = table.findMacroIndex(caption);
    if (index == 0) {
        showMessage(QStringLiteral("Changemakro Index Violation - Please Report this error!"));
        return 0;
    }
    macroDialog()->loadMacro(index);
    const int result = macroDialog()->exec();
    // The count stays, since the record already exists. OK marks the table modified even when
    // nothing in the record changed, as changingWithoutTouchingTheHotkey checks.
    if (result == ModalResult::Ok)
        table.modified = true;
    return result;
}

// A modal window as the Edit tests name it, with what it opened with.
QString describeOpening(QWidget* window)
{
    // The builder is described by its command index, its argument and its argument box's state,
    // giving strings such as "builder 4 'NW' list 8:NW". The spell book is described by its
    // current spell and the custom-command dialog by its line; any other window falls back to
    // describe().
    if (window == commandBuilder())
        return QString("builder %1 '%2' %3")
            .arg(commandBuilder()->commandIndex)
            .arg(commandBuilder()->argument, boxState(commandBuilder()));
    if (window == spellBook())
        return QString("spell book '%1'").arg(spellBook()->currentSpell);
    if (window == customCommandDialog())
        return QString("custom '%1'").arg(customCommandDialog()->commandEdit->text());
    return describe(window);
}

} // namespace

// Each test function gets a new DialogKit from init and loses it in cleanup, and dialog is fetched
// again from the new kit each time.
class TestMacroDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogKit> windows;
    // Points into the kit built in init; it must not be used after cleanup has reset windows.
    MacroDialog* dialog = nullptr;

    // Shows the dialog for record `index` (0: a new macro) without a modal loop of its own, so that
    // a test can act on it step by step.
    void showFor(int index)
    {
        // The record is loaded before the dialog is shown, so the list and the check boxes already
        // hold its values when the window appears. Without a modal loop, a test reads result()
        // after clicking OK instead of waiting for exec.
        dialog->loadMacro(index);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // Runs a script of user steps: "row:N" clicks line N, "dblclick:N" double-clicks it; "up",
    // "down", "delete", "edit" and "insert" click those buttons; "popup:editAction" picks that item
    // from the list's popup menu.
    void run(const QStringList& steps)
    {
        for (const QString& step : steps) {
            // section(':', 0, 0) is the text before the first colon and section(':', 1) is
            // everything after it. So "popup:editAction" gives "popup" and "editAction", and a
            // step without a colon, such as "up", gives an empty argument.
            const QString what = step.section(':', 0, 0);
            const QString argument = step.section(':', 1);
            if (what == "row")
                clickRow(dialog->commandList, argument.toInt());
            else if (what == "dblclick")
                doubleClickRow(dialog->commandList, argument.toInt());
            else if (what == "up")
                click(dialog->upButton);
            else if (what == "down")
                click(dialog->downButton);
            else if (what == "delete")
                click(dialog->deleteButton);
            else if (what == "edit")
                click(dialog->editButton);
            else if (what == "insert")
                click(dialog->insertButton);
            else if (what == "popup")
                pickFromPopup(argument);
            else
                qFatal("unknown step");
        }
    }

    void pickFromPopup(const QString& item)
    {
        QWidget* viewport = dialog->commandList->viewport();
        // The request is sent straight to the list's viewport at (10, 10) with the matching global
        // position, as a right click there would make; sendEvent delivers it at once.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &request);
        // The menu must already be visible when sendEvent returns, so the list must open it
        // without a blocking loop of its own; otherwise the click below would never run.
        QVERIFY(dialog->commandMenu->isVisible());
        // The action is found by its object name, such as "editAction" or "deleteAction", not by
        // its text, and is clicked at the centre of its place in the menu.
        auto* action = dialog->commandMenu->findChild<QAction*>(item);
        QVERIFY(action);
        QTest::mouseClick(dialog->commandMenu, Qt::LeftButton, {},
                          dialog->commandMenu->actionGeometry(action).center());
    }

private slots:
    void init()
    {
        windows = std::make_unique<DialogKit>(QString(HLVN_FIXTURES_DIR "/builder"));
        dialog = macroDialog();
    }
    void cleanup() { windows.reset(); }

    void windowAsLaidOut()
    {
        // The expected size is the 384 by 281 design size, scaled through DesignScale.
        QCOMPARE(dialog->size(), DesignScale::size(384, 281));
        // The window flags ask for neither a close box nor a system menu.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowSystemMenuHint));
        QStringList captions;
        // The object names are listed in the same order as the captions expected below, so each
        // name pairs with one caption.
        for (const char* name : {"insertButton", "deleteButton", "okButton", "cancelButton", "editButton", "downButton", "upButton"})
            captions << dialog->findChild<HotTrackButton*>(name)->caption();
        QCOMPARE(captions, QStringList({"Insert", "Delete", "OK", "Cancel", "Edit", "Down", "Up"}));
        QStringList items;
        for (QAction* action : dialog->commandMenu->actions())
            items << action->text() + (action->isEnabled() ? "" : " (disabled)");
        QCOMPARE(items, QStringList({"Insert", "Edit", "Delete"}));
        QCOMPARE(dialog->ctrlCheck->text(), QString("Ctrl"));
        QCOMPARE(dialog->altCheck->text(), QString("Alt"));
        QCOMPARE(dialog->shiftCheck->text(), QString("Shift"));

        // The title depends only on the index: 0 gives the Create title, and a record's index
        // gives the Change title.
        macroTable()[1] = macro("A", false, false, false, {"Bow"});
        dialog->loadMacro(0);
        QCOMPARE(dialog->windowTitle(), QString("Halvorn Wizard - Create Makro"));
        dialog->loadMacro(1);
        QCOMPARE(dialog->windowTitle(), QString("Halvorn Wizard - Change Makro"));
    }

    // The user's way through a new macro: the key box, the Ctrl box, Insert with the builder, OK.
    void newMacroFromNothingToARecord()
    {
        // Two records exist, so the new macro is written to slot 3 and the count goes from 2 to 3.
        macroTable().macroCount = 2;
        macroTable()[1] = macro("B", false, false, false, {"Bow"});
        macroTable()[2] = macro("C", false, false, false, {"Salute"});
        QStringList beforeKey;
        answerNextModal([&](QWidget*) {
            // OK clicked before any key has been pressed opens no window at all and leaves the
            // dialog open.
            beforeKey = modalsDuring([&] { click(dialog->okButton); });
            QVERIFY(dialog->isVisible());
            QTest::keyClick(dialog->keyBox, Qt::Key_A);
            click(dialog->ctrlCheck);
            // Armed before Insert so that it answers the builder that Insert opens. "hello" typed
            // into the argument box, with the command the builder starts on, gives the line "Say
            // hello".
            answerNextModal([&](QWidget*) {
                QTest::keyClicks(commandBuilder()->argumentBox->lineEdit(), "hello");
                click(commandBuilder()->okButton);
            });
            click(dialog->insertButton);
            click(dialog->okButton);
        });
        QCOMPARE(insertMacro(), ModalResult::Ok);
        QCOMPARE(beforeKey, QStringList());
        const MacroRecord& written = macroTable()[3];
        QCOMPARE(QString::fromStdString(written.key), QString("A"));
        QVERIFY(written.ctrl && !written.alt && !written.shift);
        QCOMPARE(QString::fromStdString(written.commands[0]), QString("Say hello"));
        for (std::size_t k = 1; k < written.commands.size(); ++k)
            QVERIFY(written.commands[k].empty());
        // OK writes the caption along with the key and the ticks.
        QCOMPARE(QString::fromStdString(written.caption), QString("STRG A"));
        QCOMPARE(macroTable().macroCount, 3);
        QVERIFY(macroTable().modified);
    }

    void okNeedsAKeyAndALine_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withLine");
        QTest::newRow("no key") << "" << true;
        // A single blank in the key box counts as no key at all.
        QTest::newRow("one blank is no key") << " " << true;
        QTest::newRow("no line") << "A" << false;
    }
    void okNeedsAKeyAndALine()
    {
        QFETCH(QString, key);
        QFETCH(bool, withLine);
        macroTable()[1] = macro("Z", false, false, false, {"Bow"});
        showFor(1);
        dialog->keyBox->keyName = key;
        if (!withLine)
            run({"row:0", "delete"});
        const MacroRecord before = macroTable()[1];
        // The refusal is silent: no window opens, the dialog stays open and the record is
        // untouched.
        QCOMPARE(modalsDuring([&] { click(dialog->okButton); }), QStringList());
        QVERIFY(dialog->isVisible());
        QCOMPARE(macroTable()[1], before);
    }

    void openingSelectsTheFirstLineAndFocusesTheKeyBox()
    {
        macroTable()[1] = macro("A", false, true, false, {"Bow", "Salute"});
        macroTable().macroCount = 1;
        // -2 means "not read yet", which keeps it apart from -1, the value selectedRow gives when
        // no line is selected.
        int selected = -2;
        bool keyBoxFocused = false;
        QList<QWidget*> tabChain;
        answerNextModal([&](QWidget*) {
            selected = selectedRow(dialog->commandList);
            // The dialog must be active before the focus widget is read, since the focus may not
            // have arrived earlier.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            keyBoxFocused = QApplication::focusWidget() == dialog->keyBox;
            dialog->commandList->setFocus();
            // Four Tab presses, starting from the list, pass through the three check boxes and
            // come back to the list.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabChain << QApplication::focusWidget();
            }
            click(dialog->cancelButton);
        });
        // "Alt A" is the caption that macro() gave record 1, so Change Macro finds index 1.
        QCOMPARE(changeMacro("Alt A"), ModalResult::Cancel);
        QCOMPARE(selected, 0);
        QVERIFY(keyBoxFocused);
        // The key box and the buttons are no tab stops.
        QCOMPARE(tabChain, (QList<QWidget*>{dialog->ctrlCheck, dialog->altCheck, dialog->shiftCheck, dialog->commandList}));
        QVERIFY(dialog->altCheck->isChecked() && !dialog->ctrlCheck->isChecked() && !dialog->shiftCheck->isChecked());

        // A second showing on the same dialog, this time for a new macro. It must start with no
        // line selected, and its Cancel must neither count a record nor mark the table modified.
        answerNextModal([&](QWidget*) {
            selected = selectedRow(dialog->commandList);
            click(dialog->cancelButton);
        });
        QCOMPARE(insertMacro(), ModalResult::Cancel);
        QCOMPARE(selected, -1);
        QCOMPARE(macroTable().macroCount, 1);
        QVERIFY(!macroTable().modified);
    }

    // The arrows move the focus in tab order among the key box, the command list and the check
    // boxes; the key box, no tab stop, has its place between the list and Ctrl. The list keeps
    // its arrows.
    void arrowKeysReachTheKeyBox_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        // Each row names the widget focused first and the key pressed; focused is the object name
        // of the widget expected to hold the focus afterwards.
        QTest::newRow("Ctrl, Left") << "ctrlCheck" << int(Qt::Key_Left) << "keyBox";
        QTest::newRow("Ctrl, Up") << "ctrlCheck" << int(Qt::Key_Up) << "keyBox";
        QTest::newRow("Alt, Up") << "altCheck" << int(Qt::Key_Up) << "ctrlCheck";
        QTest::newRow("Shift, Right") << "shiftCheck" << int(Qt::Key_Right) << "commandList";
        QTest::newRow("key box, Left") << "keyBox" << int(Qt::Key_Left) << "commandList";
        QTest::newRow("key box, Right") << "keyBox" << int(Qt::Key_Right) << "ctrlCheck";
        QTest::newRow("command list, Down") << "commandList" << int(Qt::Key_Down) << "commandList";
    }

    void arrowKeysReachTheKeyBox()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, focused);
        macroTable()[1] = macro("A", false, false, false, {"Bow", "Salute"});
        macroTable().macroCount = 1;
        showFor(1);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        KeyCaptureBox* box = dialog->keyBox;
        // keyBoxShown reads how the box is drawn: silver while the box has the focus, grey
        // otherwise.
        auto shown = [&] { return keyBoxShown(dialog, box); };
        auto* start = dialog->findChild<QWidget*>(from);
        start->setFocus();
        // Forces a repaint, so the colour read next reflects the focus just set.
        box->update();
        // QTRY_COMPARE keeps processing events until the box is painted in the expected colour or
        // the wait runs out.
        QTRY_COMPARE(shown(), start == box ? KeyBoxSilver : KeyBoxGrey);

        QTest::keyClick(start, Qt::Key(key));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // An arrow key moves only the focus; the key name stays "A" whatever widget received the
        // key.
        QCOMPARE(box->keyName, QString("A"));
        if (start == dialog->commandList)
            QCOMPARE(selectedRow(dialog->commandList), 1);
        if (QApplication::focusWidget() != box)
            return;
        // The box reached by an arrow stays grey until it is painted again: the next key paints it.
        QCoreApplication::processEvents();
        QCOMPARE(shown(), KeyBoxGrey);
        QTest::keyClick(box, Qt::Key_G);
        QCOMPARE(box->keyName, QString("G"));
        QCOMPARE(shown(), KeyBoxSilver);
    }

    // Command 1 is listed even when empty, the other empty commands are not; OK writes the lines
    // back from command 1 on, and keeps a key name that the key box cannot produce.
    void loadAndWriteBackARecord()
    {
        // The record as read: command 1 is empty, command 2 is a single blank, then come "Bow",
        // two empties and "Say x". The list shows "", "Bow", "Say x", because a single blank is
        // dropped like an empty command.
        MacroRecord record = macro("Space", false, false, true, {"", " ", "Bow", "", "", "Say x"});
        macroTable()[1] = record;
        macroTable().macroCount = 1;
        showFor(1);
        QCOMPARE(listedLines(dialog->commandList), QStringList({"", "Bow", "Say x"}));
        QVERIFY(dialog->shiftCheck->isChecked());
        click(dialog->okButton);
        QCOMPARE(dialog->result(), ModalResult::Ok);
        // Expected after OK: the kept lines closed up from command 1 on, with the key, the ticks
        // and the caption unchanged.
        record.commands = {"", "Bow", "Say x"};
        QCOMPARE(macroTable()[1], record);
    }

    // A line or a key name of any length shows its start; OK writes both whole, the line in its
    // new place.
    void longLineShowsItsStartAndIsWrittenWhole()
    {
        // "Say " is followed by four list-cell limits of x and ends in the byte 0xE4. The line is
        // therefore longer than any cell shows and has a byte outside ASCII at its end.
        const std::string longLine = "Say " + std::string(4 * ListCellLimit, 'x') + "\xe4";
        const std::string longKey(4 * ListCellLimit, 'K');
        macroTable()[1] = macro("A", false, false, false, {"Bow", "", "Say hi"});
        macroTable()[1].key = longKey;
        macroTable()[1].commands[1] = longLine;
        macroTable().macroCount = 1;
        showFor(1);
        // The shown start is the first ListCellLimit bytes of the line plus an ellipsis. The cut
        // falls among the x's, so the byte at the end is never split.
        const QString shown = TextCodec::toText(longLine.substr(0, ListCellLimit)) + QChar(0x2026);
        QCOMPARE(listedLines(dialog->commandList), QStringList({"Bow", shown, "Say hi"}));
        QCOMPARE(dialog->keyBox->keyName, TextCodec::toText(longKey));
        run({"row:1", "down"});
        QCOMPARE(listedLines(dialog->commandList), QStringList({"Bow", "Say hi", shown}));
        click(dialog->okButton);
        QCOMPARE(dialog->result(), ModalResult::Ok);
        QCOMPARE(macroTable()[1].key, longKey);
        QCOMPARE(macroTable()[1].commands[1], std::string("Say hi"));
        QCOMPARE(macroTable()[1].commands[2], longLine);
    }

    void changingWithoutTouchingTheHotkey()
    {
        macroTable()[1] = macro("A", true, false, false, {"Bow"});
        // Record 2 has the same key as record 1 but no Ctrl, so its hotkey differs and OK without
        // a change is accepted.
        macroTable()[2] = macro("A", false, false, false, {"Say hi", "Salute"});
        macroTable().macroCount = 2;
        const MacroRecord before = macroTable()[2];
        answerNextModal([&](QWidget*) { click(dialog->okButton); });
        // The caption "A" finds record 2, since record 1's caption, made with Ctrl, differs.
        QCOMPARE(changeMacro("A"), ModalResult::Ok);
        QCOMPARE(macroTable()[2], before);
        QVERIFY(macroTable().modified);
    }

    void conflictCheck_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("modifiers"); // 1 Ctrl, 2 Alt, 4 Shift
        QTest::addColumn<bool>("refused");
        // Traced against the records that conflictCheck sets: "A" with 1 is Ctrl+A, record 1's
        // hotkey, so it is refused. "A" alone or with Ctrl+Shift (5) is free. "B" differs from
        // record 2's "b" because case counts. Record 3's key is empty, so it blocks nothing.
        QTest::newRow("new, same hotkey") << 0 << "A" << 1 << true;
        QTest::newRow("new, same key without Ctrl") << 0 << "A" << 0 << false;
        QTest::newRow("new, Ctrl+Shift") << 0 << "A" << 5 << false;
        QTest::newRow("new, upper case against a record's lower case") << 0 << "B" << 0 << false;
        QTest::newRow("new, the hotkey of a deleted macro") << 0 << "Q" << 2 << false;
        // A record may keep its own hotkey, as index 1 keeps Ctrl+A. Records 4 and 5 share Alt+F1,
        // so each is refused when keeping it, because the other holds it. Either may move to a
        // free hotkey such as Alt+F2.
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
        macroTable()[1] = macro("A", true, false, false, {"Bow"});
        macroTable()[2] = macro("b", false, false, false, {"Salute"});
        macroTable()[3] = macro("", false, true, false, {"Yell deleted"});
        macroTable()[4] = macro("F1", false, true, false, {"Say one"});
        macroTable()[5] = macro("F1", false, true, false, {"Say two"});
        macroTable().macroCount = 5;
        // The whole table is copied so that a refused OK can be shown to leave every slot as it
        // was.
        const MacroTable before = macroTable();
        showFor(index);
        if (index == 0) {
            // A new macro needs a line before OK can pass, so Insert is answered with the
            // builder's OK.
            answerNextModal([](QWidget*) { click(commandBuilder()->okButton); });
            run({"insert"});
        }
        dialog->keyBox->keyName = key;
        dialog->ctrlCheck->setChecked(modifiers & 1);
        dialog->altCheck->setChecked(modifiers & 2);
        dialog->shiftCheck->setChecked(modifiers & 4);
        const QStringList messages = modalsDuring([&] { click(dialog->okButton); });
        if (refused) {
            QCOMPARE(messages, QStringList{"This combination is already in use!"});
            QVERIFY(dialog->isVisible());
            // Slot 6 is included because a new record would be written there while five are
            // counted.
            for (int r = 1; r <= 6; ++r)
                QCOMPARE(macroTable()[r], before[r]);
        } else {
            QCOMPARE(messages, QStringList());
            QCOMPARE(dialog->result(), ModalResult::Ok);
            // A new macro goes to slot 6, one past the five counted; a changed record stays at its
            // own index.
            const int written = index == 0 ? 6 : index;
            QCOMPARE(QString::fromStdString(macroTable()[written].key), key);
        }
    }

    // OK checks each line at the place where the file will hold it, after Insert, Up and Down have
    // moved it: on places 2 to 10 the file can hold neither the separator (the lines after it would
    // be read as another macro) nor a line its writer leaves out. A refused line is named, with
    // why, and selected; the dialog stays open and the table is not touched. "custom:text" inserts
    // a line typed in the custom-command dialog.
    void okRefusesALineTheFileCannotHoldWhereItStands_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("refused"); // the message; empty: the macro is written
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("listed"); // after OK
        // The two messages that a refused line can bring. Both name command 2, since each refused
        // row below has its bad line at place 2.
        const QString separator =
            "Command 2, \"########\", cannot be saved: the macro file ends every macro with this line, so the "
            "commands after it would be read as another macro. It can only be the first command.";
        const auto leftOut = [](const QString& line) {
            return "Command 2, \"" + line + "\", cannot be saved in this place: after the first command, the macro "
                   "file leaves out a command that is empty, a single blank or begins with a control character such "
                   "as a tab.";
        };
        // Rows with no steps only load the record and press OK. "row:0" then "down" moves the
        // first line to place 2, where the same line is refused.
        QTest::newRow("the separator first") << QStringList{"########", "Bow"} << QStringList() << "" << -1
                                             << QStringList{"########", "Bow"};
        QTest::newRow("the separator moved down") << QStringList{"########", "Bow"} << QStringList{"row:0", "down"}
                                                  << separator << 1 << QStringList{"Bow", "########"};
        QTest::newRow("an empty first line") << QStringList{"", "Bow"} << QStringList() << "" << -1
                                             << QStringList{"", "Bow"};
        QTest::newRow("an empty first line moved down") << QStringList{"", "Bow"} << QStringList{"row:0", "down"}
                                                        << leftOut("") << 1 << QStringList{"Bow", ""};
        // "custom:" with nothing after it inserts an empty line at the end, and "row:2" then "up"
        // moves that line between the two others, to place 2.
        QTest::newRow("an empty line inserted between two")
            << QStringList{"Bow", "Say after"} << QStringList{"custom:", "row:2", "up"} << leftOut("") << 1
            << QStringList{"Bow", "", "Say after"};
        QTest::newRow("a single blank") << QStringList{"Bow"} << QStringList{"custom: "} << leftOut(" ") << 1
                                        << QStringList{"Bow", " "};
        QTest::newRow("a tab first") << QStringList{"Bow"} << QStringList{"custom:\tBow"} << leftOut("\tBow") << 1
                                     << QStringList{"Bow", "\tBow"};
        // A blank followed by text is kept, unlike a single blank on its own.
        QTest::newRow("a blank first, then text") << QStringList{"Bow"} << QStringList{"custom: Bow"} << "" << -1
                                                  << QStringList{"Bow", " Bow"};
        // A refused line that is deleted before OK no longer stands in the way.
        QTest::newRow("the refused line deleted") << QStringList{"Bow"} << QStringList{"custom: ", "row:1", "delete"}
                                                  << "" << -1 << QStringList{"Bow"};
    }
    void okRefusesALineTheFileCannotHoldWhereItStands()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        QFETCH(QString, refused);
        QFETCH(int, selected);
        QFETCH(QStringList, listed);
        // An empty command list is filled from the row's lines, each converted to the file's
        // bytes.
        macroTable()[1] = macro("A", false, false, false, {});
        for (int k = 0; k < lines.size(); ++k)
            macroTable()[1].commands[static_cast<std::size_t>(k)] = TextCodec::toBytes(lines[k]);
        macroTable().macroCount = 1;
        const MacroRecord before = macroTable()[1];
        showFor(1);
        for (const QString& step : steps) {
            if (!step.startsWith("custom:")) {
                run({step});
                continue;
            }
            // The builder that Insert opens is answered by pressing End in its command box, which
            // opens the custom-command dialog. The inner answer is armed first, so it is in place
            // when End opens that dialog, and it enters the text after "custom:".
            answerNextModal([step](QWidget*) {
                answerNextModal([step](QWidget*) {
                    customCommandDialog()->commandEdit->setText(step.section(':', 1));
                    click(customCommandDialog()->okButton);
                });
                QTest::keyClick(commandBuilder()->commandBox, Qt::Key_End);
            });
            run({"insert"});
        }
        const QStringList messages = modalsDuring([&] { click(dialog->okButton); });
        QCOMPARE(listedLines(dialog->commandList), listed);
        if (refused.isEmpty()) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(dialog->result(), ModalResult::Ok);
            // The expected file text: the record's header line "A 0 0 0", then each listed line
            // ended by CR LF, and the separator line closing the macro.
            std::string file = "A 0 0 0\r\n";
            for (const QString& line : listed)
                file += TextCodec::toBytes(line) + "\r\n";
            QCOMPARE(QByteArray::fromStdString(macroTable().macroFileText()),
                     QByteArray::fromStdString(file + "########\r\n"));
        } else {
            QCOMPARE(messages, QStringList{refused});
            QVERIFY(dialog->isVisible());
            // The refused line is selected; in the rows above it stands at place 2, which is row
            // 1.
            QCOMPARE(selectedRow(dialog->commandList), selected);
            QCOMPARE(macroTable()[1], before);
        }
    }

    void tenLinesAtMost()
    {
        // Ten lines, the most that a macro holds.
        macroTable()[1] = macro("A", false, false, false, {"Bow", "Bow", "Bow", "Bow", "Bow", "Bow", "Bow", "Bow", "Bow",
                                                       "Salute"});
        showFor(1);
        MessageBoxSeen seen;
        // Armed before Insert to read the message box that Insert opens; buttonCount 1 means the
        // box offers a single button.
        answerNextMessageBox(&seen);
        run({"insert"});
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("Halvorn Wizard"));
        QCOMPARE(seen.text, QString("Only 10 commands per Macro allowed!"));
        QVERIFY(!seen.hasIcon);
        QCOMPARE(seen.buttonCount, 1);
        // A second attempt is refused the same way, and the list still holds ten lines.
        QCOMPARE(modalsDuring([&] { run({"insert"}); }), QStringList{"Only 10 commands per Macro allowed!"});
        QCOMPARE(dialog->commandList->count(), 10);

        run({"row:3", "delete"});
        answerNextModal([](QWidget*) { click(commandBuilder()->okButton); });
        run({"insert"});
        QCOMPARE(dialog->commandList->count(), 10);
        QCOMPARE(dialog->commandList->item(9)->text(), QString("Say "));
        QCOMPARE(selectedRow(dialog->commandList), -1);
    }

    void listButtons_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        // Up on the first line and Down on the last do nothing and keep their line selected;
        // elsewhere, Up and Down move the selection along with the line.
        QTest::newRow("Up on the first line") << QStringList{"row:0", "up"} << QStringList{"Bow", "Salute", "Say hi"}
                                              << 0;
        QTest::newRow("Down on the last line") << QStringList{"row:2", "down"}
                                               << QStringList{"Bow", "Salute", "Say hi"} << 2;
        QTest::newRow("Up") << QStringList{"row:2", "up"} << QStringList{"Bow", "Say hi", "Salute"} << 1;
        QTest::newRow("Down") << QStringList{"row:0", "down"} << QStringList{"Salute", "Bow", "Say hi"} << 1;
        // Delete leaves nothing selected. A second Delete, and afterwards Up, Down, Edit and the
        // popup's Edit, then do nothing and open no window.
        QTest::newRow("Delete") << QStringList{"row:1", "delete"} << QStringList{"Bow", "Say hi"} << -1;
        QTest::newRow("Delete twice") << QStringList{"row:1", "delete", "delete"} << QStringList{"Bow", "Say hi"}
                                      << -1;
        QTest::newRow("nothing selected") << QStringList{"row:1", "delete", "up", "down", "edit", "popup:editAction"}
                                          << QStringList{"Bow", "Say hi"} << -1;
        // The popup's Delete removes the selected line, as the button does.
        QTest::newRow("popup Delete") << QStringList{"row:0", "popup:deleteAction"} << QStringList{"Salute", "Say hi"}
                                      << -1;
    }
    void listButtons()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        macroTable()[1] = macro("A", false, false, false, {"Bow", "Salute", "Say hi"});
        showFor(1);
        // None of these steps may open a window; modalsDuring would list any that did.
        QCOMPARE(modalsDuring([&] { run(steps); }), QStringList());
        QCOMPARE(listedLines(dialog->commandList), lines);
        QCOMPARE(selectedRow(dialog->commandList), selected);
    }

    // What Edit hands on for a line, each answer cancelled: the line stays as it was.
    void editOpens_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("opened");
        // Each entry is one window as describeOpening names it, in the order the windows open. A
        // line the builder cannot take first opens the custom-command dialog and, on its Cancel,
        // the builder on command 35 holding the whole line.
        QTest::newRow("direction") << "Walk NW" << QStringList{"builder 4 'NW' list 8:NW"};
        QTest::newRow("free text with blanks") << "Say hello world"
                                               << QStringList{"builder 0 'hello world' text:hello world"};
        QTest::newRow("keyword alone") << "Bow" << QStringList{"builder 17 'Bow' hidden"};
        QTest::newRow("keyword and one blank") << "Say " << QStringList{"builder 0 '' text:"};
        QTest::newRow("spell") << "CastSpell Magic Arrow" << QStringList{"spell book 'Magic Arrow'"};
        QTest::newRow("spell keyword alone")
            << "CastSpell" << QStringList{"custom 'CastSpell'", "builder 35 'CastSpell' text:CastSpell"};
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
        macroTable()[1] = macro("A", false, false, false, {"", "Bow"});
        macroTable()[1].commands[0] = TextCodec::toBytes(line);
        showFor(1);
        // Every window is cancelled in turn, so the line stays as it was and stays selected.
        QCOMPARE(modalsDuring([&] { run({"row:0", "edit"}); }, describeOpening), opened);
        QCOMPARE(listedLines(dialog->commandList), QStringList({line, "Bow"}));
        QCOMPARE(selectedRow(dialog->commandList), 0);
    }

    void editingCastSpellInOtherCaseGoesThroughTheBuilder()
    {
        macroTable()[1] = macro("A", false, false, false, {"castspell Heal"});
        showFor(1);
        // The spell book opens for "castspell Heal", and run2Circle picks and adds Cure.
        answerNextModal([](QWidget*) { run2Circle(); });
        run({"row:0", "edit"});
        // After the spell book's Add, the builder holds command 14 with the argument "Heal". The
        // line comes back as "CastSpell Cure", with the keyword in the catalogue's spelling and
        // nothing selected.
        QCOMPARE(commandBuilder()->commandIndex, 14);
        QCOMPARE(commandBuilder()->argument, QString("Heal"));
        QCOMPARE(listedLines(dialog->commandList), QStringList{"CastSpell Cure"});
        QCOMPARE(selectedRow(dialog->commandList), -1);
    }

    void editReplacesTheLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("builder OK without a change") << "Walk NW" << "edit" << "Walk NW";
        QTest::newRow("double-click") << "Walk NW" << "dblclick:0" << "Walk NW";
        QTest::newRow("popup Edit") << "Say hi" << "popup:editAction" << "Say hi";
    }
    void editReplacesTheLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, how);
        QFETCH(QString, replaced);
        macroTable()[1] = macro("A", false, false, false, {});
        macroTable()[1].commands[0] = TextCodec::toBytes(line);
        showFor(1);
        // The command field is set to a stale value. A line that comes back unchanged then shows
        // that OK built it afresh from the builder's own fields.
        commandBuilder()->command = "not composed";
        answerNextModal([](QWidget*) { click(commandBuilder()->okButton); });
        run({"row:0", how});
        QCOMPARE(listedLines(dialog->commandList), QStringList{replaced});
        // A replaced line leaves no line selected.
        QCOMPARE(selectedRow(dialog->commandList), -1);
    }

    void editChangesADirection()
    {
        macroTable()[1] = macro("A", false, false, false, {"Walk NW"});
        showFor(1);
        answerNextModal([](QWidget*) {
            // Down in the argument box moves from NW to N.
            QTest::keyClick(commandBuilder()->argumentBox, Qt::Key_Down);
            click(commandBuilder()->okButton);
        });
        run({"row:0", "edit"});
        QCOMPARE(listedLines(dialog->commandList), QStringList{"Walk N"});
    }

    void editPicksAnotherSpell()
    {
        macroTable()[1] = macro("A", false, false, false, {"CastSpell Magic Arrow"});
        showFor(1);
        QString highlighted;
        answerNextModal([&](QWidget*) {
            // Read as the spell book opens, before the click below changes the selection.
            highlighted = selectedRow(spellBook()->spellList) >= 0
                ? spellBook()->spellList->selectedItems().first()->text()
                : QString();
            // Row 3 of the list shown for this spell is picked and added, which gives the line
            // "CastSpell Heal".
            clickRow(spellBook()->spellList, 3);
            click(spellBook()->addButton);
        });
        run({"row:0", "popup:editAction"});
        QCOMPARE(highlighted, QString("Magic Arrow"));
        QCOMPARE(listedLines(dialog->commandList), QStringList{"CastSpell Heal"});
    }

    // Edit, then OK (Add in the spell book) at once, and the macro's OK: every line a macro can
    // hold comes back byte for byte. The builder opens for a line it can show as it is; any other
    // line opens the custom-command dialog holding the whole line. "book" is what the user left in
    // the spell book at an earlier showing.
    void editAndOkWithoutAChangeKeepsTheLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("book");
        QTest::addColumn<QString>("opened");
        // custom() builds the expected text for a custom-command dialog that holds the given line.
        const auto custom = [](const QString& line) { return "custom '" + line + "'"; };
        // row() names the data row after the line itself and leaves the spell book untouched.
        const auto row = [](const char* line, const QString& opened) {
            QTest::newRow(line) << QString(line) << QStringList() << opened;
        };
        // customRow expects the custom-command dialog to open holding the whole line.
        const auto customRow = [&](const char* line) { row(line, custom(line)); };
        // Free text, its text exactly as it stands.
        row("Say hello world", "builder Say text:hello world");
        row("Say ", "builder Say text:");
        row("Emote  two  blanks ", "builder Emote text: two  blanks ");
        row("Whisper x", "builder Whisper text:x");
        row("Yell LOUD", "builder Yell text:LOUD");
        row("Delay 500", "builder Delay text:500");
        row("say hi", "builder Say text:hi");
        row("DELAY 1", "builder Delay text:1");
        QTest::newRow("bytes outside ASCII") << QString("Say Gr\u00fc\u00dfe \u20ac") << QStringList()
                                             << QString("builder Say text:Gr\u00fc\u00dfe \u20ac");
        QTest::newRow("LF inside the line") << QString("Say a\nb") << QStringList() << QString("builder Say text:a\nb");
        // A text command without its text.
        customRow("Say");
        customRow("Delay");
        customRow("yell");
        // List commands, the entry in its own or in other letter case.
        row("Walk NE", "builder Walk list 8:NE");
        row("walk ne", "builder Walk list 8:NE");
        row("WALK nE", "builder Walk list 8:NE");
        row("Open Backpack", "builder Open list 12:Backpack");
        row("Close status", "builder Close list 12:Status");
        row("Minimize Mail", "builder Minimize list 12:Mail");
        row("maximize PARTYCHAT", "builder Maximize list 12:PartyChat");
        row("UseSkill Animal Lore", "builder UseSkill list 23:Animal Lore");
        row("useskill ANIMAL lore", "builder UseSkill list 23:Animal Lore");
        row("Arm/Disarm RightHand", "builder Arm/Disarm list 2:RightHand");
        row("arm/disarm lefthand", "builder Arm/Disarm list 2:LeftHand");
        // List commands that the builder cannot show as they are.
        customRow("Walk");
        customRow("Open");
        customRow("Arm/Disarm");
        customRow("UseSkill");
        customRow("Walk ");
        customRow("Walk Up");
        customRow("Walk N now");
        customRow("Walk NE ");
        customRow("UseSkill Fishing");
        // Commands without an argument.
        row("Bow", "builder Bow hidden");
        row("War/Peace", "builder War/Peace hidden");
        row("lasttarget", "builder LastTarget hidden");
        customRow("Bow extra");
        customRow("LastTarget 5");
        customRow("Bow ");
        // Lines that no catalogue command makes.
        customRow("Emote2 x");
        customRow("Custom x");
        customRow("Custom");
        customRow(" Bow");
        customRow("Say\thi");
        QTest::newRow("empty") << QString() << QStringList() << custom("");
        // Spells, whatever the spell book listed and highlighted before.
        const auto spell = [](const char* name, const char* line, const QStringList& book, const char* opened) {
            QTest::newRow(name) << QString(line) << book << QString(opened);
        };
        spell("spell, circle 1 listed as at start", "CastSpell Heal", {}, "spell book Heal");
        spell("spell, circle 1 listed, another entry highlighted", "CastSpell Heal", {"row:Weaken"},
              "spell book Heal");
        spell("spell, its circle listed after another", "CastSpell Fireball", {"radio:3", "row:Bless"},
              "spell book Fireball");
        spell("spell, another circle listed", "CastSpell Heal", {"radio:5", "row:Paralyze"}, "spell book Heal");
        spell("spell, all circles listed", "CastSpell Earthquake", {"radio:9", "row:Heal"}, "spell book Earthquake");
        spell("spell, circle 8 listed, its first entry highlighted", "CastSpell Earthquake", {"radio:8"},
              "spell book Earthquake");
        spell("spell with a blank in its name", "CastSpell Magic Arrow", {"row:Magic Arrow", "row:Clumsy"},
              "spell book Magic Arrow");
        spell("spell keyword in other case", "castspell Heal", {"row:Weaken"}, "spell book Heal");
        // The spell name must match in case: "heal" is no spell, so the custom-command dialog
        // opens.
        spell("spell name in other case", "CastSpell heal", {}, "custom 'CastSpell heal'");
        spell("no spell", "CastSpell Fly", {}, "custom 'CastSpell Fly'");
        spell("spell keyword alone", "CastSpell", {}, "custom 'CastSpell'");
        spell("spell keyword and a blank", "CastSpell ", {}, "custom 'CastSpell '");
        spell("spell and a trailing blank", "CastSpell Heal ", {}, "custom 'CastSpell Heal '");
    }
    void editAndOkWithoutAChangeKeepsTheLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, book);
        QFETCH(QString, opened);
        // The spell book is left as the row's steps leave it, and the custom-command dialog holds
        // "last use". What the edit shows must therefore come from the line, not from an earlier
        // showing.
        leaveSpellBook(book);
        customCommandDialog()->commandEdit->setText("last use");
        const std::string bytes = TextCodec::toBytes(line);
        macroTable()[1] = macro("A", false, false, false, {"", "Salute"});
        macroTable()[1].commands[0] = bytes;
        showFor(1);
        // editAndConfirm presses OK, or Add, at once. The line must then come back unchanged, in
        // the list and, after the macro's OK, in the record byte for byte.
        QCOMPARE(editAndConfirm({}), opened);
        QCOMPARE(listedLines(dialog->commandList), QStringList({line, "Salute"}));
        click(dialog->okButton);
        QCOMPARE(dialog->result(), ModalResult::Ok);
        QCOMPARE(QByteArray::fromStdString(macroTable()[1].commands[0]), QByteArray::fromStdString(bytes));
    }

    // The user's change is written, in the spelling of the window that made it; a line typed whole
    // in the custom-command dialog is written as typed, letter case included.
    void editWithAChangeWritesTheNewLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("written");
        // argkey:Up from NE gives N, written in the builder's spelling "Walk N". Up and then Down
        // returns to NE, which is no change, so the line is written as it was read: "walk ne".
        QTest::newRow("another direction") << "walk ne" << QStringList{"argkey:Up"} << "Walk N";
        QTest::newRow("another direction and back") << "walk ne" << QStringList{"argkey:Up", "argkey:Down"}
                                                    << "walk ne";
        QTest::newRow("other text") << "say hi" << QStringList{"argtype:hi there"} << "Say hi there";
        // Typing the same text again counts as no change, so the original spelling "say hi" is
        // kept.
        QTest::newRow("the same text typed again") << "say hi" << QStringList{"argtype:hi"} << "say hi";
        QTest::newRow("text in other case") << "Say hi" << QStringList{"argtype:Hi"} << "Say Hi";
        QTest::newRow("a command without an argument, typed") << "Bow extra" << QStringList{"customtype:Bow"}
                                                                << "Bow";
        QTest::newRow("a text command, completed") << "Say" << QStringList{"customtype:Say hello"} << "Say hello";
        QTest::newRow("an unknown direction, corrected") << "Walk Up" << QStringList{"customtype:Walk N"}
                                                         << "Walk N";
        QTest::newRow("a line typed whole in the builder's custom command")
            << "walk ne" << QStringList{"custom:Walk NE"} << "Walk NE";
        QTest::newRow("another spell") << "CastSpell Heal" << QStringList{"row:Weaken"} << "CastSpell Weaken";
        QTest::newRow("a spell of another circle") << "CastSpell Heal" << QStringList{"radio:2", "row:Cure"}
                                                   << "CastSpell Cure";
        QTest::newRow("another spell, keyword in other case") << "castspell Heal" << QStringList{"row:Weaken"}
                                                              << "CastSpell Weaken";
        // Going to circle 2, back to circle 1 and picking Heal again is no change, so "castspell
        // Heal" keeps its lower-case keyword.
        QTest::newRow("the same spell, keyword in other case")
            << "castspell Heal" << QStringList{"radio:2", "radio:1", "row:Heal"} << "castspell Heal";
        QTest::newRow("no spell, corrected") << "CastSpell Fly" << QStringList{"customtype:CastSpell Heal"}
                                             << "CastSpell Heal";
    }
    void editWithAChangeWritesTheNewLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, actions);
        QFETCH(QString, written);
        macroTable()[1] = macro("A", false, false, false, {});
        macroTable()[1].commands[0] = TextCodec::toBytes(line);
        showFor(1);
        editAndConfirm(actions);
        QCOMPARE(listedLines(dialog->commandList), QStringList{written});
        click(dialog->okButton);
        QCOMPARE(QString::fromStdString(macroTable()[1].commands[0]), written);
    }

    // An edit that receives a line too long to edit there (a command line from the file in the
    // builder's text field or the custom-command dialog, the client folder from HLVN.ini in the
    // preferences) shows its start read-only beside a note, and OK gives the line back whole: only
    // the user's replacement, never the start shown, reaches the macro file or HLVN.ini. A line that
    // fits is the user's to change as before.
    void anEditKeepsALineTooLongToEditWhole_data()
    {
        QTest::addColumn<QString>("edit");   // "builder", "custom" or "preferences"
        QTest::addColumn<int>("length");     // of the text that the edit receives
        QTest::addColumn<QString>("action"); // "": OK at once; "type": "y" typed at the end; "replace"
        QTest::addColumn<bool>("held");      // the edit shows the start, read-only, with the note
        QTest::addColumn<QString>("saved");  // "": the text received; "+y": it and "y"; else this
        // The limit as a length: a row at the limit is edited freely, and a row one past it is
        // held.
        const int limit = static_cast<int>(TextCodec::EditableLineLimit);
        for (const char* edit : {"builder", "custom", "preferences"}) {
            QTest::addRow("%s, a line that fits", edit) << edit << 40 << "" << false << "";
            QTest::addRow("%s, a line that fits, typed", edit) << edit << 40 << "type" << false << "+y";
            QTest::addRow("%s, the longest line it holds", edit) << edit << limit << "" << false << "";
            QTest::addRow("%s, one more, untouched", edit) << edit << limit + 1 << "" << true << "";
            // Typing into a held edit changes nothing, because the edit is read-only, so the line
            // received is what gets saved.
            QTest::addRow("%s, one more, typed", edit) << edit << limit + 1 << "type" << true << "";
        }
        // Each replace row makes a new text that is saved instead of the long one: four Downs in
        // the builder's command box, Cancel in the custom dialog followed by Up in the builder, or
        // the preferences' Detect button.
        QTest::newRow("builder, one more, another command") << "builder" << limit + 1 << "replace" << true
                                                            << "Walk SE";
        QTest::newRow("custom, one more, another command") << "custom" << limit + 1 << "replace" << true
                                                           << "WresStun";
        QTest::newRow("preferences, one more, Detect") << "preferences" << limit + 1 << "replace" << true
                                                       << "Detect Error! Please Report!";
    }
    void anEditKeepsALineTooLongToEditWhole()
    {
        QFETCH(QString, edit);
        QFETCH(int, length);
        QFETCH(QString, action);
        QFETCH(bool, held);
        QFETCH(QString, saved);
        // "Say " makes the builder's line a text command. "Emote2 " has no catalogue keyword, so
        // the custom-command dialog opens. "/" starts the client folder path.
        const QString prefix = edit == "builder" ? "Say " : "";
        const QString head = edit == "custom" ? "Emote2 " : edit == "preferences" ? "/" : "";
        // The text is exactly length characters long. For custom with length 40, "Emote2 " is 7
        // characters, and 32 x's plus the final 0xE4 character make 40.
        const QString text = head + QString(length - head.size() - 1, QLatin1Char('x')) + QChar(0xE4);
        // For "" the expected text is the one received, with its prefix; for "+y" it is that text
        // plus the y typed. Any other saved value is the replacement itself.
        const QString expected = saved.isEmpty() ? prefix + text : saved == "+y" ? prefix + text + "y" : saved;

        // Both start at the opposite of the expected values, so a test whose window never opens
        // fails the comparisons below.
        bool readOnly = !held;
        bool noted = !held;
        QString shown;
        // Records how the edit looks as the window opens. For "type" it then moves the cursor to
        // the end without selecting and types "y".
        const auto act = [&](QWidget* window, QLineEdit* lineEdit) {
            readOnly = lineEdit->isReadOnly();
            auto* note = window->findChild<QLabel*>("longLineNote");
            noted = note && note->isVisible();
            shown = lineEdit->text();
            if (action == "type") {
                lineEdit->end(false);
                QTest::keyClicks(lineEdit, "y");
            }
        };
        std::string file;
        if (edit == "preferences") {
            PreferencesDialog* preferences = mainWindow()->preferencesDialog();
            // The client folder that is too long to edit is put in place before the preferences
            // open.
            mainWindow()->clientFolder = FileName::toPath(text);
            answerNextModal([&](QWidget* window) {
                act(window, preferences->pathEdit);
                if (action == "replace") {
                    const WineEnvironment noPrefix{QByteArray(), QByteArray()};
                    click(preferences->detectButton);
                }
                click(preferences->okButton);
            });
            mainWindow()->preferencesAction->trigger();
            // The settings are written, then HLVN.ini is read back; it must hold the UOPath line
            // with the expected path between CR LF pairs.
            mainWindow()->saveSettings();
            file = readTestFile(FileName::toPath(settingsFilePath()));
            QVERIFY(file.find("\r\nUOPath=" + FileName::toPath(expected) + "\r\n") != std::string::npos);
        } else {
            macroTable()[1] = macro("A", false, false, false, {});
            macroTable()[1].commands[0] = TextCodec::toBytes(prefix + text);
            macroTable().macroCount = 1;
            showFor(1);
            answerNextModal([&](QWidget* window) {
                // The window that opens tells which edit is under test: the builder for a "Say "
                // line, the custom-command dialog otherwise.
                const bool builder = window == commandBuilder();
                act(window, builder ? commandBuilder()->argumentBox->lineEdit() : customCommandDialog()->commandEdit);
                if (action == "replace" && builder) {
                    for (int i = 0; i < 4; ++i)
                        QTest::keyClick(commandBuilder()->commandBox, Qt::Key_Down);
                } else if (action == "replace") {
                    // Cancel there opens the builder on "Custom"; another command replaces the line.
                    answerNextModal([](QWidget*) {
                        QTest::keyClick(commandBuilder()->commandBox, Qt::Key_Up);
                        click(commandBuilder()->okButton);
                    });
                    // Returns right after Cancel: the builder answered above replaces the line, so
                    // no OK is clicked here.
                    click(customCommandDialog()->cancelButton);
                    return;
                }
                click(builder ? commandBuilder()->okButton : customCommandDialog()->okButton);
            });
            run({"row:0", "edit"});
            // The dialog's OK writes the record, and the macro file text must hold the whole
            // expected line between the header and the separator.
            click(dialog->okButton);
            QCOMPARE(dialog->result(), ModalResult::Ok);
            file = macroTable().macroFileText();
            QCOMPARE(QByteArray::fromStdString(file),
                     QByteArray::fromStdString("A 0 0 0\r\n" + TextCodec::toBytes(expected) + "\r\n########\r\n"));
        }
        QCOMPARE(readOnly, held);
        QCOMPARE(noted, held);
        // A held edit shows the shortened form that toShownText makes; an editable one shows the
        // whole text.
        QCOMPARE(shown, held ? TextCodec::toShownText(text) : text);
        // The cut mark, in the code page and in UTF-8.
        QVERIFY(file.find('\x85') == std::string::npos);
        QVERIFY(file.find("\xE2\x80\xA6") == std::string::npos);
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
        // Custom OK keeps the line, and typing changes it. Cancel in the custom dialog opens the
        // builder on the whole line, and the builder's OK there opens the custom dialog again.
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
        macroTable()[1] = macro("A", false, false, false, {"Emote2 x"});
        showFor(1);
        QStringList seen;
        // Arms the whole chain of answers before Edit opens the first window.
        answerInTurn(answers, &seen);
        run({"row:0", "edit"});
        QCOMPARE(seen, opened);
        QCOMPARE(listedLines(dialog->commandList), QStringList{line});
    }

    void cancelDropsEveryChange()
    {
        macroTable()[1] = macro("A", false, false, false, {"Bow", "Salute"});
        macroTable().macroCount = 1;
        const MacroTable before = macroTable();
        answerNextModal([&](QWidget*) {
            // Delete, Down and the key B all act inside the dialog, so Cancel must drop all of
            // them.
            run({"row:0", "delete", "row:0", "down"});
            QTest::keyClick(dialog->keyBox, Qt::Key_B);
            click(dialog->cancelButton);
        });
        QCOMPARE(changeMacro("A"), ModalResult::Cancel);
        QCOMPARE(macroTable()[1], before[1]);
        QVERIFY(!macroTable().modified);

        answerNextModal([&](QWidget* window) {
            // Escape in the list does not end the dialog; close(), acting as the close box, ends
            // it with Cancel.
            QTest::keyClick(dialog->commandList, Qt::Key_Escape);
            QVERIFY(window->isVisible());
            window->close();
        });
        QCOMPARE(changeMacro("A"), ModalResult::Cancel);
        QCOMPARE(macroTable()[1], before[1]);
    }

    // Record 400 is the last: the main window refuses a new macro, and so does the dialog's OK.
    void fullTable()
    {
        // With MaxMacros counted, insertMacro shows only the table-full message and returns 0.
        macroTable().macroCount = MaxMacros;
        const QString full = TextCodec::toText(TableFullMessage);
        QCOMPARE(modalsDuring([] { QCOMPARE(insertMacro(), 0); }), QStringList{full});
        QVERIFY(!macroTable().modified);

        // A dialog already showing for a new macro also refuses OK while the table is full; it
        // shows the same message and stays open.
        showFor(0);
        answerNextModal([](QWidget*) { click(commandBuilder()->okButton); });
        run({"insert"});
        dialog->keyBox->keyName = "A";
        QCOMPARE(modalsDuring([&] { click(dialog->okButton); }), QStringList{full});
        QVERIFY(dialog->isVisible());
        QCOMPARE(macroTable().macroCount, MaxMacros);
    }

private:
    // Leaves the spell book as a showing that ends with Cancel leaves it, after `steps`: "radio:N"
    // clicks a circle button, "row:Name" a spell.
    static void leaveSpellBook(const QStringList& steps)
    {
        // An empty list leaves the spell book untouched, with no showing at all.
        if (steps.isEmpty())
            return;
        answerNextModal([steps](QWidget*) {
            for (const QString& step : steps)
                spellBookStep(step);
            click(spellBook()->cancelButton);
        });
        // The showing runs modally and Cancel ends it; the state it leaves is what the next
        // showing starts from, as the spell rows rely on.
        QCOMPARE(spellBook()->exec(), ModalResult::Cancel);
    }

    static void spellBookStep(const QString& step)
    {
        const QString argument = step.section(':', 1);
        if (step.startsWith("radio:")) {
            // Circle N is button N - 1, so "radio:3" clicks circleButtons[2].
            click(spellBook()->circleButtons[static_cast<std::size_t>(argument.toInt() - 1)]);
        } else {
            const auto items = spellBook()->spellList->findItems(argument, Qt::MatchExactly);
            // The name must match exactly one entry of the list shown at that moment.
            QCOMPARE(items.size(), 1);
            clickRow(spellBook()->spellList, spellBook()->spellList->row(items.first()));
        }
    }

    // What a window shows as it opens: the builder its command and argument box, the spell book its
    // highlighted entry, the custom-command dialog its line.
    static QString shownOnOpening(QWidget* window)
    {
        // Unlike describeOpening, this names the builder by the command shown in its box rather
        // than by its index.
        if (window == commandBuilder())
            return "builder " + commandBuilder()->commandBox->currentText() + " " + boxState(commandBuilder());
        if (window == spellBook()) {
            const auto highlighted = spellBook()->spellList->selectedItems();
            return "spell book " + (highlighted.isEmpty() ? QString("nothing") : highlighted.first()->text());
        }
        if (window == customCommandDialog())
            return "custom '" + customCommandDialog()->commandEdit->text() + "'";
        return describe(window);
    }

    // Edits line 0 and answers the window that opens: the user's `actions` in it, then its OK (Add
    // in the spell book). "argkey:Down" presses a key in the builder's argument box, "argtype:text"
    // and "customtype:text" replace the text of the builder's text field or of the custom-command
    // dialog, "custom:text" chooses "Custom" in the builder and types that line, "radio:N" and
    // "row:Name" act in the spell book. Returns what the window showed as it opened.
    QString editAndConfirm(const QStringList& actions)
    {
        QString opened;
        answerNextModal([&](QWidget* window) {
            // Read before the actions run, so it tells what the window opened with.
            opened = shownOnOpening(window);
            for (const QString& action : actions) {
                const QString argument = action.section(':', 1);
                if (action.startsWith("argkey:")) {
                    QTest::keyClick(commandBuilder()->argumentBox, argument == "Up" ? Qt::Key_Up : Qt::Key_Down);
                } else if (action.startsWith("argtype:")) {
                    commandBuilder()->argumentBox->lineEdit()->clear();
                    QTest::keyClicks(commandBuilder()->argumentBox->lineEdit(), argument);
                } else if (action.startsWith("customtype:")) {
                    customCommandDialog()->commandEdit->clear();
                    QTest::keyClicks(customCommandDialog()->commandEdit, argument);
                } else if (action.startsWith("custom:")) {
                    answerNextModal([argument](QWidget*) {
                        customCommandDialog()->commandEdit->clear();
                        QTest::keyClicks(customCommandDialog()->commandEdit, argument);
                        click(customCommandDialog()->okButton);
                    });
                    // End in the builder's command box picks the last entry, "Custom", which opens
                    // the custom-command dialog; the answer armed just above types the line into
                    // it.
                    QTest::keyClick(commandBuilder()->commandBox, Qt::Key_End);
                } else {
                    spellBookStep(action);
                }
            }
            // An action may already have ended the window, and then no OK is clicked.
            if (!window->isVisible())
                return;
            if (window == commandBuilder())
                click(commandBuilder()->okButton);
            else if (window == spellBook())
                click(spellBook()->addButton);
            else if (window == customCommandDialog())
                click(customCommandDialog()->okButton);
        });
        run({"row:0", "edit"});
        return opened;
    }

    // Picks "Cure" in circle 2 of the spell book and adds it.
    static void run2Circle()
    {
        // circleButtons[1] is circle 2, and row 2 of its list is taken as Cure.
        click(spellBook()->circleButtons[1]);
        clickRow(spellBook()->spellList, 2);
        click(spellBook()->addButton);
    }

    // Answers the modal windows that open one after another: "custom ok", "custom cancel",
    // "custom type:<text>" (types the text, then OK), "builder ok", "builder cancel". Lists each
    // window as it opens; a window other than the one expected is cancelled.
    static void answerInTurn(QStringList answers, QStringList* opened)
    {
        if (answers.isEmpty())
            return;
        // The remaining answers are captured by value, so each answer arms the next one with its
        // own shorter copy.
        const QString answer = answers.takeFirst();
        answerNextModal([answer, answers, opened](QWidget* window) {
            // The next window opens from within this answer's click.
            answerInTurn(answers, opened);
            *opened << describeOpening(window);
            const bool custom = answer.startsWith("custom");
            // A window other than the one the answer names is rejected. A wrong opening order thus
            // shows up in the list, and that window is ended.
            if (window != (custom ? static_cast<QWidget*>(customCommandDialog()) : commandBuilder())) {
                qobject_cast<QDialog*>(window)->reject();
                return;
            }
            if (answer.startsWith("custom type:")) {
                customCommandDialog()->commandEdit->clear();
                QTest::keyClicks(customCommandDialog()->commandEdit, answer.section(':', 1));
            }
            if (custom)
                click(answer == "custom cancel" ? customCommandDialog()->cancelButton : customCommandDialog()->okButton);
            else
                click(answer == "builder cancel" ? commandBuilder()->cancelButton : commandBuilder()->okButton);
        });
    }
};

QTEST_MAIN(TestMacroDialog)
#include "tst_macrodialog.moc"
