// Insert Macro and Change Macro from the main window's list popup, through the macro dialog.

#include "MainWindowTestKit.h"

#include "components/KeyExaminer.h"
#include "editor/acommand.h"
#include "editor/castspell.h"
#include "editor/customcommand.h"
#include "editor/sMakro.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

// A main window with the macro dialogs, listing "STRG A", "Alt Shift Num 3" and, deleted, "B".
struct MacroKit : MainWindowKit {
    MacroKit()
    {
        HLVNCastSpell = new THLVNCastSpell(window.get());
        HLVNShowMakro = new THLVNShowMakro(window.get());
        HLVNAddCommand = new THLVNAddCommand(window.get());
        HLVNCustomCommand = new THLVNCustomCommand(window.get());
        MacroTable& table = window->FMacros;
        PutMacro(table, 1, "A", true, false, false, {"Say a"});
        PutMacro(table, 2, "B", false, false, false, {"Say b"});
        PutMacro(table, 3, "Num 3", false, true, true, {"War/Peace", "Bow"});
        table[2].Key.clear();
        window->show();
        window->RefreshMacroList();
    }
    ~MacroKit() override
    {
        HLVNCastSpell = nullptr;
        HLVNShowMakro = nullptr;
        HLVNAddCommand = nullptr;
        HLVNCustomCommand = nullptr;
    }

};

} // namespace

class TestMainMacros : public QObject {
    Q_OBJECT

private slots:
    void insertMacroWritesTheRecordAfterTheCountedOnes()
    {
        MacroKit kit;
        THalvornWizardMain& w = *kit.window;
        QString caption;
        AnswerNextModal([&](QWidget*) {
            caption = HLVNShowMakro->windowTitle();
            HLVNShowMakro->KeyExaminer1->KeyName = "Q";
            HLVNShowMakro->CheckBox1->setChecked(true);
            HLVNShowMakro->ListBox1->addItems({"Say one", "Bow"});
            QTest::mouseClick(HLVNShowMakro->HotTrackButton3, Qt::LeftButton);
        });
        w.InsertMakro1->trigger();
        QCOMPARE(caption, QString("Halvorn Wizard - Create Makro"));
        QCOMPARE(w.FMacros.FMacroCount, 4);
        QCOMPARE(w.FMacros[4].Caption, std::string("STRG Q"));
        QCOMPARE(w.FMacros[4].Commands[1], std::string("Bow"));
        QVERIFY(w.FMacros.FModified);
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG A", "Alt Shift Num 3", "STRG Q"}));
    }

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
        THalvornWizardMain& w = *kit.window;
        kit.Select("STRG A");
        AnswerNextModal([](QWidget*) {
            HLVNShowMakro->KeyExaminer1->KeyName = "Z";
            QTest::mouseClick(HLVNShowMakro->HotTrackButton4, Qt::LeftButton);
        });
        (change ? w.ChangeMakro1 : w.InsertMakro1)->trigger();
        QCOMPARE(w.FMacros.FMacroCount, 3);
        QVERIFY(!w.FMacros.FModified);
        QCOMPARE(w.FMacros[1].Key, std::string("A"));
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG A", "Alt Shift Num 3"}));
    }

    void changeMacroRewritesTheSelectedRecord()
    {
        MacroKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("Alt Shift Num 3");
        QStringList linesShown;
        AnswerNextModal([&](QWidget*) {
            for (int i = 0; i < HLVNShowMakro->ListBox1->count(); ++i)
                linesShown << HLVNShowMakro->ListBox1->item(i)->text();
            HLVNShowMakro->CheckBox3->setChecked(false);
            QTest::mouseClick(HLVNShowMakro->HotTrackButton3, Qt::LeftButton);
        });
        w.ChangeMakro1->trigger();
        QCOMPARE(linesShown, (QStringList{"War/Peace", "Bow"}));
        QCOMPARE(w.FMacros.FMacroCount, 3);
        QCOMPARE(w.FMacros[3].Caption, std::string("Alt Num 3"));
        QVERIFY(w.FMacros.FModified);
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG A", "Alt Num 3"}));
    }

    void changeOfARowTheTableLostShowsTheIndexViolation()
    {
        MacroKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("STRG A");
        w.FMacros[1].Key.clear();
        MessageBoxSeen seen;
        AnswerNextMessageBox(&seen);
        w.ChangeMakro1->trigger();
        QCOMPARE(seen.text, QString("Changemakro Index Violation - Please Report this error!"));
        QVERIFY(!w.FMacros.FModified);
    }

    // Bytes outside ASCII in keys and command lines survive the file, the list, the dialog, its
    // Edit steps and OK unchanged when the user changes nothing.
    void untouchedBytesSurviveTheDialog()
    {
        MacroKit kit;
        THalvornWizardMain& w = *kit.window;
        const QByteArray file = QByteArray("\xe4\x81 1 0 0\r\nSay \x80\x81\x8d\x8f\x90\x9d\xa0\xff\tz\nq\r\n"
                                           "Emote2 \xb4x\r\nYell \x9f \r\nWalk \x9f\r\nCastSpell \xe9\r\n########\r\n", -1);
        const QString path = kit.ProgramFile("macros.txt");
        WriteFile(path, file);
        w.ClearMacros();
        w.LoadMacroFile(path);
        kit.Select(TextCodec::ToText("STRG \xe4\x81"));
        AnswerNextModal([&](QWidget*) {
            for (int line = 0; line < HLVNShowMakro->ListBox1->count(); ++line) {
                HLVNShowMakro->ListBox1->setCurrentRow(line);
                // The builder and the custom-command dialog are confirmed, the spell book cancelled.
                AnswerNextModal([](QWidget* opened) {
                    if (opened == HLVNAddCommand)
                        QTest::mouseClick(HLVNAddCommand->HotTrackButton1, Qt::LeftButton);
                    else if (opened == HLVNCustomCommand)
                        QTest::mouseClick(HLVNCustomCommand->HotTrackButton1, Qt::LeftButton);
                    else
                        qobject_cast<QDialog*>(opened)->reject();
                });
                QTest::mouseClick(HLVNShowMakro->HotTrackButton5, Qt::LeftButton);
            }
            QTest::mouseClick(HLVNShowMakro->HotTrackButton3, Qt::LeftButton);
        });
        w.ChangeMakro1->trigger();
        w.SaveMacroFile(path);
        QCOMPARE(ReadFile(path), file);
    }

    void insertIntoAFullTableIsRefusedBeforeTheDialog()
    {
        MacroKit kit;
        THalvornWizardMain& w = *kit.window;
        w.FMacros.FMacroCount = MaxMacros;
        MessageBoxSeen seen;
        AnswerNextMessageBox(&seen);
        w.InsertMakro1->trigger();
        QCOMPARE(seen.text, TextCodec::ToText(TableFullMessage));
        QCOMPARE(w.FMacros.FMacroCount, MaxMacros);
        QVERIFY(!w.FMacros.FModified);
    }
};

QTEST_MAIN(TestMainMacros)
#include "tst_mainmacros.moc"
