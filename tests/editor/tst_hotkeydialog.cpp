// The key-combination dialog: OK's hotkey test, Cancel and the close box, focus and kept state.

#include "components/HotTrackButton.h"
#include "components/KeyCaptureBox.h"
#include "editor/MainWindow.h"
#include "editor/HotkeyDialog.h"
#include "platform/ModalResult.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <memory>

// One main window serves every test function, and its hotkey dialog is fetched from it each time.
// What one test leaves in the dialog, such as the key name, a tick or the title, stays for the
// next test unless that test sets it again.
class TestHotkeyDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName("Halvorn Wizard");
        // Called on the class before the next line builds the window, so the setting is in place
        // when the window is constructed.
        MainWindow::setSplashAutoStart(false);
        window = std::make_unique<MainWindow>();
    }

    void cleanupTestCase() { window.reset(); }

    // Runs before each test function and before each data row: the table is emptied and refilled,
    // so a test cannot leave changed records behind. Records 1 and 2 hold the key and ticks that
    // the refused rows below repeat.
    void init()
    {
        MacroTable& table = window->macros;
        table.clearMacros();
        putMacro(table, 1, "A", true, false, false);
        putMacro(table, 2, "Num 3", false, true, true);
        putMacro(table, 3, "F1", false, false, false);
        table[3].key.clear(); // deleted: its hotkey is free again
    }

    // A row is refused only when its key and all three ticks equal those of a record that still
    // has a key. "a" with Ctrl passes against record 1's "A" because letter case counts. "F1"
    // passes because record 3's key was cleared.
    void okTestsTheHotkey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same key and ticks") << "A" << true << false << false << true;
        QTest::newRow("two-word key, same ticks") << "Num 3" << false << true << true << true;
        QTest::newRow("same key, other ticks") << "A" << false << false << false << false;
        QTest::newRow("letter case counts") << "a" << true << false << false << false;
        QTest::newRow("a deleted macro's hotkey") << "F1" << false << false << false << false;
        QTest::newRow("a new key") << "Z" << true << true << true << false;
    }

    void okTestsTheHotkey()
    {
        QFETCH(QString, key);
        QFETCH(bool, ctrl);
        QFETCH(bool, alt);
        QFETCH(bool, shift);
        QFETCH(bool, refused);
        HotkeyDialog& dialog = *window->hotkeyDialog();
        dialog.keyBox->keyName = key;
        dialog.ctrlCheck->setChecked(ctrl);
        dialog.altCheck->setChecked(alt);
        dialog.shiftCheck->setChecked(shift);

        MessageBoxSeen seen;
        bool openAfterOk = false;
        // The answer runs once the next modal loop has started, so the clicks happen inside
        // dialog.exec() below. The message-box answer is armed inside it, just before OK, to catch
        // the warning that a refused hotkey raises.
        answerNextModal([&](QWidget*) {
            answerNextMessageBox(&seen);
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
            // OK closes the dialog only when the hotkey is free. A refused one leaves the dialog
            // open, and Cancel then ends exec, which is why those rows expect Cancel as the
            // result.
            openAfterOk = dialog.isVisible();
            if (openAfterOk)
                QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        });
        const int result = dialog.exec();
        QCOMPARE(openAfterOk, refused);
        QCOMPARE(result, refused ? ModalResult::Cancel : ModalResult::Ok);
        QCOMPARE(seen.shown, refused);
        if (refused) {
            QCOMPARE(seen.text, QString("This combination is already in use!"));
            QCOMPARE(seen.caption, QString("Halvorn Wizard"));
            QVERIFY(!seen.hasIcon);
        }
    }

    // With no key the dialog waits: a record without a key would be counted but never shown or saved.
    void okWithoutAKeyKeepsTheDialogOpen()
    {
        HotkeyDialog& dialog = *window->hotkeyDialog();
        dialog.keyBox->keyName.clear();
        bool openAfterOk = false;
        answerNextModal([&](QWidget*) {
            // With no key, OK neither closes the dialog nor shows a warning; close() then acts as
            // the close box and ends exec with Cancel.
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
            openAfterOk = dialog.isVisible();
            dialog.close();
        });
        QCOMPARE(dialog.exec(), ModalResult::Cancel);
        QVERIFY(openAfterOk);
    }

    void escapeAndEnterEndNothing()
    {
        HotkeyDialog& dialog = *window->hotkeyDialog();
        dialog.keyBox->keyName = "Q";
        bool openAfterKeys = false;
        answerNextModal([&](QWidget*) {
            // Neither key ends the modal loop, and the name "Q" set before is found empty
            // afterwards. Cancel is therefore needed to end exec.
            QTest::keyClick(dialog.keyBox, Qt::Key_Escape);
            QTest::keyClick(dialog.keyBox, Qt::Key_Return);
            openAfterKeys = dialog.isVisible();
            QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), ModalResult::Cancel);
        QVERIFY(openAfterKeys);
        QCOMPARE(dialog.keyBox->keyName, QString());
    }

    void eachShowingFocusesTheKeyBoxAndKeepsTheLastInput()
    {
        HotkeyDialog& dialog = *window->hotkeyDialog();
        dialog.setWindowTitle("Copy Macro");
        dialog.keyBox->keyName = "B";
        dialog.altCheck->setChecked(true);
        answerNextModal([&](QWidget*) {
            // The focus is left on the Shift box when OK is clicked, yet the second showing must
            // still start with the key box focused.
            dialog.shiftCheck->setFocus();
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), ModalResult::Ok);

        QWidget* focused = nullptr;
        answerNextModal([&](QWidget*) {
            focused = QApplication::focusWidget();
            QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        });
        // The second exec starts without a reset: the key, the Alt tick and the title set before
        // the first showing are all still there.
        QCOMPARE(dialog.exec(), ModalResult::Cancel);
        QCOMPARE(focused, dialog.keyBox);
        QCOMPARE(dialog.keyBox->keyName, QString("B"));
        QVERIFY(dialog.altCheck->isChecked());
        QCOMPARE(dialog.windowTitle(), QString("Copy Macro"));
    }
};

QTEST_MAIN(TestHotkeyDialog)
#include "tst_hotkeydialog.moc"
