// The main window's layout: menus, tool bar, macro list with its popup, status bar and file
// dialogs; the list built from the macro table.

#include "MainWindowTestKit.h"

#include "platform/DesignScale.h"
#include "support/ModalAnswerer.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// "name:text" for every item of a menu, "name:-" for a separator.
QStringList items(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->objectName() + ":" + (action->isSeparator() ? QString("-") : action->text());
    return items;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void menus()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        QCOMPARE(w.windowTitle(), QString("Halvorn Wizard"));
        QStringList menus;
        for (const QAction* action : w.menuBar()->actions())
            menus << action->menu()->objectName() + ":" + action->text();
        QCOMPARE(menus, (QStringList{"fileMenu:File", "viewMenu:View", "helpMenu:Help"}));
        QCOMPARE(items(w.fileMenu), (QStringList{"newAction:New", "newSeparator:-", "openAction:Open", "saveAction:Save", "saveSeparator:-",
                                               "preferencesAction:Preferences", "quitSeparator:-", "quitAction:Quit"}));
        QCOMPARE(items(w.viewMenu), QStringList{"templatesAction:Templates"});
        QCOMPARE(items(w.helpMenu), QStringList{"aboutAction:About"});
        QCOMPARE(items(w.macroListMenu), (QStringList{"deleteMacroAction:Delete Macro", "insertMacroAction:Insert Macro",
                                                   "changeMacroAction:Change Macro", "copyMacroAction:Copy Macro"}));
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
        QCOMPARE(w.toolBar->height(), DesignScale::px(29));
        QCOMPARE(w.statusBar()->height(), DesignScale::px(19));
        QCOMPARE(w.statusBar()->objectName(), QString("statusBar"));
        QCOMPARE(w.shardLabel->text(), QString("Shard:"));
        QCOMPARE(w.characterLabel->text(), QString("Char:"));
        QCOMPARE(w.accountLabel->text(), QString("Account:"));
        // From left to right: shard, character, account; the boxes are pick-only lists.
        const QList<QWidget*> order{w.shardLabel, w.shardBox, w.characterLabel, w.characterBox, w.accountLabel, w.accountBox};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY(order[i - 1]->geometry().right() < order[i]->x());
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
        QCOMPARE(list->model()->supportedDragActions(), Qt::DropActions(Qt::CopyAction));
    }

    void popupOpensOnTheList()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        w.show();
        emit w.macroList->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(w.macroListMenu->isVisible());
        w.macroListMenu->close();
    }

    // The list shows the table's rows through the Windows-1252 codec, gaps as empty cells, and no
    // row is selected after a rebuild.
    void listShowsTheTable()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        w.macros.parseKeyLine(1, "F1 1 0 1");
        w.macros[1].commands[0] = "Say \xe4\x80";
        w.macros[1].commands[2] = "Bow";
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
        QCOMPARE(w.findMacroIndex(w.macroList->selectedItems().constFirst()->text(0)), 3);
        w.refreshMacroList();
        QVERIFY(w.macroList->selectedItems().isEmpty());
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
            seen = {fileDialog->windowTitle(), fileDialog->directory().absolutePath(), fileDialog->nameFilters(),
                    fileDialog->defaultSuffix(), fileDialog->findChild<QLineEdit*>("fileNameEdit")->text(),
                    fileDialog->acceptMode(), !fileDialog->testOption(QFileDialog::DontConfirmOverwrite)};
            // A name that does not exist is taken; the suffix "txt" is added to it.
            auto* nameEdit = fileDialog->findChild<QLineEdit*>("fileNameEdit");
            nameEdit->setText(chosen);
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
        QVERIFY(dialog.execute());
        QCOMPARE(seen.title, save ? QString("Save File") : QString("Open File"));
        QCOMPARE(seen.directory, kit.workDir.path());
        QCOMPARE(seen.filters, (QStringList{"Macros.txt (Macros.txt)", "Alle Dateien (*)"}));
        QCOMPARE(seen.suffix, QString("txt"));
        QCOMPARE(seen.name, QString("Macros.txt"));
        QCOMPARE(seen.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (save)
            QVERIFY(!seen.asksBeforeReplacing);
        QCOMPARE(dialog.fileName, chosen + ".txt");

        answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!dialog.execute());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
