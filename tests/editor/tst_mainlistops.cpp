// The macro list's popup, Delete Macro, Copy Macro with the key-combination dialog, and the
// status bar line of the row under the mouse.

#include "MainWindowTestKit.h"

#include "components/KeyExaminer.h"
#include "editor/instemp.h"
#include "platform/TextCodec.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// A main window with three macros listed ("STRG A", "B", "Alt Shift Num 3") and its key-combination dialog.
struct ListKit : MainWindowKit {
    ListKit()
    {
        HLVNinstemp = new THLVNinstemp(window.get());
        MacroTable& table = window->FMacros;
        PutMacro(table, 1, "A", true, false, false, {"Say a", "", "Bow", "", "", "", "", "", "", "Say last"});
        PutMacro(table, 2, "B", false, false, false, {"Say b"});
        PutMacro(table, 3, "Num 3", false, true, true, {"War/Peace"});
        window->show();
        window->RefreshMacroList();
    }
    ~ListKit() override { HLVNinstemp = nullptr; }

    // Copy Macro, answering the key-combination dialog with a hotkey, then Cancel if it is refused.
    void CopyAs(const QString& key, bool ctrl, bool alt, bool shift, MessageBoxSeen* refusal = nullptr)
    {
        AnswerNextModal([=](QWidget*) {
            HLVNinstemp->KeyExaminer1->KeyName = key;
            HLVNinstemp->CheckBox1->setChecked(ctrl);
            HLVNinstemp->CheckBox2->setChecked(alt);
            HLVNinstemp->CheckBox3->setChecked(shift);
            if (refusal)
                AnswerNextMessageBox(refusal);
            QTest::mouseClick(HLVNinstemp->HotTrackButton1, Qt::LeftButton);
            if (HLVNinstemp->isVisible())
                QTest::mouseClick(HLVNinstemp->HotTrackButton2, Qt::LeftButton);
        });
        window->CopyMacro1->trigger();
    }

    void MoveMouseTo(const QPoint& point)
    {
        QWidget* viewport = window->ListView1->viewport();
        QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
};

} // namespace

