// The main window's layout: menus, tool bar, macro list with its popup, status bar and file
// dialogs; the list built from the macro table.

#include "MainWindowTestKit.h"

#include "components/HotTrackButton.h"
#include "editor/AboutBox.h"
#include "editor/CommandBuilder.h"
#include "editor/CustomCommandDialog.h"
#include "editor/HotkeyDialog.h"
#include "editor/MacroDialog.h"
#include "editor/PreferencesDialog.h"
#include "editor/SavePrompt.h"
#include "editor/SpellBook.h"
#include "platform/DesignScale.h"
#include "support/ModalAnswerer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

namespace {

// "name:text" for every item of a menu, "name:-" for a separator.
QStringList items(const QMenu* menu)
{
    // Each entry is the action's object name, then a colon, then its text, or "-" for a separator,
    // so a renamed action or a moved separator changes the list even when the visible text stays
    // the same.
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->objectName() + ":" + (action->isSeparator() ? QString("-") : action->text());
    return items;
}

} // namespace

// Each slot builds a fresh MainWindowKit of its own, and the data slots feed their rows to the
// test of the same name without the "_data".
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void menus()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        QCOMPARE(w.windowTitle(), QString("Halvorn Wizard"));
        QStringList menus;
        // The top-level menus are read through the menu bar's actions, pairing each QMenu's object
        // name with the text shown on the bar.
        for (const QAction* action : w.menuBar()->actions())
            menus << action->menu()->objectName() + ":" + action->text();
        QCOMPARE(menus, (QStringList{"fileMenu:File", "viewMenu:View", "helpMenu:Help"}));
        QCOMPARE(items(w.fileMenu), (QStringList{"newAction:New", "newSeparator:-", "openAction:Open", "saveAction:Save", "saveSeparator:-",
                                               "preferencesAction:Preferences", "quitSeparator:-", "quitAction:Quit"}));
        QCOMPARE(items(w.viewMenu), QStringList{"templatesAction:Templates"});
        QCOMPARE(items(w.helpMenu), QStringList{"aboutAction:About"});
        QCOMPARE(items(w.macroListMenu), (QStringList{"deleteMacroAction:Delete Macro", "insertMacroAction:Insert Macro",
                                                   "changeMacroAction:Change Macro", "copyMacroAction:Copy Macro"}));
        // No item in any of the four menus, the macro list's popup included, may carry a keyboard
        // shortcut; QVERIFY2 names the offending action when one does.
        for (const QMenu* menu : {w.fileMenu, w.viewMenu, w.helpMenu, w.macroListMenu}) {
            for (const QAction* action : menu->actions())
                QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        }
    }

    void toolBarAndStatusBar()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        w.show();
        // DesignScale::px scales a size from the layout to the screen, as the dialog test below
        // also relies on, so the expected heights follow the screen's scaling.
        QCOMPARE(w.toolBar->height(), DesignScale::px(29));
        QCOMPARE(w.statusBar()->height(), DesignScale::px(19));
        QCOMPARE(w.statusBar()->objectName(), QString("statusBar"));
        QCOMPARE(w.shardLabel->text(), QString("Shard:"));
        QCOMPARE(w.characterLabel->text(), QString("Char:"));
        QCOMPARE(w.accountLabel->text(), QString("Account:"));
        // From left to right: shard, character, account; the boxes are pick-only lists.
        const QList<QWidget*> order{w.shardLabel, w.shardBox, w.characterLabel, w.characterBox, w.accountLabel, w.accountBox};
        // Each widget's right edge lies left of the next widget's x, so the six stand in this
        // order without overlapping.
        for (int i = 1; i < order.size(); ++i)
            QVERIFY(order[i - 1]->geometry().right() < order[i]->x());
        // QRect::right() is x + width - 1, so the extra - 1 leaves the free pixels between two
        // widgets: a label from 10 to 49 and a box at 58 give 58 - 49 - 1 = 8.
        QCOMPARE(w.shardBox->x() - w.shardLabel->geometry().right() - 1, DesignScale::px(8));
        QCOMPARE(w.characterLabel->x() - w.shardBox->geometry().right() - 1, DesignScale::px(17));
        QCOMPARE(w.accountLabel->x() - w.characterBox->geometry().right() - 1, DesignScale::px(14));
        for (const QComboBox* box : {w.accountBox, w.shardBox, w.characterBox}) {
            QCOMPARE(box->width(), DesignScale::px(145));
            QVERIFY(!box->isEditable());
        }

        // Hiding the account pair leaves the others in place.
        const int shardX = w.shardBox->x();
        const int charX = w.characterBox->x();
        // With multipleAccounts cleared, fillAccounts must hide both account widgets; the x
        // positions saved before show that the shard and character boxes do not shift.
        w.multipleAccounts = false;
        w.fillAccounts();
        QVERIFY(!w.accountBox->isVisible() && !w.accountLabel->isVisible());
        QCOMPARE(w.shardBox->x(), shardX);
        QCOMPARE(w.characterBox->x(), charX);
    }

    void macroList()
    {
        MainWindowKit kit;
        const QTreeWidget* list = kit.window->macroList;
        // One hotkey column followed by ten command columns.
        QCOMPARE(list->columnCount(), 11);
        QStringList captions;
        QList<int> widths;
        for (int i = 0; i < 11; ++i) {
            captions << list->headerItem()->text(i);
            widths << list->header()->sectionSize(i);
        }
        QCOMPARE(captions, (QStringList{"Hotkey", "1.Command", "2.Command", "3.Command", "4.Command", "5.Command",
                                        "6.Command", "7.Command", "8.Command", "9.Command", "10.Command"}));
        QList<int> expected;
        // In layout units: 85 for the hotkey, 211 for each of the first three commands and 100 for
        // each of the other seven, all scaled like the tool bar.
        for (const int width : {85, 211, 211, 211, 100, 100, 100, 100, 100, 100, 100})
            expected << DesignScale::px(width);
        QCOMPARE(widths, expected);
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!list->rootIsDecorated());
        QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::white));
        // Rows can be dragged out, and a drag only ever copies them.
        QVERIFY(list->dragEnabled());
        // Copy is the only drag action the model offers, so dragging a row out never moves or
        // removes it from the list.
        QCOMPARE(list->model()->supportedDragActions(), Qt::DropActions(Qt::CopyAction));
    }

    void popupOpensOnTheList()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        w.show();
        // The signal is emitted directly, as a right click on the list would emit it; QTRY_VERIFY
        // keeps processing events until the menu shows or its timeout runs out.
        emit w.macroList->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(w.macroListMenu->isVisible());
        // Closed here so the popup does not stay open while the kit is torn down.
        w.macroListMenu->close();
    }

    // The list shows the table's rows through the Windows-1252 codec, gaps as empty cells, and no
    // row is selected after a rebuild.
    void listShowsTheTable()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        // The fields read as key, then the ctrl, alt and shift flags: "F1 1 0 1" is listed as
        // "STRG Shift F1" and "Num 3 0 1 0" as "Alt Num 3".
        w.macros.parseKeyLine(1, "F1 1 0 1");
        // In Windows-1252 the byte 0xE4 is ä and 0x80 is €, which the cell must show; a Latin-1
        // reading would turn 0x80 into a control character.
        w.macros[1].commands[0] = "Say \xe4\x80";
        w.macros[1].commands[2] = "Bow";
        // A record with an empty key is counted in macroCount but gets no row, so three records
        // give two rows.
        w.macros.parseKeyLine(2, " 0 0 0");
        w.macros.parseKeyLine(3, "Num 3 0 1 0");
        w.macros.macroCount = 3;
        w.refreshMacroList();
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG Shift F1", "Alt Num 3"}));
        const QTreeWidgetItem* row = w.macroList->topLevelItem(0);
        QCOMPARE(row->text(1), QString::fromUtf8("Say \u00e4\u20ac"));
        QCOMPARE(row->text(2), QString());
        QCOMPARE(row->text(3), QString("Bow"));
        QCOMPARE(row->text(10), QString());
        QVERIFY(!(row->flags() & Qt::ItemIsEditable));
        QVERIFY(row->flags() & Qt::ItemIsDragEnabled);

        w.macroList->setCurrentItem(w.macroList->topLevelItem(1));
        QCOMPARE(w.macroList->selectedItems().size(), 1);
        // findMacroIndex maps a row's caption back to its record: the second row is record 3,
        // because record 2 has no row.
        QCOMPARE(w.findMacroIndex(w.macroList->selectedItems().constFirst()->text(0)), 3);
        w.refreshMacroList();
        QVERIFY(w.macroList->selectedItems().isEmpty());
    }

    // The buttons of every dialog: caption, size and caption font, one entry each.
    void dialogButtons_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("buttons"); // "caption width x height font", in any order
        // each gives every caption the same size and font, so "OK" with "75x27 Verdana" becomes
        // "OK 75x27 Verdana".
        const auto each = [](const QStringList& captions, const QString& sizeAndFont) {
            QStringList buttons;
            for (const QString& caption : captions)
                buttons << caption + " " + sizeAndFont;
            return buttons;
        };
        QTest::newRow("save prompt") << "savePrompt" << each({"Yes", "No", "Cancel"}, "75x27 Verdana");
        QTest::newRow("macro dialog")
            << "macroDialog" << each({"Insert", "Delete", "OK", "Cancel", "Edit", "Down", "Up"}, "75x27 Verdana");
        QTest::newRow("command builder") << "commandBuilder" << each({"OK", "Cancel"}, "75x27 Verdana");
        QTest::newRow("custom command") << "customCommandDialog" << each({"OK", "Cancel"}, "75x27 Verdana");
        QTest::newRow("spell book") << "spellBook" << each({"Add", "Cancel"}, "75x27 Verdana");
        QTest::newRow("key combination") << "hotkeyDialog" << each({"OK", "Cancel"}, "75x25 MS Sans Serif");
        // The preferences buttons differ in size, so each is written out in full.
        QTest::newRow("preferences") << "preferencesDialog"
                                     << QStringList{"... 25x25 MS Sans Serif", "Detect 57x25 MS Sans Serif",
                                                    "OK 75x25 MS Sans Serif", "Cancel 75x25 MS Sans Serif"};
        QTest::newRow("about box") << "aboutBox" << each({"OK"}, "49x27 MS Sans Serif");
    }

    void dialogButtons()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, buttons);
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        // Every accessor is called for each row, though only the dialog that the row names is
        // checked.
        const QHash<QString, QWidget*> dialogs{
            {"savePrompt", w.savePrompt()},       {"macroDialog", w.macroDialog()},
            {"commandBuilder", w.commandBuilder()}, {"customCommandDialog", w.customCommandDialog()},
            {"spellBook", w.spellBook()},         {"hotkeyDialog", w.hotkeyDialog()},
            {"preferencesDialog", w.preferencesDialog()}, {"aboutBox", w.aboutBox()},
        };
        QWidget* form = dialogs.value(dialog);
        // QHash::value gives nullptr for a name without an entry, so a misspelt row fails here and
        // not on a null dereference.
        QVERIFY(form);

        // The sizes are the layout's, scaled with the screen; the fonts are 13 pixels, never scaled.
        QStringList expected;
        // The first group is greedy, yet only one " digits x digits " run exists, so "Detect 57x25
        // MS Sans Serif" splits into "Detect", 57, 25 and "MS Sans Serif"; only the two numbers go
        // through px.
        static const QRegularExpression entry("^(.*) (\\d+)x(\\d+) (.*)$");
        for (const QString& button : buttons) {
            const QRegularExpressionMatch match = entry.match(button);
            QVERIFY(match.hasMatch());
            expected << QString("%1 %2x%3 %4")
                            .arg(match.captured(1))
                            .arg(DesignScale::px(match.captured(2).toInt()))
                            .arg(DesignScale::px(match.captured(3).toInt()))
                            .arg(match.captured(4));
        }
        QStringList seen;
        // findChildren searches at any depth; only HotTrackButton children count, and one missing
        // or extra makes the sorted lists differ.
        for (const HotTrackButton* button : form->findChildren<HotTrackButton*>()) {
            QCOMPARE(button->buttonFont().pixelSize(), 13);
            QCOMPARE(button->helpFont().families().value(0), QString("MS Sans Serif"));
            QCOMPARE(button->helpFont().pixelSize(), 13);
            seen << QString("%1 %2x%3 %4")
                        .arg(button->caption())
                        .arg(button->width())
                        .arg(button->height())
                        .arg(button->buttonFont().families().value(0));
        }
        // Both lists are sorted because findChildren's order need not match the order of the data
        // row.
        seen.sort();
        expected.sort();
        QCOMPARE(seen, expected);
    }

    // The file types show their names without their patterns, and each lists what its pattern takes.
    void fileTypesShowTheirNames_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void fileTypesShowTheirNames()
    {
        QFETCH(bool, save);
        MainWindowKit kit;
        setFileDialogAnswer({});
        // One file matches the first type's pattern exactly; notes.txt shows only under the second
        // type's "*".
        for (const char* name : {"Macros.txt", "notes.txt"})
            QVERIFY(QFile(kit.file(name)).open(QIODevice::WriteOnly));
        FileDialog& dialog = save ? kit.window->saveDialog : kit.window->openDialog;
        dialog.initialDir = kit.workDir.path().toStdString() + "/";
        QStringList types;
        QStringList listedFirst;
        QStringList listedSecond;
        answerNextModal([&](QWidget* modal) {
            auto* fileDialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(fileDialog);
            // "fileTypeCombo", "listView" and "fileNameEdit" are the object names of the widgets
            // in Qt's own file dialog; if they are not found, the QVERIFYs fail.
            auto* typeBox = fileDialog->findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(typeBox);
            for (int i = 0; i < typeBox->count(); ++i)
                types << typeBox->itemText(i);
            auto* view = fileDialog->findChild<QListView*>("listView");
            QVERIFY(view);
            auto listed = [view] {
                QStringList names;
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    names << view->model()->index(row, 0, view->rootIndex()).data().toString();
                names.sort();
                return names;
            };
            (void)QTest::qWaitFor([&] { return !listed().isEmpty(); }, 2000);
            listedFirst = listed();
            // The user picks the second type with the keyboard.
            typeBox->setFocus();
            // Key_Down moves the box to "Alle Dateien", whose "*" lists notes.txt as well, so the
            // wait is for more than one name.
            QTest::keyClick(typeBox, Qt::Key_Down);
            (void)QTest::qWaitFor([&] { return listed().size() > 1; }, 2000);
            listedSecond = listed();
            fileDialog->reject();
        });
        QVERIFY(!dialog.execute());
        // The box shows "Macros.txt" while the name filters read "Macros.txt (Macros.txt)", so the
        // pattern part stays hidden from the user.
        QCOMPARE(types, (QStringList{"Macros.txt", "Alle Dateien"}));
        QCOMPARE(listedFirst, QStringList{"Macros.txt"});
        QCOMPARE(listedSecond, (QStringList{"Macros.txt", "notes.txt"}));
    }

    void fileDialogsAsTheUserSeesThem_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void fileDialogsAsTheUserSeesThem()
    {
        QFETCH(bool, save);
        MainWindowKit kit;
        setFileDialogAnswer({});
        FileDialog& dialog = save ? kit.window->saveDialog : kit.window->openDialog;
        dialog.initialDir = kit.workDir.path().toStdString() + "/";
        // All fields are set inside the handler; if it never runs, the empty title fails the first
        // comparison.
        struct Seen {
            QString title;
            QString directory;
            QStringList filters;
            QString suffix;
            QString name;
            QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
            bool asksBeforeReplacing = true;
        } seen;
        const QString chosen = kit.file("does-not-exist");
        answerNextModal([&](QWidget* modal) {
            auto* fileDialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(fileDialog);
            // The braced values are assigned in the order the fields are declared, from title to
            // asksBeforeReplacing.
            seen = {fileDialog->windowTitle(), fileDialog->directory().absolutePath(), fileDialog->nameFilters(),
                    fileDialog->defaultSuffix(), fileDialog->findChild<QLineEdit*>("fileNameEdit")->text(),
                    fileDialog->acceptMode(), !fileDialog->testOption(QFileDialog::DontConfirmOverwrite)};
            // A name that does not exist is taken; the suffix "txt" is added to it.
            auto* nameEdit = fileDialog->findChild<QLineEdit*>("fileNameEdit");
            nameEdit->setText(chosen);
            // Return accepts the typed name; a name without a suffix gets the default suffix "txt"
            // from QFileDialog.
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
        QVERIFY(dialog.execute());
        QCOMPARE(seen.title, save ? QString("Save File") : QString("Open File"));
        QCOMPARE(seen.directory, kit.workDir.path());
        QCOMPARE(seen.filters, (QStringList{"Macros.txt (Macros.txt)", "Alle Dateien (*)"}));
        QCOMPARE(seen.suffix, QString("txt"));
        QCOMPARE(seen.name, QString("Macros.txt"));
        QCOMPARE(seen.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Overwrite confirmation is checked only for saving, since an open dialog never replaces a
        // file.
        if (save)
            QVERIFY(!seen.asksBeforeReplacing);
        // The suffix added by the dialog carries through, so ".../does-not-exist" comes back as
        // ".../does-not-exist.txt".
        QCOMPARE(dialog.fileName, chosen + ".txt");

        // A rejected dialog makes execute() return false.
        answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!dialog.execute());
    }
};

// QTEST_MAIN creates the application object and runs every private slot above in order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
