// The key-combination dialog: OK's hotkey test, Cancel and the close box, focus and kept state.

#include "components/HotTrackButton.h"
#include "components/KeyExaminer.h"
#include "editor/MAin.h"
#include "editor/instemp.h"
#include "platform/ModalResult.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

class TestInstemp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName("Halvorn Wizard");
        HalvornWizardMain = new THalvornWizardMain;
        HLVNinstemp = new THLVNinstemp;
    }

    void cleanupTestCase()
    {
        delete HLVNinstemp;
        delete HalvornWizardMain;
    }

    void init()
    {
        MacroTable& table = HalvornWizardMain->FMacros;
        table.ClearMacros();
        PutMacro(table, 1, "A", true, false, false);
        PutMacro(table, 2, "Num 3", false, true, true);
        PutMacro(table, 3, "F1", false, false, false);
        table[3].Key.clear(); // deleted: its hotkey is free again
    }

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
        THLVNinstemp& dialog = *HLVNinstemp;
        dialog.KeyExaminer1->KeyName = key;
        dialog.CheckBox1->setChecked(ctrl);
        dialog.CheckBox2->setChecked(alt);
        dialog.CheckBox3->setChecked(shift);

        MessageBoxSeen seen;
        bool openAfterOk = false;
        AnswerNextModal([&](QWidget*) {
            AnswerNextMessageBox(&seen);
            QTest::mouseClick(dialog.HotTrackButton1, Qt::LeftButton);
            openAfterOk = dialog.isVisible();
            if (openAfterOk)
                QTest::mouseClick(dialog.HotTrackButton2, Qt::LeftButton);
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
        THLVNinstemp& dialog = *HLVNinstemp;
        dialog.KeyExaminer1->KeyName.clear();
        bool openAfterOk = false;
        AnswerNextModal([&](QWidget*) {
            QTest::mouseClick(dialog.HotTrackButton1, Qt::LeftButton);
            openAfterOk = dialog.isVisible();
            dialog.close();
        });
        QCOMPARE(dialog.exec(), ModalResult::Cancel);
        QVERIFY(openAfterOk);
    }

    void escapeAndEnterEndNothing()
    {
        THLVNinstemp& dialog = *HLVNinstemp;
        dialog.KeyExaminer1->KeyName = "Q";
        bool openAfterKeys = false;
        AnswerNextModal([&](QWidget*) {
            QTest::keyClick(dialog.KeyExaminer1, Qt::Key_Escape);
            QTest::keyClick(dialog.KeyExaminer1, Qt::Key_Return);
            openAfterKeys = dialog.isVisible();
            QTest::mouseClick(dialog.HotTrackButton2, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), ModalResult::Cancel);
        QVERIFY(openAfterKeys);
        QCOMPARE(dialog.KeyExaminer1->KeyName, QString());
    }

    void eachShowingFocusesTheKeyBoxAndKeepsTheLastInput()
    {
        THLVNinstemp& dialog = *HLVNinstemp;
        dialog.setWindowTitle("Copy Macro");
        dialog.KeyExaminer1->KeyName = "B";
        dialog.CheckBox2->setChecked(true);
        AnswerNextModal([&](QWidget*) {
            dialog.CheckBox3->setFocus();
            QTest::mouseClick(dialog.HotTrackButton1, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), ModalResult::Ok);

        QWidget* focused = nullptr;
        AnswerNextModal([&](QWidget*) {
            focused = QApplication::focusWidget();
            QTest::mouseClick(dialog.HotTrackButton2, Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), ModalResult::Cancel);
        QCOMPARE(focused, dialog.KeyExaminer1);
        QCOMPARE(dialog.KeyExaminer1->KeyName, QString("B"));
        QVERIFY(dialog.CheckBox2->isChecked());
        QCOMPARE(dialog.windowTitle(), QString("Copy Macro"));
    }
};

QTEST_MAIN(TestInstemp)
#include "tst_instemp.moc"
