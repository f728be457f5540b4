// Insert Macro and Change Macro from the main window's list popup, through the macro dialog.

#include "MainWindowTestKit.h"

#include "components/KeyCaptureBox.h"
#include "editor/CommandBuilder.h"
#include "editor/SpellBook.h"
#include "editor/CustomCommandDialog.h"
#include "editor/MacroDialog.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

// A main window with the macro dialogs, listing "STRG A", "Alt Shift Num 3" and, deleted, "B".
struct MacroKit : MainWindowKit {
    // The cleared key of record 2 keeps it counted but not in use, so the list shows two rows
    // while macroCount stays 3 and a new record goes to slot 4.
    MacroKit()
    {
        MacroTable& table = window->macros;
        putMacro(table, 1, "A", true, false, false, {"Say a"});
        putMacro(table, 2, "B", false, false, false, {"Say b"});
        putMacro(table, 3, "Num 3", false, true, true, {"War/Peace", "Bow"});
        table[2].key.clear();
        window->show();
        // The rows are rebuilt from the table here, so they show the records put above, with
        // record 2 left out.
        window->refreshMacroList();
    }
};

} // namespace

class TestMainMacros : public QObject {
    Q_OBJECT

private slots:
    void insertMacroWritesTheRecordAfterTheCountedOnes()
    {
        MacroKit kit;
        MainWindow& w = *kit.window;
        QString caption;
        // The answer is set up before the trigger because the dialog is modal and trigger returns
        // only after the callback has closed it.
        answerNextModal([&](QWidget*) {
            caption = w.macroDialog()->windowTitle();
            // The key name is set directly instead of typing a key into the box.
            w.macroDialog()->keyBox->keyName = "Q";
            w.macroDialog()->ctrlCheck->setChecked(true);
            w.macroDialog()->commandList->addItems({"Say one", "Bow"});
            QTest::mouseClick(w.macroDialog()->okButton, Qt::LeftButton);
        });
        // The record goes to slot macroCount + 1 = 4, not into the free slot 2.
        w.insertMacroAction->trigger();
        QCOMPARE(caption, QString("Halvorn Wizard - Create Makro"));
        QCOMPARE(w.macros.macroCount, 4);
        // The caption is built from the ticked Ctrl and the key: "STRG" + " " + "Q".
        QCOMPARE(w.macros[4].caption, std::string("STRG Q"));
        QCOMPARE(w.macros[4].commands[1], std::string("Bow"));
        QVERIFY(w.macros.modified);
        // The not-in-use record 2 stays hidden from the rebuilt list.
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "Alt Shift Num 3", "STRG Q"}));
    }

    // Each row runs the same Cancel answer against one of the two actions.
    void cancelledDialogsChangeNothing_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("insert") << false;
        QTest::newRow("change") << true;
    }

    void cancelledDialogsChangeNothing()
    {
        QFETCH(bool, change);
        MacroKit kit;
        MainWindow& w = *kit.window;
        kit.select("STRG A");
        answerNextModal([&w](QWidget*) {
            // The key is changed before Cancel, so the check of record 1's key shows that Cancel
            // drops the dialog's edits.
            w.macroDialog()->keyBox->keyName = "Z";
            QTest::mouseClick(w.macroDialog()->cancelButton, Qt::LeftButton);
        });
        (change ? w.changeMacroAction : w.insertMacroAction)->trigger();
        QCOMPARE(w.macros.macroCount, 3);
        QVERIFY(!w.macros.modified);
        QCOMPARE(w.macros[1].key, std::string("A"));
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "Alt Shift Num 3"}));
    }

    // Unticking Shift changes the caption of record 3 in place from "Alt Shift Num 3" to "Alt Num
    // 3", and no record is added.
    void changeMacroRewritesTheSelectedRecord()
    {
        MacroKit kit;
        MainWindow& w = *kit.window;
        kit.select("Alt Shift Num 3");
        QStringList linesShown;
        answerNextModal([&](QWidget*) {
            // The dialog lists the record's commands in their stored order.
            for (int i = 0; i < w.macroDialog()->commandList->count(); ++i)
                linesShown << w.macroDialog()->commandList->item(i)->text();
            w.macroDialog()->shiftCheck->setChecked(false);
            QTest::mouseClick(w.macroDialog()->okButton, Qt::LeftButton);
        });
        w.changeMacroAction->trigger();
        QCOMPARE(linesShown, (QStringList{"War/Peace", "Bow"}));
        QCOMPARE(w.macros.macroCount, 3);
        QCOMPARE(w.macros[3].caption, std::string("Alt Num 3"));
        QVERIFY(w.macros.modified);
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "Alt Num 3"}));
    }

    void changeOfARowTheTableLostShowsTheIndexViolation()
    {
        MacroKit kit;
        MainWindow& w = *kit.window;
        kit.select("STRG A");
        // The key is cleared after the row was selected, so the row points at a record the table
        // no longer has in use.
        w.macros[1].key.clear();
        MessageBoxSeen seen;
        answerNextMessageBox(&seen);
        w.changeMacroAction->trigger();
        // Change stops with this message, and no macro dialog answer is needed.
        QCOMPARE(seen.text, QString("Changemakro Index Violation - Please Report this error!"));
        QVERIFY(!w.macros.modified);
    }

    // Bytes outside ASCII in keys and command lines survive the file, the list, the dialog, its
    // Edit steps and OK unchanged when the user changes nothing.
    void untouchedBytesSurviveTheDialog()
    {
        MacroKit kit;
        MainWindow& w = *kit.window;
        // Besides the high bytes, the tab, the lone "\n" inside the Say line and the trailing
        // space after Yell must also come back unchanged.
        const QByteArray file = QByteArray("\xe4\x81 1 0 0\r\nSay \x80\x81\x8d\x8f\x90\x9d\xa0\xff\tz\nq\r\n"
                                           "Emote2 \xb4x\r\nYell \x9f \r\nWalk \x9f\r\nCastSpell \xe9\r\n########\r\n", -1);
        const QString path = kit.file("macros.txt");
        writeFile(path, file);
        // The kit's three records are emptied, so only the file's record is saved back.
        w.clearMacros();
        w.loadMacroFile(path);
        // The caption is passed through TextCodec, so its bytes match the text of the row.
        kit.select(TextCodec::toText("STRG \xe4\x81"));
        answerNextModal([&](QWidget*) {
            for (int line = 0; line < w.macroDialog()->commandList->count(); ++line) {
                // Each line is made current before Edit, so Edit works on that line.
                w.macroDialog()->commandList->setCurrentRow(line);
                // The builder and the custom-command dialog are confirmed, the spell book cancelled.
                answerNextModal([&w](QWidget* opened) {
                    if (opened == w.commandBuilder())
                        QTest::mouseClick(w.commandBuilder()->okButton, Qt::LeftButton);
                    else if (opened == w.customCommandDialog())
                        QTest::mouseClick(w.customCommandDialog()->okButton, Qt::LeftButton);
                    else
                        qobject_cast<QDialog*>(opened)->reject();
                });
                QTest::mouseClick(w.macroDialog()->editButton, Qt::LeftButton);
            }
            QTest::mouseClick(w.macroDialog()->okButton, Qt::LeftButton);
        });
        w.changeMacroAction->trigger();
        w.saveMacroFile(path);
        // The whole file is compared byte for byte, line endings included.
        QCOMPARE(readFile(path), file);
    }

    void insertIntoAFullTableIsRefusedBeforeTheDialog()
    {
        MacroKit kit;
        MainWindow& w = *kit.window;
        // A count of MaxMacros is enough to make the table full; the slots themselves are not
        // filled.
        w.macros.macroCount = MaxMacros;
        MessageBoxSeen seen;
        answerNextMessageBox(&seen);
        // Only the message box has an answer, and the count and the modified flag stay as they
        // were.
        w.insertMacroAction->trigger();
        QCOMPARE(seen.text, TextCodec::toText(TableFullMessage));
        QCOMPARE(w.macros.macroCount, MaxMacros);
        QVERIFY(!w.macros.modified);
    }
};

QTEST_MAIN(TestMainMacros)
#include "tst_mainmacros.moc"
