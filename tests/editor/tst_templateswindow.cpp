// The templates window: the template list and the detail labels, the popup's Rename, Delete and
// Clear All, and macro rows dropped on the list from the macro list.

#include "core/Template.h"
#include "editor/TemplatesWindow.h"
#include "platform/AppFolders.h"
#include "platform/DesignScale.h"
#include "support/ModalAnswerer.h"
#include "support/UserFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

const QString kFixtures = QStringLiteral(HLVN_FIXTURES_DIR "/templates/");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QStringList selected(const QListWidget* list)
{
    QStringList rows;
    for (const QListWidgetItem* item : list->selectedItems())
        rows << item->text();
    return rows;
}

// Every file and folder below `root`, as paths relative to it.
QStringList tree(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// A templates window with the fixture templates in the templates folder below temporary user
// folders, and a macro list of two rows (hotkey, ten commands) to drop from. Modal windows that no
// answerer took are noted and closed, so that a test fails instead of waiting for ever.
struct Kit : QObject {
    Kit()
    {
        QApplication::setApplicationName("HalvornWizard");
        QDir().mkpath(folder());
        for (const QString& name : QDir(kFixtures).entryList(QDir::Files))
            QFile::copy(kFixtures + name, folder() + name);

        macroList.setColumnCount(11);
        macroList.addTopLevelItem(new QTreeWidgetItem(
            QStringList{"STRG A", "Say hello", "", "Bow", "", "", "", "", "", "", "Say bye"}));
        macroList.addTopLevelItem(new QTreeWidgetItem(
            QStringList{"B", QString::fromUtf8("Say \u00e4\u20ac"), "", "", "", "", "", "", "", "", ""}));
        window = std::make_unique<TemplatesWindow>(&macroList);

        watchdog.setInterval(200);
        connect(&watchdog, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == lastModal) {
                unexpected << modal->windowTitle();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                modal = nullptr;
            }
            lastModal = modal;
        });
        watchdog.start();
    }

    ~Kit() override
    {
        window.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected windows: " + unexpected.join(" | ")));
    }

    QString folder() const { return templatesFolder(); }
    // The user's data folder for the program, which holds the templates folder.
    QString dataFolder() const { return QFileInfo(folder().chopped(1)).path(); }

    // The user clicks the row `name` of the template list.
    void click(const QString& name)
    {
        const QList<QListWidgetItem*> rows = window->templateList->findItems(name, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(window->templateList->viewport(), Qt::LeftButton, {},
                          window->templateList->visualItemRect(rows.first()).center());
    }

    QStringList labels() const
    {
        QStringList texts;
        for (const QLabel* label : window->lineLabels)
            texts << label->text();
        return texts;
    }

    // A macro row of the macro list dropped on the template list, the input box answered.
    // A message that the name opens is answered into `message`.
    void dropMacroRow(int row, std::optional<QString> name, InputBoxSeen* seen = nullptr,
                      MessageBoxSeen* message = nullptr)
    {
        macroList.setCurrentItem(macroList.topLevelItem(row));
        InputBoxSeen ignored;
        answerNextInputBox(seen ? seen : &ignored, std::move(name), [message] {
            if (message)
                answerNextMessageBox(message);
        });
        window->dropOnTemplateList(&macroList);
    }

    TemporaryUserFolders userFolders;
    QTreeWidget macroList;
    std::unique_ptr<TemplatesWindow> window;
    QStringList unexpected;

private:
    QTimer watchdog;
    QPointer<QWidget> lastModal;
};

const QStringList kFixtureRows{"bytes", "ctrl-z-first", "ctrl-z-inside", "empty", "lf-only", "ten", "three", "twelve"};
const QStringList kTen{"Say one", "Bow", "Say three", "Say four", "Say five",
                       "Say six", "Say seven", "Say eight", "Say nine", "Say ten"};

} // namespace

