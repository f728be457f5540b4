// The templates window in the program: shown from View, Templates, and the two drops that join it
// to the main window's macro list.

#include "DialogTestKit.h"
#include "MainWindowTestKit.h"

#include "editor/HotkeyDialog.h"
#include "editor/TemplatesWindow.h"
#include "platform/TextCodec.h"
#include "support/ByteNames.h"
#include "support/MacroFill.h"
#include "support/ModalAnswerer.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>

#include <filesystem>

namespace {

const QString kFixtures = QStringLiteral(HLVN_FIXTURES_DIR "/templates/");

const QStringList kTen{"Say one", "Bow", "Say three", "Say four", "Say five",
                       "Say six", "Say seven", "Say eight", "Say nine", "Say ten"};

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList commandsOf(const MacroRecord& record)
{
    QStringList commands;
    for (const std::string& command : record.commands)
        commands << TextCodec::toText(command);
    return commands;
}

// A main window with three macros, the second one deleted, so that the table counts three records
// and lists two rows ("STRG A", "Num 3"); three template files in the templates folder.
struct TemplatesKit : MainWindowKit {
    TemplatesKit()
    {
        QDir().mkpath(folder());
        for (const char* name : {"ten.mcr", "three.mcr", "empty.mcr"})
            QFile::copy(kFixtures + name, folder() + name);
        MacroTable& table = window->macros;
        putMacro(table, 1, "A", true, false, false, {"Say a", "", "Bow", "", "", "", "", "", "", "Say last"});
        putMacro(table, 2, "B", false, false, false, {"Say b"});
        putMacro(table, 3, "Num 3", false, true, true, {"War/Peace"});
        table[2].key.clear();
        window->show();
        window->refreshMacroList();
    }

    QString folder() const { return templatesFolder(); }
    TemplatesWindow& templates() const { return *window->templatesWindow(); }

    // The user clicks the template `name` in the template list.
    void clickTemplate(const QString& name)
    {
        QListWidget* list = templates().templateList;
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }

