// The macro list's popup, Delete Macro, Copy Macro with the key-combination dialog, and the
// status bar line of the row under the mouse.

#include "MainWindowTestKit.h"

#include "components/KeyCaptureBox.h"
#include "editor/HotkeyDialog.h"
#include "editor/MacroDialog.h"
#include "platform/TextCodec.h"
#include "support/KeyBoxOnScreen.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

namespace {

// A main window with three macros listed ("STRG A", "B", "Alt Shift Num 3") and its key-combination dialog.
struct ListKit : MainWindowKit {
    ListKit()
    {
        MacroTable& table = window->macros;
        putMacro(table, 1, "A", true, false, false, {"Say a", "", "Bow", "", "", "", "", "", "", "Say last"});
        putMacro(table, 2, "B", false, false, false, {"Say b"});
        putMacro(table, 3, "Num 3", false, true, true, {"War/Peace"});
        window->show();
        window->refreshMacroList();
    }

    // Copy Macro, answering the key-combination dialog with a hotkey, then Cancel if it is refused.
    void copyAs(const QString& key, bool ctrl, bool alt, bool shift, MessageBoxSeen* refusal = nullptr)
    {
        answerHotkeyDialog(window->hotkeyDialog(), key, ctrl, alt, shift, refusal);
        window->copyMacroAction->trigger();
    }

    void moveMouseTo(const QPoint& point)
    {
        QWidget* viewport = window->macroList->viewport();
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
        MainWindow& w = *kit.window;
        auto enabledItems = [&] {
            w.macroListMenu->popup(w.macroList->mapToGlobal(QPoint(10, 10)));
            QStringList enabled;
            for (const QAction* action : w.macroListMenu->actions())
                enabled << (action->isEnabled() ? action->objectName() : QString("-"));
            w.macroListMenu->close();
            return enabled;
        };
        QCOMPARE(enabledItems(), (QStringList{"-", "insertMacroAction", "-", "copyMacroAction"}));
        kit.select("B");
        QCOMPARE(enabledItems(), (QStringList{"deleteMacroAction", "insertMacroAction", "changeMacroAction", "copyMacroAction"}));
    }