class TestTemplatesWindow : public QObject {
    Q_OBJECT

private slots:
    void hiddenUntilShownAndRebuiltAtEveryShowing()
    {
        Kit kit;
        TemplatesWindow& w = *kit.window;
        QVERIFY(!w.isVisible());
        QCOMPARE(w.windowTitle(), QString("Templates"));
        QCOMPARE(w.templateList->count(), 0);

        w.show();
        QCOMPARE(rows(w.templateList), kFixtureRows);
        QCOMPARE(selected(w.templateList), QStringList{});

        kit.click("ten");
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        QFile::copy(kFixtures + "three.mcr", kit.folder() + "Added.mcr");
        w.show();
        QCOMPARE(rows(w.templateList), QStringList{"Added"} + kFixtureRows);
        QCOMPARE(selected(w.templateList), QStringList{});
        QCOMPARE(kit.labels(), kTen); // the labels keep their text
    }

    // A user's selection loads the template; a short file keeps the tail of the one before, a file
    // without data loads nothing.
    void aSelectionLoadsAndShowsTheTemplate()
    {
        Kit kit;
        TemplatesWindow& w = *kit.window;
        w.show();
        QCOMPARE(kit.labels(), QStringList(10, QString()));
        kit.click("ten");
        QCOMPARE(kit.labels(), kTen);
        kit.click("three");
        QCOMPARE(kit.labels(), QStringList({"Say A", "Say B", "Say C"}) + kTen.mid(3));
        kit.click("empty");
        QCOMPARE(kit.labels(), QStringList({"Say A", "Say B", "Say C"}) + kTen.mid(3));
        QTest::keyClick(w.templateList, Qt::Key_Up); // "ctrl-z-inside", by the keyboard
        QCOMPARE(kit.labels(), QStringList({"Say x", "Say y", "Say C"}) + kTen.mid(3));
        QCOMPARE(w.selectedTemplate().lines[1], std::string("Say y"));
    }

