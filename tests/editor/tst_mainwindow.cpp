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
QStringList Items(const QMenu* menu)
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
        THalvornWizardMain& w = *kit.window;
        QCOMPARE(w.windowTitle(), QString("Halvorn Wizard"));
        QStringList menus;
        for (const QAction* action : w.MainMenu1->actions())
            menus << action->menu()->objectName() + ":" + action->text();
        QCOMPARE(menus, (QStringList{"Datei1:File", "Anzeige1:View", "Help1:Help"}));
        QCOMPARE(Items(w.Datei1), (QStringList{"Neu1:New", "N2:-", "ffnen1:Open", "Speichern1:Save", "N3:-",
                                               "Prefernces1:Preferences", "N1:-", "Ende1:Quit"}));
        QCOMPARE(Items(w.Anzeige1), QStringList{"Templates1:Templates"});
        QCOMPARE(Items(w.Help1), QStringList{"About1:About"});
        QCOMPARE(Items(w.PopupMenu1), (QStringList{"Makrolschen1:Delete Macro", "InsertMakro1:Insert Macro",
                                                   "ChangeMakro1:Change Macro", "CopyMacro1:Copy Macro"}));
        for (const QMenu* menu : {w.Datei1, w.Anzeige1, w.Help1, w.PopupMenu1}) {
            for (const QAction* action : menu->actions())
                QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        }
    }

    void toolBarAndStatusBar()
    {
        MainWindowKit kit;
        THalvornWizardMain& w = *kit.window;
        w.show();
        QCOMPARE(w.ToolBar1->height(), DesignScale::Px(29));
        QCOMPARE(w.StatusBar1->height(), DesignScale::Px(19));
        QCOMPARE(w.StatusBar1->objectName(), QString("StatusBar1"));
        QCOMPARE(w.Label2->text(), QString("Shard:"));
        QCOMPARE(w.Label3->text(), QString("Char:"));
        QCOMPARE(w.Label1->text(), QString("Account:"));
        // From left to right: shard, character, account; the boxes are pick-only lists.
        const QList<QWidget*> order{w.Label2, w.ComboBox2, w.Label3, w.ComboBox3, w.Label1, w.ComboBox1};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY(order[i - 1]->geometry().right() < order[i]->x());
        QCOMPARE(w.ComboBox2->x() - w.Label2->geometry().right() - 1, DesignScale::Px(8));
        QCOMPARE(w.Label3->x() - w.ComboBox2->geometry().right() - 1, DesignScale::Px(17));
        QCOMPARE(w.Label1->x() - w.ComboBox3->geometry().right() - 1, DesignScale::Px(14));
        for (const QComboBox* box : {w.ComboBox1, w.ComboBox2, w.ComboBox3}) {
            QCOMPARE(box->width(), DesignScale::Px(145));
            QVERIFY(!box->isEditable());
        }

        // Hiding the account pair leaves the others in place.
        const int shardX = w.ComboBox2->x();
        const int charX = w.ComboBox3->x();
        w.FMultiAccounts = false;
        w.FillAccounts();
        QVERIFY(!w.ComboBox1->isVisible() && !w.Label1->isVisible());
        QCOMPARE(w.ComboBox2->x(), shardX);
        QCOMPARE(w.ComboBox3->x(), charX);
    }

    void macroList()
    {
        MainWindowKit kit;
        const QTreeWidget* list = kit.window->ListView1;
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
            expected << DesignScale::Px(width);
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
        THalvornWizardMain& w = *kit.window;
        w.show();
        emit w.ListView1->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(w.PopupMenu1->isVisible());
        w.PopupMenu1->close();
    }

    // The list shows the table's rows through the Windows-1252 codec, gaps as empty cells, and no
    // row is selected after a rebuild.
    void listShowsTheTable()
    {
        MainWindowKit kit;
        THalvornWizardMain& w = *kit.window;
        w.FMacros.ParseKeyLine(1, "F1 1 0 1");
        w.FMacros[1].Commands[0] = "Say \xe4\x80";
        w.FMacros[1].Commands[2] = "Bow";
        w.FMacros.ParseKeyLine(2, " 0 0 0");
        w.FMacros.ParseKeyLine(3, "Num 3 0 1 0");
        w.FMacros.FMacroCount = 3;
        w.RefreshMacroList();
        QCOMPARE(RowCaptions(w.ListView1), (QStringList{"STRG Shift F1", "Alt Num 3"}));
        const QTreeWidgetItem* row = w.ListView1->topLevelItem(0);
        QCOMPARE(row->text(1), QString::fromUtf8("Say \u00e4\u20ac"));
        QCOMPARE(row->text(2), QString());
        QCOMPARE(row->text(3), QString("Bow"));
        QCOMPARE(row->text(10), QString());
        QVERIFY(!(row->flags() & Qt::ItemIsEditable));
        QVERIFY(row->flags() & Qt::ItemIsDragEnabled);

        w.ListView1->setCurrentItem(w.ListView1->topLevelItem(1));
        QCOMPARE(w.ListView1->selectedItems().size(), 1);
        QCOMPARE(w.FindMacroIndex(w.ListView1->selectedItems().constFirst()->text(0)), 3);
        w.RefreshMacroList();
        QVERIFY(w.ListView1->selectedItems().isEmpty());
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
        SetFileDialogAnswer({});
        FileDialog& dialog = save ? kit.window->SaveDialog1 : kit.window->OpenDialog1;
        dialog.InitialDir = kit.programDir.path() + "/";
        struct Seen {
            QString title;
            QString directory;
            QStringList filters;
            QString suffix;
            QString name;
            QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
            bool asksBeforeReplacing = true;
        } seen;
        const QString chosen = kit.ProgramFile("does-not-exist");
        AnswerNextModal([&](QWidget* modal) {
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
        QVERIFY(dialog.Execute());
        QCOMPARE(seen.title, save ? QString("Save File") : QString("Open File"));
        QCOMPARE(seen.directory, kit.programDir.path());
        QCOMPARE(seen.filters, (QStringList{"Macros.txt (Macros.txt)", "Alle Dateien (*)"}));
        QCOMPARE(seen.suffix, QString("txt"));
        QCOMPARE(seen.name, QString("Macros.txt"));
        QCOMPARE(seen.mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (save)
            QVERIFY(!seen.asksBeforeReplacing);
        QCOMPARE(dialog.FileName, chosen + ".txt");

        AnswerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!dialog.Execute());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