class TestMainListOps : public QObject {
    Q_OBJECT

private slots:
    void popupEnablesDeleteAndChangeBySelection()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        auto enabledItems = [&] {
            w.PopupMenu1->popup(w.ListView1->mapToGlobal(QPoint(10, 10)));
            QStringList enabled;
            for (const QAction* action : w.PopupMenu1->actions())
                enabled << (action->isEnabled() ? action->objectName() : QString("-"));
            w.PopupMenu1->close();
            return enabled;
        };
        QCOMPARE(enabledItems(), (QStringList{"-", "InsertMakro1", "-", "CopyMacro1"}));
        kit.Select("B");
        QCOMPARE(enabledItems(), (QStringList{"Makrolschen1", "InsertMakro1", "ChangeMakro1", "CopyMacro1"}));
    }

    void deleteRemovesTheRowAndFreesTheHotkey()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("B");
        w.Makrolschen1->trigger();
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG A", "Alt Shift Num 3"}));
        QVERIFY(w.FMacros.FModified);
        QCOMPARE(w.FMacros.FMacroCount, 3);
        QVERIFY(w.ListView1->selectedItems().isEmpty());

        // The freed hotkey is accepted, and the copy goes after every counted record.
        kit.Select("STRG A");
        kit.CopyAs("B", false, false, false);
        QCOMPARE(w.FMacros.FMacroCount, 4);
        QCOMPARE(w.FMacros[4].Caption, std::string("B"));
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG A", "Alt Shift Num 3", "B"}));
    }

    void copyKeepsEveryCommandInItsPlace()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("STRG A");
        const TMacroRecord source = w.FMacros[1];
        kit.CopyAs("F5", false, true, false);
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG A", "B", "Alt Shift Num 3", "Alt F5"}));
        QCOMPARE(w.FMacros[4].Commands, source.Commands);
        QVERIFY(w.FMacros[1] == source);
        QVERIFY(w.FMacros.FModified);
        QCOMPARE(w.ListView1->topLevelItem(3)->text(10), QString("Say last"));
        QCOMPARE(HLVNinstemp->windowTitle(), QString("Copy Macro"));
    }

    void copyCancelledChangesNothing()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("B");
        AnswerNextModal([](QWidget*) { QTest::mouseClick(HLVNinstemp->HotTrackButton2, Qt::LeftButton); });
        w.CopyMacro1->trigger();
        QCOMPARE(w.FMacros.FMacroCount, 3);
        QVERIFY(!w.FMacros.FModified);
        QVERIFY(w.FMacros[4] == TMacroRecord{});
        QCOMPARE(RowCaptions(w.ListView1).size(), 3);
    }

    void copyToATakenHotkeyIsRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the source's own hotkey") << "B" << false << false << false << true;
        QTest::newRow("another macro's hotkey") << "Num 3" << false << true << true << true;
        QTest::newRow("same key, other ticks") << "B" << true << false << false << false;
    }

    void copyToATakenHotkeyIsRefused()
    {
        QFETCH(QString, key);
        QFETCH(bool, ctrl);
        QFETCH(bool, alt);
        QFETCH(bool, shift);
        QFETCH(bool, refused);
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("B");
        MessageBoxSeen seen;
        kit.CopyAs(key, ctrl, alt, shift, refused ? &seen : nullptr);
        QCOMPARE(seen.text, refused ? QString("This combination is already in use!") : QString());
        QCOMPARE(w.FMacros.FMacroCount, refused ? 3 : 4);
        QCOMPARE(w.FMacros.FModified, !refused);
    }

    void copyWithoutASelectionOpensNothing()
    {
        ListKit kit;
        kit.window->CopyMacro1->trigger();
        QCOMPARE(kit.window->FMacros.FMacroCount, 3);
    }

    void copyIntoAFullTableIsRefused()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        w.FMacros.FMacroCount = MaxMacros;
        kit.Select("B");
        MessageBoxSeen seen;
        AnswerNextMessageBox(&seen);
        w.CopyMacro1->trigger();
        QCOMPARE(seen.text, TextCodec::ToText(TableFullMessage));
        QCOMPARE(w.FMacros.FMacroCount, MaxMacros);
        QVERIFY(!w.FMacros.FModified);
    }

    // A row whose macro the table no longer has in use: both operations stop with their message.
    void indexViolationsChangeNothing()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        kit.Select("B");
        w.FMacros[2].Key.clear();

        MessageBoxSeen deleteSeen;
        AnswerNextMessageBox(&deleteSeen);
        w.Makrolschen1->trigger();
        QCOMPARE(deleteSeen.text, QString("Deletemakro Index Violation - Please Report this error!"));

        MessageBoxSeen copySeen;
        AnswerNextModal([&](QWidget*) {
            HLVNinstemp->KeyExaminer1->KeyName = "Z";
            AnswerNextMessageBox(&copySeen);
            QTest::mouseClick(HLVNinstemp->HotTrackButton1, Qt::LeftButton);
        });
        w.CopyMacro1->trigger();
        QCOMPARE(copySeen.text, QString("Copy Macro Index Violation - Please Report this error!"));
        QVERIFY(w.FMacros[4] == TMacroRecord{});
        QCOMPARE(w.FMacros.FMacroCount, 3);
        QVERIFY(!w.FMacros.FModified);
        QCOMPARE(RowCaptions(w.ListView1).size(), 3);
    }

    void statusBarNamesTheRowUnderTheMouse()
    {
        ListKit kit;
        THalvornWizardMain& w = *kit.window;
        const QRect first = w.ListView1->visualItemRect(w.ListView1->topLevelItem(0));
        const QRect second = w.ListView1->visualItemRect(w.ListView1->topLevelItem(1));
        kit.MoveMouseTo(first.center());
        QCOMPARE(w.SimplePanel->text(), QString("Key: STRG A"));
        QCOMPARE(w.FHoverIndex, 0);

        // Moving inside the same row does not write the text again.
        w.SimplePanel->setText("untouched");
        kit.MoveMouseTo(first.center() + QPoint(30, 0));
        QCOMPARE(w.SimplePanel->text(), QString("untouched"));

        kit.MoveMouseTo(second.center());
        QCOMPARE(w.SimplePanel->text(), QString("Key: B"));
        // Below the last row the text stays.
        kit.MoveMouseTo(QPoint(5, w.ListView1->viewport()->height() - 2));
        QCOMPARE(w.SimplePanel->text(), QString("Key: B"));
        QCOMPARE(w.FHoverIndex, 1);
    }
};

QTEST_MAIN(TestMainListOps)
#include "tst_mainlistops.moc"