    // The bubble over a label shows the label's line as plain text, even where it looks like
    // markup. A long line shows its start, as the macro list shows it, in the label and in the
    // bubble; the template keeps the whole line.
    void aLabelsBubbleShowsItsLine()
    {
        Kit kit;
        QFile file(kit.folder() + "markup.mcr");
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray longLine = "Say " + QByteArray(4 * ListCellLimit, 'x');
        const QString longLineShown = QString::fromLatin1(longLine.left(ListCellLimit)) + QChar(0x2026);
        file.write("Say <b>bold</b> & more\r\n" + longLine + "\r\n");
        file.close();
        TemplatesWindow& w = *kit.window;
        w.show();
        kit.click("ten");
        kit.click("markup");
        for (int k : {0, 1}) {
            QLabel* label = w.lineLabels[static_cast<std::size_t>(k)];
            const QPoint inside = label->rect().center();
            QHelpEvent help(QEvent::ToolTip, inside, label->mapToGlobal(inside));
            QApplication::sendEvent(label, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QTextDocument shown;
            shown.setHtml(QToolTip::text());
            QCOMPARE(shown.toPlainText(), k == 0 ? QString("Say <b>bold</b> & more") : longLineShown);
            QToolTip::hideText();
        }
        QCOMPARE(w.lineLabels[1]->text(), longLineShown);
        QCOMPARE(w.selectedTemplate().lines[1], longLine.toStdString());
        // One label under another, 16 pixels apart, each as wide as its text.
        for (int k = 0; k < 10; ++k)
            QCOMPARE(w.lineLabels[static_cast<std::size_t>(k)]->pos(), QPoint(DesignScale::px(8), DesignScale::px(8 + 16 * k)));
        QVERIFY(w.lineLabels[1]->width() > w.lineLabels[0]->width());
        QCOMPARE(w.lineLabels[2]->text(), QString("Say three"));
    }

    void thePopupHoldsRenameDeleteClearAll()
    {
        Kit kit;
        QStringList items;
        for (const QAction* action : kit.window->templateMenu->actions())
            items << action->text();
        QCOMPARE(items, (QStringList{"Rename", "Delete", "Clear All"}));
        QCOMPARE(kit.window->templateList->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void deleteRemovesTheSelectedTemplateWithoutAQuestion()
    {
        Kit kit;
        TemplatesWindow& w = *kit.window;
        w.show();
        w.deleteAction->trigger(); // no row selected: nothing happens
        QCOMPARE(rows(w.templateList), kFixtureRows);

        kit.click("ten");
        w.deleteAction->trigger();
        QVERIFY(!QFile::exists(kit.folder() + "ten.mcr"));
        QCOMPARE(rows(w.templateList), QStringList(kFixtureRows).filter(QRegularExpression("^(?!ten$)")));
        QCOMPARE(selected(w.templateList), QStringList{});
        QCOMPARE(kit.labels(), kTen);
        QCOMPARE(w.selectedTemplate().lines[0], std::string("Say one"));
    }

    void renameAsksForTheNewName_data()
    {
        QTest::addColumn<QVariant>("answer"); // a QString, or nothing for Cancel
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        const QStringList untouched{"ten.mcr", "three.mcr"};
        QTest::newRow("a new name") << QVariant("Heal all") << QStringList{"Heal all.mcr", "three.mcr"} << QString();
        QTest::newRow("cancel") << QVariant() << untouched << QString();
        QTest::newRow("empty") << QVariant("") << untouched << QString();
        QTest::newRow("the name of another template: not reported") << QVariant("three") << untouched << QString();
        QTest::newRow("the same name") << QVariant("ten") << untouched << QString();
        const QString rule = QString::fromLatin1(TemplateNameRuleMessage.data(), TemplateNameRuleMessage.size());
        QTest::newRow("into the parent folder") << QVariant("../ten") << untouched << rule;
        QTest::newRow("into a sub-folder") << QVariant("sub/ten") << untouched << rule;
        QTest::newRow("dots only") << QVariant("..") << untouched << rule;
    }

    void renameAsksForTheNewName()
    {
        QFETCH(QVariant, answer);
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        Kit kit;
        for (const QString& name : QDir(kit.folder()).entryList(QDir::Files))
            if (name != "ten.mcr" && name != "three.mcr")
                QFile::remove(kit.folder() + name);
        QDir(kit.folder()).mkdir("sub");
        const QByteArray ten = readFile(kit.folder() + "ten.mcr");
        TemplatesWindow& w = *kit.window;
        w.show();
        kit.click("ten");

        InputBoxSeen seen;
        MessageBoxSeen shownMessage;
        answerNextInputBox(&seen, answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt,
                           [&shownMessage, message] {
                               if (!message.isEmpty())
                                   answerNextMessageBox(&shownMessage);
                           });
        w.renameAction->trigger();

        QCOMPARE(seen.caption, QString("Rename Template"));
        QCOMPARE(seen.prompt, QString("Please enter a new name for:"));
        QCOMPARE(seen.text, QString("ten"));
        QCOMPARE(shownMessage.text, message);
        QCOMPARE(QDir(kit.folder()).entryList(QDir::Files), files);
        QCOMPARE(readFile(kit.folder() + files.first()), ten);
        QStringList expectedTree{"Templates", "Templates/sub"};
        for (const QString& file : files)
            expectedTree << "Templates/" + file;
        expectedTree.sort();
        QCOMPARE(tree(kit.dataFolder()), expectedTree);
    }

    void renameWithoutASelectedRowDoesNothing()
    {
        Kit kit;
        kit.window->show();
        kit.window->renameAction->trigger(); // the watchdog fails the test if an input box opens
        QCOMPARE(rows(kit.window->templateList), kFixtureRows);
    }

    void clearAllAsksOnce_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    // Yes deletes every template file; a folder whose name ends in ".mcr" stays, as do other files.
    void clearAllAsksOnce()
    {
        QFETCH(bool, yes);
        Kit kit;
        QDir(kit.folder()).mkdir("folder.mcr");
        const QStringList kRowsWithFolder{".hidden", "bytes",   "ctrl-z-first", "ctrl-z-inside", "empty",
                                          "folder",  "lf-only", "ten",          "three",         "twelve"};
        QFile::copy(kFixtures + "ten.mcr", kit.folder() + "notes.txt");
        QFile::copy(kFixtures + "ten.mcr", kit.folder() + ".hidden.mcr");
        TemplatesWindow& w = *kit.window;
        w.show();
        kit.click("ten");
        QCOMPARE(rows(w.templateList), kRowsWithFolder);

        MessageBoxSeen question;
        answerNextMessageBox(&question, yes ? QMessageBox::Yes : QMessageBox::No);
        w.clearAllAction->trigger();
        QCOMPARE(question.text, QString("Sure you want to delete ALL templates ??"));
        QCOMPARE(question.caption, QString("Halvorn Wizard"));
        QCOMPARE(question.buttonCount, 2);
        if (yes) {
            QCOMPARE(rows(w.templateList), QStringList{"folder"});
            QCOMPARE(QDir(kit.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     (QStringList{"folder.mcr", "notes.txt"}));
        } else {
            QCOMPARE(rows(w.templateList), kRowsWithFolder);
            QCOMPARE(selected(w.templateList), QStringList{"ten"});
        }
        QCOMPARE(kit.labels(), kTen);
    }

    // A macro row dropped on the list becomes a template file of ten lines under the typed name;
    // its row is selected, and the labels show the commands just saved, which are now the
    // selected template: the one a drag onto the macro list inserts.
    void aDroppedMacroRowBecomesATemplate()
    {
        Kit kit;
        TemplatesWindow& w = *kit.window;
        w.show();
        kit.click("three");

        InputBoxSeen seen;
        kit.dropMacroRow(1, "Greeting", &seen);
        QCOMPARE(seen.caption, QString::fromUtf8("Template hinzuf\u00fcgen"));
        QCOMPARE(seen.prompt, QString("Please enter a name for the template:"));
        QCOMPARE(seen.text, QString());
        QCOMPARE(readFile(kit.folder() + "Greeting.mcr"), QByteArray("Say \xe4\x80\r\n") + QByteArray("\r\n").repeated(9));
        QCOMPARE(rows(w.templateList), (QStringList{"bytes", "ctrl-z-first", "ctrl-z-inside", "empty", "Greeting",
                                                     "lf-only", "ten", "three", "twelve"}));
        QCOMPARE(selected(w.templateList), QStringList{"Greeting"});
        QCOMPARE(kit.labels(), QStringList{QString::fromUtf8("Say \u00e4\u20ac")} + QStringList(9, QString()));
        QCOMPARE(w.selectedTemplate().lines[0], std::string("Say \xe4\x80"));
        QCOMPARE(w.selectedTemplate().lines[1], std::string());

        // The same name again: the template is replaced without a question.
        kit.dropMacroRow(0, "Greeting");
        QCOMPARE(readFile(kit.folder() + "Greeting.mcr"),
                 QByteArray("Say hello\r\n\r\nBow\r\n\r\n\r\n\r\n\r\n\r\n\r\nSay bye\r\n"));
        QCOMPARE(selected(w.templateList), QStringList{"Greeting"});
        QCOMPARE(kit.labels(), (QStringList{"Say hello", "", "Bow", "", "", "", "", "", "", "Say bye"}));
    }

    // A typed name is the name's UTF-8; the row selected after the save is that file's, also
    // where a name of other bytes reads the same ("caf\xE9").
    void aDroppedMacroRowSelectsTheFileItWrote()
    {
        Kit kit;
        const QByteArray folder = QFile::encodeName(kit.folder());
        std::FILE* other = std::fopen((folder + "caf\xE9.mcr").constData(), "wb");
        QVERIFY(other);
        std::fclose(other);
        TemplatesWindow& w = *kit.window;
        w.show();

        kit.dropMacroRow(0, "caf\u00e9");
        QCOMPARE(rows(w.templateList).count("caf\u00e9"), 2);
        QCOMPARE(selected(w.templateList), QStringList{"caf\u00e9"});
        QVERIFY(QFile::exists(QFile::decodeName(folder + "caf\xC3\xA9.mcr")));
        w.deleteAction->trigger();
        QVERIFY(!QFile::exists(QFile::decodeName(folder + "caf\xC3\xA9.mcr")));
        QCOMPARE(rows(w.templateList).count("caf\u00e9"), 1);
        QCOMPARE(std::remove((folder + "caf\xE9.mcr").constData()), 0);
    }

    void aDropCancelledWritesNothing()
    {
        Kit kit;
        kit.window->show();
        const QStringList before = tree(kit.dataFolder());
        kit.dropMacroRow(0, std::nullopt);
        QCOMPARE(tree(kit.dataFolder()), before);
        QCOMPARE(kit.labels(), QStringList(10, QString()));
    }

    // A name that would reach outside the templates folder, or name no file, is refused with the
    // rule; nothing is written anywhere.
    void anInvalidNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("parent folder") << "../outside";
        QTest::newRow("absolute path") << (QDir::tempPath() + "/outside");
        QTest::newRow("sub-folder") << "sub/inside";
        QTest::newRow("one dot") << ".";
        QTest::newRow("two dots") << "..";
    }

    void anInvalidNameIsRefused()
    {
        QFETCH(QString, name);
        Kit kit;
        QDir(kit.folder()).mkdir("sub");
        kit.window->show();
        const QStringList before = tree(kit.dataFolder());
        MessageBoxSeen message;
        kit.dropMacroRow(0, name, nullptr, &message);
        QCOMPARE(message.text, QString::fromLatin1(TemplateNameRuleMessage.data(), TemplateNameRuleMessage.size()));
        QVERIFY(message.text.contains("\"/\""));
        QCOMPARE(tree(kit.dataFolder()), before);
        QVERIFY(!QFile::exists(QDir::tempPath() + "/outside.mcr"));
        QCOMPARE(kit.labels(), QStringList(10, QString()));
    }

    // A write that fails (here a file size limit, as a full disk) shows the error, keeps the
    // template that was there and leaves no other file.
    void aFailedSaveKeepsTheOldTemplate()
    {
        Kit kit;
        kit.window->show();
        const QByteArray ten = readFile(kit.folder() + "ten.mcr");
        const QStringList before = tree(kit.dataFolder());

        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        MessageBoxSeen error;
        kit.dropMacroRow(0, "ten", nullptr, &error);
        ::setrlimit(RLIMIT_FSIZE, &saved);

        QVERIFY2(error.text.startsWith("Cannot write file \"" + kit.folder() + "ten.mcr\""), qPrintable(error.text));
        QCOMPARE(readFile(kit.folder() + "ten.mcr"), ten);
        QCOMPARE(tree(kit.dataFolder()), before);
        QCOMPARE(kit.labels(), QStringList(10, QString())); // the handler ended at the error
    }

    void aDropWithoutASelectedMacroRowDoesNothing()
    {
        Kit kit;
        kit.window->show();
        const QStringList before = tree(kit.dataFolder());
        kit.macroList.clearSelection();
        kit.window->dropOnTemplateList(&kit.macroList); // the watchdog fails the test if a box opens
        QCOMPARE(tree(kit.dataFolder()), before);
    }

    // Only a drop from the macro list acts; the rest of the window takes no drop. (Drag events
    // over the two lists are tested with the main window.)
    void onlyADropFromTheMacroListActs()
    {
        Kit kit;
        TemplatesWindow& w = *kit.window;
        w.show();
        kit.macroList.setCurrentItem(kit.macroList.topLevelItem(0));
        const QStringList before = tree(kit.dataFolder());
        w.dropOnTemplateList(w.templateList); // a template dropped on its own list
        w.dropOnTemplateList(nullptr);        // a drag from outside the program
        w.dropOnTemplateList(&w);
        QCOMPARE(tree(kit.dataFolder()), before);

        QVERIFY(w.templateList->acceptDrops());
        QVERIFY(w.templateList->dragEnabled());
        QVERIFY(!w.acceptDrops());
        QVERIFY(!w.detailPanel->acceptDrops());
        for (const QLabel* label : w.lineLabels)
            QVERIFY(!label->acceptDrops());
    }
};

QTEST_MAIN(TestTemplatesWindow)
#include "tst_templateswindow.moc"