    // The selected template dropped on the macro list, the hotkey dialog answered with OK.
    void dropTemplateAs(const QString& key, bool ctrl, bool alt, bool shift)
    {
        answerHotkeyDialog(window->hotkeyDialog(), key, ctrl, alt, shift);
        window->dropOnMacroList(templates().templateList);
    }
};

// The names of the files in `folder`, as their bytes, sorted.
QByteArrayList fileNames(const QString& folder)
{
    QByteArrayList names;
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
        names << QByteArray::fromStdString(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class TestMainTemplates : public QObject {
    Q_OBJECT

private slots:
    // Hidden until View, Templates shows it; closing hides it, and each showing rebuilds the list.
    void viewTemplatesShowsTheWindow()
    {
        TemplatesKit kit;
        TemplatesWindow& t = kit.templates();
        QVERIFY(!t.isVisible());
        QCOMPARE(t.parent(), kit.window.get());
        QVERIFY(t.isWindow());

        kit.window->templatesAction->trigger();
        QVERIFY(t.isVisible());
        QCOMPARE(rows(t.templateList), (QStringList{"empty", "ten", "three"}));
        kit.clickTemplate("ten");

        QVERIFY(t.close());
        QVERIFY(!t.isVisible());
        QVERIFY(kit.window->isVisible());
        QFile::copy(kFixtures + "twelve.mcr", kit.folder() + "Added.mcr");
        kit.window->templatesAction->trigger();
        QCOMPARE(rows(t.templateList), (QStringList{"Added", "empty", "ten", "three"}));
        QVERIFY(t.templateList->selectedItems().isEmpty());
    }

    // View, Templates on a minimised window restores it.
    void viewTemplatesRestoresAMinimisedWindow()
    {
        TemplatesKit kit;
        TemplatesWindow& t = kit.templates();
        kit.window->templatesAction->trigger();
        t.showMinimized();
        QVERIFY(t.isMinimized());

        kit.window->templatesAction->trigger();
        QVERIFY(!t.isMinimized());
        QVERIFY(t.isVisible());
    }

    // A macro row dragged onto the template list is saved under the typed name.
    void aMacroRowBecomesATemplate()
    {
        TemplatesKit kit;
        kit.window->templatesAction->trigger();
        kit.select("STRG A");
        InputBoxSeen seen;
        answerNextInputBox(&seen, QString("Greeting"));
        kit.templates().dropOnTemplateList(kit.window->macroList);

        QCOMPARE(seen.caption, QString::fromUtf8("Template hinzuf\u00fcgen"));
        QCOMPARE(readFile(kit.folder() + "Greeting.mcr"),
                 QByteArray("Say a\r\n\r\nBow\r\n\r\n\r\n\r\n\r\n\r\n\r\nSay last\r\n"));
        QCOMPARE(rows(kit.templates().templateList), (QStringList{"empty", "Greeting", "ten", "three"}));
        QCOMPARE(kit.templates().templateList->selectedItems().first()->text(), QString("Greeting"));
        QCOMPARE(kit.templates().lineLabels[9]->text(), QString("Say last"));
        QVERIFY(!kit.window->macros.modified);
    }

    // A command line longer than a list cell shows goes into the template whole.
    void aLongCommandLineGoesIntoTheTemplateWhole()
    {
        TemplatesKit kit;
        std::string line = "Say ";
        while (line.size() < 4 * ListCellLimit)
            line += "0123456789";
        kit.window->macros[3].commands[1] = line;
        kit.window->refreshMacroList();
        kit.window->templatesAction->trigger();
        kit.select("Alt Shift Num 3");
        QVERIFY(kit.window->macroList->selectedItems().first()->text(2).size() < int(line.size()));
        InputBoxSeen seen;
        answerNextInputBox(&seen, QString("Long"));
        kit.templates().dropOnTemplateList(kit.window->macroList);
        QVERIFY(seen.shown);
        QCOMPARE(readFile(kit.folder() + "Long.mcr"),
                 "War/Peace\r\n" + QByteArray::fromStdString(line) + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    }

    void aDropOnTheTemplateListWithoutASelectedMacroRowDoesNothing()
    {
        TemplatesKit kit;
        kit.window->templatesAction->trigger();
        kit.window->macroList->clearSelection();
        const QStringList opened = modalsDuring([&] { kit.templates().dropOnTemplateList(kit.window->macroList); });
        QCOMPARE(opened, QStringList{});
        QCOMPARE(QDir(kit.folder()).entryList(QDir::Files), (QStringList{"empty.mcr", "ten.mcr", "three.mcr"}));
    }

    // The template shown selected becomes record count + 1, under the hotkey chosen in the dialog:
    // the one that the user's last selection loaded, or a macro row just saved as a template; a
    // template file without data inserts the lines loaded before.
    void aTemplateBecomesAMacro_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("savedRow"); // a macro row then saved as the template "greet"
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("a ten-line template") << QStringList{"ten"} << QString() << kTen;
        QTest::newRow("a short template after a long one")
            << QStringList{"ten", "three"} << QString() << QStringList({"Say A", "Say B", "Say C"}) + kTen.mid(3);
        QTest::newRow("an empty file after a template") << QStringList{"ten", "empty"} << QString() << kTen;
        QTest::newRow("nothing loaded since the start") << QStringList{"empty"} << QString() << QStringList(10, QString());
        QTest::newRow("a macro row saved as a template after a selection")
            << QStringList{"ten"} << "STRG A"
            << QStringList{"Say a", "", "Bow", "", "", "", "", "", "", "Say last"};
    }

    void aTemplateBecomesAMacro()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, savedRow);
        QFETCH(QStringList, commands);
        TemplatesKit kit;
        kit.window->templatesAction->trigger();
        for (const QString& name : clicks)
            kit.clickTemplate(name);
        if (!savedRow.isEmpty()) {
            kit.select(savedRow);
            InputBoxSeen seen;
            answerNextInputBox(&seen, QString("greet"));
            kit.templates().dropOnTemplateList(kit.window->macroList);
            QCOMPARE(kit.templates().templateList->selectedItems().first()->text(), QString("greet"));
            QCOMPARE(kit.templates().lineLabels[0]->text(), commands.first());
        }

        kit.dropTemplateAs("T", true, false, true);
        MainWindow& w = *kit.window;
        QCOMPARE(w.hotkeyDialog()->windowTitle(), QString("Insert Template"));
        QCOMPARE(w.macros.macroCount, 4);
        const MacroRecord& record = w.macros[4];
        QCOMPARE(QString::fromStdString(record.caption), QString("STRG Shift T"));
        QVERIFY(record.ctrl && record.shift && !record.alt);
        QCOMPARE(commandsOf(record), commands);
        QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG A", "Alt Shift Num 3", "STRG Shift T"}));
        QVERIFY(w.macroList->selectedItems().isEmpty());
        QVERIFY(w.macros.modified);
        // The drop reads no file: the template's file may be gone by now.
        QVERIFY(QFile::remove(kit.folder() + clicks.last() + ".mcr"));
        kit.dropTemplateAs("U", false, false, false);
        QCOMPARE(commandsOf(w.macros[5]), commands);
    }

    // Every row selects, inserts, renames and deletes its own file, also among names that read
    // alike: the rows keep the names' bytes. Each file holds one line naming its own row.
    void templateNamesKeepTheirBytes_data() { addByteNameRows(); }

    void templateNamesKeepTheirBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        TemplatesKit kit;
        const QByteArray folder = QFile::encodeName(kit.folder());
        const QByteArrayList names = byteNames();
        for (int i = 0; i < names.size(); ++i) {
            std::FILE* file = std::fopen((folder + names[i] + ".mcr").constData(), "wb");
            QVERIFY(file);
            std::fputs(("Say " + QByteArray::number(i) + "\r\n").constData(), file);
            std::fclose(file);
        }
        const QString line = "Say " + QString::number(names.indexOf(name));
        const QByteArrayList before = fileNames(kit.folder());
        TemplatesWindow& t = kit.templates();
        QListWidget* list = t.templateList;
        kit.window->templatesAction->trigger();

        // The user clicks the rows that show the name until one loads its line.
        const auto selectRow = [&] {
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text() != shown)
                    continue;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                if (t.lineLabels[0]->text() == line)
                    return true;
            }
            return false;
        };
        QVERIFY(selectRow());

        kit.dropTemplateAs("T", false, false, false);
        QCOMPARE(commandsOf(kit.window->macros[4]).first(), line);

        // The name left as the input box shows it is the same name: nothing changes.
        InputBoxSeen rename;
        answerNextInputBox(&rename, shown);
        t.renameAction->trigger();
        QCOMPARE(rename.text, shown);
        QCOMPARE(fileNames(kit.folder()), before);

        QVERIFY(selectRow());
        answerNextInputBox(&rename, "renamed");
        t.renameAction->trigger();
        QByteArrayList expected = before;
        expected.removeOne(name + ".mcr");
        QByteArrayList renamed = QByteArrayList(expected) << "renamed.mcr";
        std::sort(renamed.begin(), renamed.end());
        QCOMPARE(fileNames(kit.folder()), renamed);
        QCOMPARE(readFile(kit.folder() + "renamed.mcr"), (line + "\r\n").toUtf8());

        // The file back under its name, and shown again; then Delete takes that file alone.
        std::filesystem::rename((folder + "renamed.mcr").toStdString(), (folder + name + ".mcr").toStdString());
        t.hide();
        kit.window->templatesAction->trigger();
        QVERIFY(selectRow());
        t.deleteAction->trigger();
        QCOMPARE(fileNames(kit.folder()), expected);
    }

    void cancelInTheHotkeyDialogChangesNothing()
    {
        TemplatesKit kit;
        kit.window->templatesAction->trigger();
        kit.clickTemplate("ten");
        const MacroTable before = kit.window->macros;
        HotkeyDialog* dialog = kit.window->hotkeyDialog();
        answerNextModal([dialog](QWidget*) { QTest::mouseClick(dialog->cancelButton, Qt::LeftButton); });
        kit.window->dropOnMacroList(kit.templates().templateList);
        QCOMPARE(dialog->windowTitle(), QString("Insert Template"));
        QCOMPARE(kit.window->macros.macroCount, before.macroCount);
        QVERIFY(!kit.window->macros.modified);
        QVERIFY(kit.window->macros[4] == before[4]);
        QCOMPARE(rowCaptions(kit.window->macroList), (QStringList{"STRG A", "Alt Shift Num 3"}));
    }

    // With 400 records counted, the drop says that the table is full, as Insert and Copy do,
    // and opens no dialog.
    void aFullTableTakesNoTemplate()
    {
        TemplatesKit kit;
        kit.window->templatesAction->trigger();
        kit.clickTemplate("ten");
        kit.window->macros.macroCount = MaxMacros;
        const QStringList opened = modalsDuring([&] { kit.window->dropOnMacroList(kit.templates().templateList); },
                                                [](QWidget* modal) {
                                                    auto* box = qobject_cast<QMessageBox*>(modal);
                                                    return box ? box->text() : modal->windowTitle();
                                                });
        QCOMPARE(opened, QStringList{TextCodec::toText(TableFullMessage)});
        QCOMPARE(kit.window->macros.macroCount, MaxMacros);
        QVERIFY(!kit.window->macros.modified);
    }

    // Each list accepts every drag that moves over it; a drop from anywhere but the other list
    // does nothing.
    void aDropFromTheWrongSourceDoesNothing()
    {
        TemplatesKit kit;
        MainWindow& w = *kit.window;
        w.templatesAction->trigger();
        kit.clickTemplate("ten");
        kit.select("STRG A");
        const QStringList files = QDir(kit.folder()).entryList(QDir::Files);

        QMimeData data;
        data.setText("anything");
        for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(w.macroList),
                                        static_cast<QAbstractItemView*>(kit.templates().templateList)}) {
            QWidget* viewport = list->viewport();
            const QPoint point = viewport->rect().center();
            QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QVERIFY(enter.isAccepted());
            QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QVERIFY(move.isAccepted());
            // A drop event from outside the program: its handler runs once the drag has ended.
            QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCOMPARE(modalsDuring([&] {
                         QApplication::sendEvent(viewport, &drop);
                         QCoreApplication::processEvents();
                     }),
                     QStringList{});
        }
        QCOMPARE(modalsDuring([&] {
                     w.dropOnMacroList(w.macroList);
                     w.dropOnMacroList(nullptr);
                     kit.templates().dropOnTemplateList(kit.templates().templateList);
                     kit.templates().dropOnTemplateList(nullptr);
                 }),
                 QStringList{});
        QCOMPARE(w.macros.macroCount, 3);
        QVERIFY(!w.macros.modified);
        QCOMPARE(QDir(kit.folder()).entryList(QDir::Files), files);
        QVERIFY(!kit.templates().detailPanel->acceptDrops());
        QVERIFY(!kit.templates().acceptDrops());
    }
};

QTEST_MAIN(TestMainTemplates)
#include "tst_maintemplates.moc"