    void deleteRemovesTheRowAndFreesTheHotkey()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        kit.select("B");
        w.deleteMacroAction->trigger();
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "Alt Shift Num 3"}));
        QVERIFY(w.macros.modified);
        QCOMPARE(w.macros.macroCount, 3);
        QVERIFY(w.macroList->selectedItems().isEmpty());

        // The freed hotkey is accepted, and the copy goes after every counted record.
        kit.select("STRG A");
        kit.copyAs("B", false, false, false);
        QCOMPARE(w.macros.macroCount, 4);
        QCOMPARE(w.macros[4].caption, std::string("B"));
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "Alt Shift Num 3", "B"}));
    }

    void copyKeepsEveryCommandInItsPlace()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        kit.select("STRG A");
        const MacroRecord source = w.macros[1];
        kit.copyAs("F5", false, true, false);
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "B", "Alt Shift Num 3", "Alt F5"}));
        QCOMPARE(w.macros[4].commands, source.commands);
        QVERIFY(w.macros[1] == source);
        QVERIFY(w.macros.modified);
        QCOMPARE(w.macroList->topLevelItem(3)->text(10), QString("Say last"));
        QCOMPARE(w.hotkeyDialog()->windowTitle(), QString("Copy Macro"));
    }

    // By the keyboard alone: a key in the key box, Tab to "CTRL", Left back to the box, which
    // stays grey until the next key paints it, and another key.
    void copyTakesTheKeyTypedAfterAnArrowBackToTheKeyBox()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        HotkeyDialog* dialog = w.hotkeyDialog();
        KeyCaptureBox* box = dialog->keyBox;
        auto shown = [&] { return keyBoxShown(dialog, box); };
        QStringList focusPath;
        QColor afterLeft;
        QColor afterF6;
        answerNextModal([&](QWidget*) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto press = [&](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
                focusPath << QApplication::focusWidget()->objectName();
            };
            press(Qt::Key_F5);
            press(Qt::Key_Tab);
            // The box painted again while the focus is away, as when the dialog is uncovered.
            box->update();
            (void)QTest::qWaitFor([&] { return shown() == KeyBoxGrey; }, 1000);
            press(Qt::Key_Left);
            QCoreApplication::processEvents();
            afterLeft = shown();
            press(Qt::Key_F6);
            afterF6 = shown();
            QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        });
        kit.select("B");
        w.copyMacroAction->trigger();
        QCOMPARE(focusPath, (QStringList{"keyBox", "ctrlCheck", "keyBox", "keyBox"}));
        QCOMPARE(afterLeft, KeyBoxGrey);
        QCOMPARE(afterF6, KeyBoxSilver);
        QCOMPARE(w.macros.macroCount, 4);
        QCOMPARE(w.macros[4].key, std::string("F6"));
        QVERIFY(!w.macros[4].ctrl && !w.macros[4].alt && !w.macros[4].shift);
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "B", "Alt Shift Num 3", "F6"}));
    }

    void copyCancelledChangesNothing()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        kit.select("B");
        answerNextModal([&w](QWidget*) { QTest::mouseClick(w.hotkeyDialog()->cancelButton, Qt::LeftButton); });
        w.copyMacroAction->trigger();
        QCOMPARE(w.macros.macroCount, 3);
        QVERIFY(!w.macros.modified);
        QVERIFY(w.macros[4] == MacroRecord{});
        QCOMPARE(rowCaptions(w.macroList).size(), 3);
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
        MainWindow& w = *kit.window;
        kit.select("B");
        MessageBoxSeen seen;
        kit.copyAs(key, ctrl, alt, shift, refused ? &seen : nullptr);
        QCOMPARE(seen.text, refused ? QString("This combination is already in use!") : QString());
        QCOMPARE(w.macros.macroCount, refused ? 3 : 4);
        QCOMPARE(w.macros.modified, !refused);
    }

    void copyWithoutASelectionOpensNothing()
    {
        ListKit kit;
        kit.window->copyMacroAction->trigger();
        QCOMPARE(kit.window->macros.macroCount, 3);
    }

    void copyIntoAFullTableIsRefused()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        w.macros.macroCount = MaxMacros;
        kit.select("B");
        MessageBoxSeen seen;
        answerNextMessageBox(&seen);
        w.copyMacroAction->trigger();
        QCOMPARE(seen.text, TextCodec::toText(TableFullMessage));
        QCOMPARE(w.macros.macroCount, MaxMacros);
        QVERIFY(!w.macros.modified);
    }

    // A row whose macro the table no longer has in use: both operations stop with their message.
    void indexViolationsChangeNothing()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        kit.select("B");
        w.macros[2].key.clear();

        MessageBoxSeen deleteSeen;
        answerNextMessageBox(&deleteSeen);
        w.deleteMacroAction->trigger();
        QCOMPARE(deleteSeen.text, QString("Deletemakro Index Violation - Please Report this error!"));

        MessageBoxSeen copySeen;
        answerNextModal([&](QWidget*) {
            w.hotkeyDialog()->keyBox->keyName = "Z";
            answerNextMessageBox(&copySeen);
            QTest::mouseClick(w.hotkeyDialog()->okButton, Qt::LeftButton);
        });
        w.copyMacroAction->trigger();
        QCOMPARE(copySeen.text, QString("Copy Macro Index Violation - Please Report this error!"));
        QVERIFY(w.macros[4] == MacroRecord{});
        QCOMPARE(w.macros.macroCount, 3);
        QVERIFY(!w.macros.modified);
        QCOMPARE(rowCaptions(w.macroList).size(), 3);
    }

    // A file may hold two macros of one hotkey (written by hand): each row is its own macro, and
    // Delete, Change and Copy take the record of the row chosen.
    void operationsTakeTheChosenRowOfTwoAlike_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("row");
        for (const char* operation : {"Delete", "Change", "Copy"}) {
            QTest::addRow("%s, first of two", operation) << QString(operation) << 1;
            QTest::addRow("%s, second of two", operation) << QString(operation) << 2;
        }
    }

    void operationsTakeTheChosenRowOfTwoAlike()
    {
        QFETCH(QString, operation);
        QFETCH(int, row);
        ListKit kit;
        MainWindow& w = *kit.window;
        putMacro(w.macros, 3, "B", false, false, false, {"Say second b"});
        w.refreshMacroList();
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "B", "B"}));
        const int chosen = row + 1; // the record that the row shows
        const int other = row == 1 ? 3 : 2;
        const MacroRecord otherBefore = w.macros[other];
        w.macroList->setCurrentItem(w.macroList->topLevelItem(row));

        if (operation == "Delete") {
            w.deleteMacroAction->trigger();
            QVERIFY(!w.macros[chosen].inUse());
            QVERIFY(w.macros[other] == otherBefore);
            QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "B"}));
        } else if (operation == "Change") {
            QString shown;
            answerNextModal([&](QWidget*) {
                shown = w.macroDialog()->commandList->item(0)->text();
                // A hotkey of its own: OK refuses the one that the other row's macro has.
                w.macroDialog()->keyBox->keyName = "F6";
                QTest::mouseClick(w.macroDialog()->okButton, Qt::LeftButton);
                if (w.macroDialog()->isVisible())
                    QTest::mouseClick(w.macroDialog()->cancelButton, Qt::LeftButton);
            });
            w.changeMacroAction->trigger();
            QCOMPARE(shown, TextCodec::toText(w.macros[chosen].commands[0]));
            QCOMPARE(w.macros[chosen].caption, std::string("F6"));
            QVERIFY(w.macros[other] == otherBefore);
        } else {
            kit.copyAs("F5", false, false, false);
            QCOMPARE(w.macros[4].commands, w.macros[chosen].commands);
            QVERIFY(w.macros[other] == otherBefore);
        }
        QVERIFY(w.macros.modified);
    }

    // Insert, Change and Copy Macro show a dialog that gives its key box the focus. Under a window
    // manager the dialog is painted before it becomes active, so that its first painting finds the
    // box without the focus; the box shows silver once the dialog is active, at every showing.
    void keyBoxShowsTheFocusOnceTheDialogIsActive_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Insert Macro") << "insertMacroAction";
        QTest::newRow("Change Macro") << "changeMacroAction";
        QTest::newRow("Copy Macro") << "copyMacroAction";
    }

    void keyBoxShowsTheFocusOnceTheDialogIsActive()
    {
        QFETCH(QString, command);
        ListKit kit;
        MainWindow& w = *kit.window;
        const bool copy = command == "copyMacroAction";
        QWidget* dialog = copy ? static_cast<QWidget*>(w.hotkeyDialog()) : w.macroDialog();
        KeyCaptureBox* box = copy ? w.hotkeyDialog()->keyBox : w.macroDialog()->keyBox;
        HotTrackButton* cancel = copy ? w.hotkeyDialog()->cancelButton : w.macroDialog()->cancelButton;
        auto shown = [&] { return keyBoxShown(dialog, box); };

        for (int showing = 1; showing <= 2; ++showing) {
            kit.select("B");
            QColor beforeActive;
            QColor onceActive;
            answerNextModal([&](QWidget*) {
                // Another window holds the activation while the box is painted.
                auto* other = new QWidget(dialog, Qt::Window);
                other->show();
                QVERIFY(QTest::qWaitForWindowActive(other));
                box->repaint();
                beforeActive = shown();
                delete other;
                dialog->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                // The painting follows the activation when the event loop runs.
                (void)QTest::qWaitFor([&] { return shown() == KeyBoxSilver; }, 1000);
                onceActive = shown();
                QTest::mouseClick(cancel, Qt::LeftButton);
            });
            w.findChild<QAction*>(command)->trigger();
            QCOMPARE(beforeActive, KeyBoxGrey);
            QCOMPARE(onceActive, KeyBoxSilver);
        }
    }

    void statusBarNamesTheRowUnderTheMouse()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        const QRect first = w.macroList->visualItemRect(w.macroList->topLevelItem(0));
        const QRect second = w.macroList->visualItemRect(w.macroList->topLevelItem(1));
        kit.moveMouseTo(first.center());
        QCOMPARE(w.statusText->text(), QString("Key: STRG A"));
        QCOMPARE(w.hoverIndex, 0);

        // Moving inside the same row does not write the text again.
        w.statusText->setText("untouched");
        kit.moveMouseTo(first.center() + QPoint(30, 0));
        QCOMPARE(w.statusText->text(), QString("untouched"));

        kit.moveMouseTo(second.center());
        QCOMPARE(w.statusText->text(), QString("Key: B"));
        // Below the last row the text stays.
        kit.moveMouseTo(QPoint(5, w.macroList->viewport()->height() - 2));
        QCOMPARE(w.statusText->text(), QString("Key: B"));
        QCOMPARE(w.hoverIndex, 1);
    }

    // After the list is rebuilt, the row under the mouse is named, also at the place of the row
    // named before.
    void statusBarFollowsTheRowsAfterARebuild()
    {
        ListKit kit;
        MainWindow& w = *kit.window;
        const QPoint first = w.macroList->visualItemRect(w.macroList->topLevelItem(0)).center();
        kit.moveMouseTo(first);
        QCOMPARE(w.statusText->text(), QString("Key: STRG A"));
        kit.select("STRG A");
        w.deleteMacroAction->trigger();
        QCOMPARE(rowCaptions(w.macroList).first(), QString("B"));
        kit.moveMouseTo(first + QPoint(1, 0));
        QCOMPARE(w.statusText->text(), QString("Key: B"));
        QCOMPARE(w.hoverIndex, 0);
    }
};

QTEST_MAIN(TestMainListOps)
#include "tst_mainlistops.moc"
