// File New, Open, Save, Quit and the close request, with every answer of the save prompt.

#include "MainWindowTestKit.h"

#include "components/KeyCaptureBox.h"
#include "editor/MacroDialog.h"
#include "platform/TextCodec.h"
#include "support/FailingRead.h"
#include "support/ModalAnswerer.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <QMessageBox>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString kBob = fixtureClient() + "Desktop/acct1/ShardA/Bob/macros.txt";
const QString kAlice = fixtureClient() + "Desktop/acct1/ShardA/alice/Macros.txt";
const QByteArray kChangedFile = "A 0 0 0\r\nSay changed\r\n########\r\n";

// A window showing Bob's macros, changed and not saved.
void loadChangedBob(MainWindowKit& kit)
{
    kit.showWithClient();
    MainWindow& w = *kit.window;
    MainWindowKit::choose(w.characterBox, 2);
    QCOMPARE(rowCaptions(w.macroList), QStringList{"A"});
    w.macros[1].commands[0] = "Say changed";
    w.macros.modified = true;
}

const QByteArray kAlphaFile = "A 0 0 0\r\nSay alpha\r\n########\r\n";
const QByteArray kBetaFile = "B 0 0 0\r\nSay beta\r\n########\r\nC 0 0 0\r\nSay gamma\r\n########\r\n";

// A client folder of the test's own with the characters Alpha and Beta (entries 1 and 2 of the
// character box), each with its macros.txt; returns the shard's folder.
QString showTwoCharacters(MainWindowKit& kit)
{
    const QString shard = kit.file("client/desktop/acct/shard/");
    writeFile(shard + "Alpha/macros.txt", kAlphaFile);
    writeFile(shard + "Beta/macros.txt", kBetaFile);
    kit.window->show();
    kit.window->clientFolder = kit.file("client/").toStdString();
    kit.window->fillAccounts();
    return shard;
}

// The save that `caller` asks for, on a changed table, with the save prompt answered Yes: File,
// Save, New, Open (whose open dialog is then cancelled) or Quit, or the pick of character entry 1.
void saveAt(MainWindowKit& kit, const QString& caller)
{
    MainWindow& w = *kit.window;
    kit.promptAnswer = 1;
    if (caller == "save")
        w.saveAction->trigger();
    else if (caller == "new")
        w.newAction->trigger();
    else if (caller == "open")
        w.openAction->trigger();
    else if (caller == "quit")
        w.quitAction->trigger();
    else
        MainWindowKit::choose(w.characterBox, 1);
}

// A macro file of the macros F<first> to F<last>, each saying its number.
QByteArray numberedMacros(int first, int last)
{
    QByteArray file;
    for (int i = first; i <= last; ++i)
        file += "F" + QByteArray::number(i) + " 0 0 0\r\nSay " + QByteArray::number(i) + "\r\n########\r\n";
    return file;
}

// Runs `action` with `path` as the answer of its file dialog and returns the message box shown.
MessageBoxSeen messageFor(MainWindowKit& kit, QAction* action, const QString& path)
{
    kit.fileAnswers << path;
    MessageBoxSeen seen;
    answerNextMessageBox(&seen);
    action->trigger();
    return seen;
}

// Answers the next question box as a user does: `key` goes to the widget that has the keyboard
// focus in the box, once the box is the active window; a key of 0 clicks Yes instead. The box
// must close on it.
void answerNextQuestion(MessageBoxSeen* seen, int key)
{
    answerNextModal([seen, key](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen->shown = true;
        seen->text = box->text();
        if (key == 0) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        } else {
            QVERIFY(QTest::qWaitForWindowActive(box));
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus && focus->window() == box);
            QTest::keyClick(focus, static_cast<Qt::Key>(key));
        }
        QVERIFY2(!box->isVisible(), "the question stayed open");
    });
}

} // namespace

class TestMainFile : public QObject {
    Q_OBJECT

private slots:
    void newClearsWithoutAskingWhenUnchanged()
    {
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        const int charIndex = w.lastCharacterIndex;
        w.newAction->trigger();
        QCOMPARE(kit.promptsShown, 0);
        QCOMPARE(w.macroList->topLevelItemCount(), 0);
        QCOMPARE(w.macros.macroCount, 0);
        QCOMPARE(w.lastCharacterIndex, charIndex);
    }

    void newAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Yes, saved") << 1 << "saved.txt" << true;
        QTest::newRow("Yes, save dialog cancelled") << 1 << "" << false;
        QTest::newRow("No") << 2 << "" << true;
        QTest::newRow("Cancel") << 3 << "" << false;
    }

    void newAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, cleared);
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        // The save dialog starts in the folder of the table's file, wherever it was last pointed.
        w.saveDialog.initialDir = "/start/";
        const QString saved = saveAs.isEmpty() ? QString() : kit.file(saveAs);
        kit.fileAnswers << saved;
        kit.promptAnswer = answer;
        w.newAction->trigger();

        QCOMPARE(kit.promptsShown, 1);
        QCOMPARE(kit.dialogs.size(), answer == 1 ? 1 : 0);
        if (answer == 1)
            QCOMPARE(kit.dialogs[0].initialDir, fixtureClient() + "Desktop/acct1/ShardA/Bob/");
        if (!saved.isEmpty()) {
            QCOMPARE(readFile(saved), kChangedFile);
            QCOMPARE(text(w.lastDir), kit.file(""));
        }
        QCOMPARE(w.macroList->topLevelItemCount(), cleared ? 0 : 1);
        QCOMPARE(w.macros.macroCount, cleared ? 0 : 1);
        QCOMPARE(w.macros.modified, !cleared);

        // After a cleared table the next New asks nothing.
        if (cleared) {
            kit.promptAnswer = 0;
            w.newAction->trigger();
            QCOMPARE(kit.promptsShown, 1);
        }
    }

    void openAsksThenAlwaysOffersTheOpenDialog_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("dialogAnswers");
        QTest::addColumn<bool>("savedFile");
        QTest::addColumn<bool>("aliceLoaded");
        const QString save = "save";
        QTest::newRow("unchanged, opened") << false << 0 << QStringList{"alice"} << false << true;
        QTest::newRow("unchanged, open cancelled") << false << 0 << QStringList{""} << false << false;
        QTest::newRow("Yes, saved, opened") << true << 1 << QStringList{save, "alice"} << true << true;
        QTest::newRow("Yes, save cancelled, opened") << true << 1 << QStringList{"", "alice"} << false << true;
        QTest::newRow("No, open cancelled") << true << 2 << QStringList{""} << false << false;
        QTest::newRow("Cancel, opened: changes dropped") << true << 3 << QStringList{"alice"} << false << true;
        QTest::newRow("Cancel, open cancelled: changes kept") << true << 3 << QStringList{""} << false << false;
    }

    void openAsksThenAlwaysOffersTheOpenDialog()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QStringList, dialogAnswers);
        QFETCH(bool, savedFile);
        QFETCH(bool, aliceLoaded);
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        w.macros.modified = modified;
        const QString bobFolder = text(w.lastDir);
        w.saveDialog.initialDir = "/elsewhere/";
        const QString saved = kit.file("saved.txt");
        for (const QString& name : dialogAnswers)
            kit.fileAnswers << (name == "save" ? saved : name == "alice" ? kAlice : QString());
        kit.promptAnswer = answer;
        w.openAction->trigger();

        QCOMPARE(kit.promptsShown, modified ? 1 : 0);
        // The save dialog, when Yes asked for it, and then the open dialog start at lastDir, which
        // a confirmed save has moved to the saved file's folder.
        QCOMPARE(kit.dialogs.size(), dialogAnswers.size());
        QCOMPARE(kit.dialogs.first().initialDir, bobFolder);
        QCOMPARE(kit.dialogs.last().initialDir, savedFile ? kit.file("") : bobFolder);
        QCOMPARE(kit.dialogs.last().kind, FileDialog::Kind::Open);
        // It offers the name of the table's file, the one saved last or Bob's.
        QCOMPARE(kit.dialogs.last().fileName, savedFile ? QString("saved.txt") : QString("macros.txt"));
        QCOMPARE(kit.dialogs.last().title, QString("Open File"));
        QCOMPARE(QFile::exists(saved), savedFile);
        if (savedFile)
            QCOMPARE(readFile(saved), kChangedFile);
        if (aliceLoaded) {
            QCOMPARE(rowCaptions(w.macroList), (QStringList{"STRG Shift F1", "Alt Num 3"}));
            QVERIFY(!w.macros.modified);
            QCOMPARE(text(w.lastDir), fixtureClient() + "Desktop/acct1/ShardA/alice/");
        } else {
            QCOMPARE(rowCaptions(w.macroList), QStringList{"A"});
            QCOMPARE(w.macros.modified, modified && !savedFile);
            QCOMPARE(text(w.lastDir), savedFile ? kit.file("") : bobFolder);
        }
        // The folder boxes go back to their first entry in every case.
        QCOMPARE(w.accountBox->currentIndex(), 0);
        QCOMPARE(w.shardBox->currentIndex(), 0);
        QCOMPARE(w.characterBox->currentIndex(), 0);
        QCOMPARE(w.characterBox->count(), 4);
        QCOMPARE(w.lastCharacterIndex, 0);
    }

    void openingAMissingFileLeavesTheTableEmpty()
    {
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        w.macros.modified = false;
        const QString bobFolder = text(w.lastDir);
        kit.fileAnswers << kit.file("missing.txt");
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        w.openAction->trigger();
        QVERIFY(error.shown);
        QVERIFY2(error.text.contains("missing.txt") && error.text.contains("No such file"), qPrintable(error.text));
        QCOMPARE(w.macros.macroCount, 0);
        // The list shows what the table holds, and Bob, no longer loaded, loads when picked again.
        QCOMPARE(rowCaptions(w.macroList), QStringList());
        QCOMPARE(text(w.lastDir), bobFolder);
        QCOMPARE(w.characterBox->currentIndex(), 2);
        QCOMPARE(w.lastCharacterIndex, 0);
        MainWindowKit::choose(w.characterBox, 2);
        QCOMPARE(rowCaptions(w.macroList), QStringList{"A"});
    }

    // A read error part-way through the file: the error box, then the list shows exactly the
    // macros that the table holds and counts, and Insert Macro writes a record after them.
    void aReadErrorPartWayListsWhatTheTableHolds()
    {
        MainWindowKit kit;
        kit.window->show();
        MainWindow& w = *kit.window;
        QByteArray file;
        int goodBytes = 0;
        for (int i = 1; i <= 300; ++i) {
            file += "F" + QByteArray::number(i) + " 0 0 0\r\nSay " + QByteArray::number(i) + "\r\n########\r\n";
            if (i == 214)
                goodBytes = int(file.size());
        }
        writeFile(kit.file("macros.txt"), file);
        kit.fileAnswers << kit.file("macros.txt");
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        {
            const FailingRead failing(kit.file("macros.txt").toStdString(), std::size_t(goodBytes));
            w.openAction->trigger();
        }
        QCOMPARE(error.text, "Cannot read file \"" + kit.file("macros.txt") + "\": Input/output error");
        QCOMPARE(w.macros.macroCount, 214);
        QCOMPARE(w.macroList->topLevelItemCount(), 214);
        QCOMPARE(w.macroList->topLevelItem(213)->text(1), QString("Say 214"));

        answerNextModal([&](QWidget*) {
            w.macroDialog()->keyBox->keyName = "Q";
            w.macroDialog()->commandList->addItem("Say new");
            QTest::mouseClick(w.macroDialog()->okButton, Qt::LeftButton);
        });
        w.insertMacroAction->trigger();
        QCOMPARE(w.macros.macroCount, 215);
        QCOMPARE(w.macros[215].caption, std::string("Q"));
        QCOMPARE(w.macroList->topLevelItemCount(), 215);
        QCOMPARE(w.macroList->topLevelItem(0)->text(1), QString("Say 1"));
        QCOMPARE(w.macroList->topLevelItem(214)->text(1), QString("Say new"));
    }

    void openingMoreThanTheTableHoldsSaysSo()
    {
        MainWindowKit kit;
        kit.window->show();
        QByteArray big;
        for (int i = 0; i < 401; ++i)
            big += "F" + QByteArray::number(i) + " 0 0 0\r\nSay " + QByteArray::number(i) + "\r\n########\r\n";
        writeFile(kit.file("big.txt"), big);
        kit.fileAnswers << kit.file("big.txt");
        MessageBoxSeen message;
        answerNextMessageBox(&message);
        kit.window->openAction->trigger();
        QVERIFY(message.shown);
        QCOMPARE(message.caption, QString("Halvorn Wizard"));
        QVERIFY(!message.hasIcon);
        QCOMPARE(message.buttonCount, 1);
        QVERIFY2(message.text.contains("400"), qPrintable(message.text));
        QCOMPARE(kit.window->macroList->topLevelItemCount(), 400);
    }

    // A command line of megabytes (a file that is not a macro file) shows its start in the list at
    // once; the table keeps the whole line and saves it byte for byte.
    void longCommandLineShowsItsStart()
    {
        MainWindowKit kit;
        kit.window->show();
        MainWindow& w = *kit.window;
        QByteArray line = "Say ";
        while (line.size() < 5 * 1024 * 1024)
            line += "0123456789abcdefghijklmnopqrstuvwxyz\xe4\x85";
        const QByteArray file = "A 0 0 0\r\n" + line + "\r\nBow\r\n########\r\n";
        writeFile(kit.file("long.txt"), file);
        kit.fileAnswers << kit.file("long.txt");
        w.openAction->trigger();
        QCOMPARE(w.macros[1].commands[0], line.toStdString());

        QElapsedTimer painting;
        painting.start();
        w.macroList->viewport()->grab();
        const qint64 paintMs = painting.elapsed();
        const QTreeWidgetItem* row = w.macroList->topLevelItem(0);
        QCOMPARE(row->text(1), TextCodec::toText(line.left(int(ListCellLimit)).toStdString()) + QChar(0x2026));
        QCOMPARE(row->text(2), QString("Bow"));
        QVERIFY2(paintMs < 2000, qPrintable(QString("painting took %1 ms").arg(paintMs)));

        kit.fileAnswers << kit.file("saved.txt");
        w.saveAction->trigger();
        QCOMPARE(readFile(kit.file("saved.txt")), file);
    }

    // A file with LF line ends reads as one key line of any length: the hotkey cell and the status
    // bar show its start, the row still finds its macro by the whole caption, and the file is saved
    // back byte for byte.
    void longKeyLineShowsItsStart()
    {
        MainWindowKit kit;
        kit.window->show();
        MainWindow& w = *kit.window;
        QByteArray key;
        while (key.size() <= 4 * int(ListCellLimit))
            key += "Bow\nSay\xe4\n";
        const QByteArray file = key + " 0 0 0\r\nSay hi\r\n########\r\n";
        writeFile(kit.file("lf.txt"), file);
        kit.fileAnswers << kit.file("lf.txt");
        w.openAction->trigger();
        QCOMPARE(w.macros[1].key, key.toStdString());
        QTreeWidgetItem* row = w.macroList->topLevelItem(0);
        const QString shownKey = TextCodec::toText(key.left(int(ListCellLimit)).toStdString()) + QChar(0x2026);
        QCOMPARE(row->text(0), shownKey);
        QCOMPARE(row->text(1), QString("Say hi"));

        const QPoint inside = w.macroList->visualItemRect(row).center();
        QMouseEvent move(QEvent::MouseMove, inside, w.macroList->viewport()->mapToGlobal(inside), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        w.showHoveredHotkey(&move);
        QCOMPARE(w.statusText->text(), "Key: " + shownKey);

        w.macroList->setCurrentItem(row);
        QString keyName;
        answerNextModal([&](QWidget*) {
            keyName = w.macroDialog()->keyBox->keyName;
            QTest::mouseClick(w.macroDialog()->okButton, Qt::LeftButton);
        });
        w.changeMacroAction->trigger();
        QCOMPARE(keyName, TextCodec::toText(key.toStdString()));
        QVERIFY(w.macros.modified);

        kit.fileAnswers << kit.file("saved.txt");
        w.saveAction->trigger();
        QCOMPARE(readFile(kit.file("saved.txt")), file);
    }

    void saveWritesWithoutAsking_data()
    {
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("unchanged table") << false << QByteArray("A 0 0 0\r\nSay I am Bob\r\n########\r\n");
        QTest::newRow("empty table") << true << QByteArray();
    }

    void saveWritesWithoutAsking()
    {
        QFETCH(bool, emptyTable);
        QFETCH(QByteArray, content);
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 2);
        if (emptyTable)
            w.newAction->trigger();
        const QString bobFolder = text(w.lastDir);
        w.saveDialog.initialDir = "/elsewhere/";
        const QString saved = kit.file("Macros.txt");
        writeFile(saved, "old content that is replaced when the user says so");
        kit.fileAnswers << saved;
        MessageBoxSeen question;
        answerNextMessageBox(&question, QMessageBox::Yes);
        w.saveAction->trigger();
        QVERIFY(question.shown);
        QCOMPARE(kit.promptsShown, 0);
        QCOMPARE(kit.dialogs.size(), 1);
        QCOMPARE(kit.dialogs[0].kind, FileDialog::Kind::Save);
        QCOMPARE(kit.dialogs[0].title, QString("Save File"));
        QCOMPARE(kit.dialogs[0].initialDir, bobFolder);
        QCOMPARE(readFile(saved), content);
        QCOMPARE(text(w.lastDir), kit.file(""));
    }

    // Every save through the dialog, whoever asks for it, starts in the folder of the table's
    // file and offers its name: confirmed as offered, it writes back the file that the macros came
    // from, without a question, and no other character's file.
    void saveDialogOffersTheTablesFile_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::newRow("File, Save") << "save";
        QTest::newRow("File, New, Yes") << "new";
        QTest::newRow("File, Open, Yes") << "open";
        QTest::newRow("File, Quit, Yes") << "quit";
        QTest::newRow("character change, Yes") << "character";
    }

    void saveDialogOffersTheTablesFile()
    {
        QFETCH(QString, caller);
        MainWindowKit kit;
        const QString shard = showTwoCharacters(kit);
        MainWindow& w = *kit.window;
        // Alpha's macros, saved as offered: back into Alpha's file, asking nothing.
        MainWindowKit::choose(w.characterBox, 1);
        kit.fileAnswers << MainWindowKit::asOffered;
        w.saveAction->trigger();
        QCOMPARE(kit.dialogs.size(), 1);
        QCOMPARE(kit.dialogs[0].initialDir, shard + "Alpha/");
        QCOMPARE(kit.dialogs[0].fileName, QString("macros.txt"));
        QCOMPARE(readFile(shard + "Alpha/macros.txt"), kAlphaFile);

        // Beta's macros, one deleted, saved at the caller's prompt as offered.
        MainWindowKit::choose(w.characterBox, 2);
        kit.select("B");
        w.deleteMacroAction->trigger();
        kit.fileAnswers << MainWindowKit::asOffered;
        saveAt(kit, caller);

        QCOMPARE(kit.dialogs[1].kind, FileDialog::Kind::Save);
        QCOMPARE(kit.dialogs[1].initialDir, shard + "Beta/");
        QCOMPARE(kit.dialogs[1].fileName, QString("macros.txt"));
        QCOMPARE(readFile(shard + "Beta/macros.txt"), QByteArray("C 0 0 0\r\nSay gamma\r\n########\r\n"));
        QCOMPARE(readFile(shard + "Alpha/macros.txt"), kAlphaFile);
        QCOMPARE(QDir(shard + "Beta").entryList(QDir::Files), QStringList{"macros.txt"});
        // After File, New the table holds no file's macros: "Macros.txt" is offered.
        if (caller == "new") {
            kit.fileAnswers << QString();
            w.saveAction->trigger();
            QCOMPARE(kit.dialogs.last().initialDir, shard + "Beta/");
            QCOMPARE(kit.dialogs.last().fileName, QString("Macros.txt"));
        }
    }

    // A file of more macros than the table holds loads cut at 400 and does not count as the
    // table's own: saving over it, at File, Save or at the save prompt's Yes, asks first and says
    // what is lost, also after the table was saved to another file. No is a cancelled save; Yes
    // writes the 400 and makes it the table's own file.
    void replacingAFileCutAtItsLoadAsksFirst_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("savedElsewhereFirst");
        QTest::addColumn<bool>("replace");
        for (const char* caller : {"save", "new", "open", "quit", "character"}) {
            QTest::addRow("%s, No", caller) << QString::fromLatin1(caller) << false << false;
            QTest::addRow("%s, Yes", caller) << QString::fromLatin1(caller) << false << true;
        }
        QTest::newRow("saved to another file, then over it, No") << "save" << true << false;
        QTest::newRow("saved to another file, then over it, Yes") << "save" << true << true;
    }

    void replacingAFileCutAtItsLoadAsksFirst()
    {
        QFETCH(QString, caller);
        QFETCH(bool, savedElsewhereFirst);
        QFETCH(bool, replace);
        MainWindowKit kit;
        const QString shard = showTwoCharacters(kit);
        MainWindow& w = *kit.window;
        const QString cutFile = shard + "Beta/macros.txt";
        const QByteArray fileOf450 = numberedMacros(1, 450);
        writeFile(cutFile, fileOf450);
        MessageBoxSeen cutAtLoad;
        answerNextMessageBox(&cutAtLoad);
        MainWindowKit::choose(w.characterBox, 2);
        QVERIFY(cutAtLoad.shown);
        QCOMPARE(w.macros.macroCount, 400);
        kit.select("F1");
        w.deleteMacroAction->trigger();
        if (savedElsewhereFirst) {
            kit.fileAnswers << kit.file("other.txt");
            w.saveAction->trigger();
            QCOMPARE(readFile(kit.file("other.txt")), numberedMacros(2, 400));
            w.macros.modified = true;
        }

        MessageBoxSeen question;
        answerNextMessageBox(&question, replace ? QMessageBox::Yes : QMessageBox::No);
        kit.fileAnswers << (savedElsewhereFirst ? cutFile : MainWindowKit::asOffered);
        saveAt(kit, caller);

        const DialogSeen saveDialog = kit.dialogs.value(savedElsewhereFirst ? 1 : 0);
        QCOMPARE(saveDialog.kind, FileDialog::Kind::Save);
        QCOMPARE(saveDialog.fileName, QString(savedElsewhereFirst ? "other.txt" : "macros.txt"));
        QVERIFY(question.shown);
        QCOMPARE(question.caption, QString("Halvorn Wizard"));
        QCOMPARE(question.buttonCount, 2);
        QCOMPARE(question.text, "The file \"" + cutFile + "\" holds more macros than the editor could load (400).\n"
                                "Replacing it keeps only the 400 loaded macros: the others are lost.\n"
                                "Do you want to replace it?");
        if (!replace) {
            // Nothing is written; the table, its changes and the window stay.
            QCOMPARE(readFile(cutFile), fileOf450);
            QVERIFY(w.isVisible());
            QVERIFY(w.macros.modified);
            QCOMPARE(w.macroList->topLevelItemCount(), 399);
            QCOMPARE(w.macroList->topLevelItem(0)->text(0), QString("F2"));
            return;
        }
        QCOMPARE(readFile(cutFile), numberedMacros(2, 400));
        QCOMPARE(w.isVisible(), caller != "quit");
        // Saved, it is the table's own file: saving the table to it again asks nothing.
        if (caller == "save") {
            QVERIFY(!w.macros.modified);
            kit.fileAnswers << MainWindowKit::asOffered;
            w.saveAction->trigger();
            QCOMPARE(readFile(cutFile), numberedMacros(2, 400));
        }
    }

    // Qt's file dialogs cannot open in a folder below a name that is not UTF-8, nor in one that is
    // gone: they open in another folder, where the table's file name would stand for another file.
    // They offer no name then, so a save or an open confirmed as offered writes or reads nothing.
    void aDialogThatOpensElsewhereOffersNoName_data()
    {
        QTest::addColumn<QByteArray>("character");
        QTest::addColumn<bool>("gone"); // the character's folder is removed after the load
        QTest::addColumn<QString>("caller");
        QTest::newRow("not UTF-8, File, Save") << QByteArray("caf\xE9") << false << "save";
        QTest::newRow("not UTF-8, File, Open, Yes") << QByteArray("caf\xE9") << false << "open";
        QTest::newRow("not UTF-8, File, Quit, Yes") << QByteArray("caf\xE9") << false << "quit";
        QTest::newRow("gone, File, Save") << QByteArray("Beta") << true << "save";
    }

    void aDialogThatOpensElsewhereOffersNoName()
    {
        QFETCH(QByteArray, character);
        QFETCH(bool, gone);
        QFETCH(QString, caller);
        MainWindowKit kit;
        const QString shard = kit.file("client/desktop/acct/shard/");
        const std::string folder = QFile::encodeName(shard).toStdString() + character.toStdString() + "/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "macros.txt", std::ios::binary) << kAlphaFile.toStdString();
        kit.window->show();
        MainWindow& w = *kit.window;
        w.clientFolder = kit.file("client/").toStdString();
        w.fillAccounts();
        MainWindowKit::choose(w.characterBox, 1);
        QCOMPARE(w.lastDir, folder);
        w.macros[1].commands[0] = "Say changed";
        w.macros.modified = true;
        // A folder that is gone: the dialog would open in the working folder.
        const QString workingFolder = kit.file("working/");
        QVERIFY(QDir().mkpath(workingFolder));
        const QString before = QDir::currentPath();
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(workingFolder));
        if (gone)
            std::filesystem::remove_all(folder);

        kit.fileAnswers << MainWindowKit::asOffered << MainWindowKit::asOffered;
        saveAt(kit, caller);

        QCOMPARE(kit.dialogs.size(), caller == "open" ? 2 : 1);
        for (const DialogSeen& dialog : std::as_const(kit.dialogs))
            QCOMPARE(dialog.fileName, QString());
        if (!gone)
            QCOMPARE(readTestFile(folder + "macros.txt"), kAlphaFile.toStdString());
        QCOMPARE(QDir(shard).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(workingFolder).entryList(QDir::Files), QStringList());
        QVERIFY(w.isVisible());
        QVERIFY(w.macros.modified);
        QCOMPARE(w.macros[1].commands[0], std::string("Say changed"));
    }

    // A user who confirms the save dialog with Return and presses Return again at the question
    // keeps the file: No is the default answer of both questions before a file is replaced, the
    // one for the file cut at 400 macros at its load and the one for another existing file.
    // Escape keeps it too; only Yes replaces it.
    void returnAtAReplaceQuestionKeepsTheFile_data()
    {
        QTest::addColumn<bool>("cutFile"); // else another character's file
        QTest::addColumn<int>("key");      // 0: Yes is clicked
        QTest::addColumn<bool>("replaced");
        for (const auto& [cutFile, which] : {std::pair(true, "the file cut at its load"), std::pair(false, "another file")}) {
            QTest::addRow("%s, Return", which) << cutFile << int(Qt::Key_Return) << false;
            QTest::addRow("%s, Enter", which) << cutFile << int(Qt::Key_Enter) << false;
            QTest::addRow("%s, Escape", which) << cutFile << int(Qt::Key_Escape) << false;
            QTest::addRow("%s, Yes clicked", which) << cutFile << 0 << true;
        }
    }

    void returnAtAReplaceQuestionKeepsTheFile()
    {
        QFETCH(bool, cutFile);
        QFETCH(int, key);
        QFETCH(bool, replaced);
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        QString path;
        QByteArray before;
        QByteArray saved;
        if (cutFile) {
            path = showTwoCharacters(kit) + "Beta/macros.txt";
            before = numberedMacros(1, 450);
            writeFile(path, before);
            MessageBoxSeen cutAtLoad;
            answerNextMessageBox(&cutAtLoad);
            MainWindowKit::choose(w.characterBox, 2);
            QVERIFY(cutAtLoad.shown);
            saved = numberedMacros(1, 400);
        } else {
            loadChangedBob(kit);
            path = kit.file("other.txt");
            before = "another character's macros";
            writeFile(path, before);
            saved = kChangedFile;
        }

        MessageBoxSeen question;
        answerNextQuestion(&question, key);
        kit.fileAnswers << path;
        w.saveAction->trigger();

        QVERIFY(question.shown);
        QVERIFY2(question.text.endsWith("Do you want to replace it?"), qPrintable(question.text));
        QCOMPARE(readFile(path), replaced ? saved : before);
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    }

    // Saving over an existing file that is not the table's own asks first, naming the file; No
    // saves nothing, as a cancelled dialog.
    void replacingAnotherFileAsksFirst_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("replace");
        QTest::newRow("a new file: no question") << false << true;
        QTest::newRow("another file, Yes") << true << true;
        QTest::newRow("another file, No") << true << false;
    }

    void replacingAnotherFileAsksFirst()
    {
        QFETCH(bool, exists);
        QFETCH(bool, replace);
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        const QString path = kit.file("other.txt");
        if (exists)
            writeFile(path, "another character's macros");
        MessageBoxSeen question;
        if (exists)
            answerNextMessageBox(&question, replace ? QMessageBox::Yes : QMessageBox::No);
        kit.fileAnswers << path;
        w.saveAction->trigger();

        QCOMPARE(question.shown, exists);
        if (exists) {
            QCOMPARE(question.caption, QString("Halvorn Wizard"));
            QCOMPARE(question.text, "The file \"" + path + "\" already exists.\nDo you want to replace it?");
            QCOMPARE(question.buttonCount, 2);
        }
        QCOMPARE(readFile(path), replace ? kChangedFile : QByteArray("another character's macros"));
        QCOMPARE(w.macros.modified, !replace);
        QCOMPARE(text(w.lastDir), replace ? kit.file("") : fixtureClient() + "Desktop/acct1/ShardA/Bob/");
        // Saved, it is the table's own file: saving to it again asks nothing.
        if (replace) {
            kit.fileAnswers << path;
            w.saveAction->trigger();
            QCOMPARE(kit.dialogs.last().fileName, QString("other.txt"));
        }
    }

    // A name that the chosen folder holds in another letter case is that file, as on Windows:
    // Save replaces it under its own name, and Open reads it.
    void aNameInAnotherLetterCaseIsThatFile_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("File, Save") << true;
        QTest::newRow("File, Open") << false;
    }

    void aNameInAnotherLetterCaseIsThatFile()
    {
        QFETCH(bool, save);
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        w.macros.modified = save;
        writeFile(kit.file("macros.txt"), kAlphaFile);
        kit.fileAnswers << kit.file("Macros.txt");
        MessageBoxSeen question;
        if (save) {
            answerNextMessageBox(&question, QMessageBox::Yes);
            w.saveAction->trigger();
            QCOMPARE(question.text, "The file \"" + kit.file("macros.txt") + "\" already exists.\nDo you want to replace it?");
            QCOMPARE(readFile(kit.file("macros.txt")), kChangedFile);
        } else {
            w.openAction->trigger();
            QCOMPARE(rowCaptions(w.macroList), QStringList{"A"});
            QCOMPARE(w.macros[1].commands[0], std::string("Say alpha"));
        }
        QCOMPARE(QDir(kit.workDir.path()).entryList(QDir::Files), QStringList{"macros.txt"});
        QCOMPARE(text(w.lastDir), kit.file(""));
    }

    // A save beyond the file size limit (ulimit -f) ends in the error box; the program runs on,
    // the old file and the unsaved changes stay.
    void saveBeyondTheFileSizeLimitFails()
    {
        // Without the editor's guard the signal ends the test, whatever the test's runner ignores.
        std::signal(SIGXFSZ, SIG_DFL);
        MainWindowKit kit;
        kit.window->show();
        MainWindow& w = *kit.window;
        const QString path = kit.file("macros.txt");
        writeFile(path, kAlphaFile);
        kit.fileAnswers << path;
        w.openAction->trigger();
        w.macros[1].commands[0] = "Say " + std::string(8192, 'x');
        w.macros.modified = true;

        rlimit before {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit limited = before;
        limited.rlim_cur = 4096;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
        kit.fileAnswers << path;
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        w.saveAction->trigger();
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &before) == 0);

        QVERIFY(error.shown);
        QCOMPARE(error.text, "Cannot write file \"" + path + "\": File too large");
        QCOMPARE(readFile(path), kAlphaFile);
        QVERIFY(w.macros.modified);
        QVERIFY(w.isVisible());
        QCOMPARE(QDir(kit.workDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"macros.txt"});
    }

    // The guard against SIGXFSZ stays inside the editor: a program that the editor starts (the
    // desktop's opener of the About box's links is started the same way, by a QProcess) gets the
    // signal at its default, not ignored.
    void aStartedProgramGetsTheFileSizeSignalAtItsDefault()
    {
        std::signal(SIGXFSZ, SIG_DFL);
        MainWindowKit kit;
        struct sigaction inEditor {};
        QVERIFY(::sigaction(SIGXFSZ, nullptr, &inEditor) == 0);
        QVERIFY(inEditor.sa_handler != SIG_DFL);

        QProcess started;
        started.start("cat", {"/proc/self/status"});
        QVERIFY(started.waitForFinished(5000));
        const QString status = QString::fromLatin1(started.readAllStandardOutput());
        const QRegularExpressionMatch ignored =
            QRegularExpression("^SigIgn:\\s*([0-9a-f]+)$", QRegularExpression::MultilineOption).match(status);
        QVERIFY2(ignored.hasMatch(), qPrintable(status));
        bool isNumber = false;
        const qulonglong ignoredSignals = ignored.captured(1).toULongLong(&isNumber, 16);
        QVERIFY(isNumber);
        QCOMPARE(ignoredSignals & (1ULL << (SIGXFSZ - 1)), 0ULL);
    }

    void failedSaveKeepsTheMark()
    {
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        QVERIFY(QDir(kit.workDir.path()).mkdir("taken"));
        kit.fileAnswers << kit.file("taken");
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        w.saveAction->trigger();
        QVERIFY(error.shown);
        QVERIFY2(error.text.contains("taken"), qPrintable(error.text));
        QVERIFY(w.macros.modified);
        QCOMPARE(text(w.lastDir), fixtureClient() + "Desktop/acct1/ShardA/Bob/");
    }

    // A macro file that nobody may write is not replaced: the error box gives the system's
    // reason, and the file, its mode, the modified mark and the last folder stay.
    void readOnlyFileIsNotReplaced()
    {
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        const QString path = kit.file("Macros.txt");
        writeFile(path, "protected\r\n");
        const QByteArray localPath = QFile::encodeName(path);
        QVERIFY(::chmod(localPath.constData(), 0444) == 0);
        // Another file than the table's: the user is asked first and says Yes.
        kit.fileAnswers << path;
        MessageBoxSeen question;
        MessageBoxSeen error;
        answerNextMessageBox(&question, QMessageBox::Yes, [&error] { answerNextMessageBox(&error); });
        w.saveAction->trigger();
        QVERIFY(question.shown);
        QVERIFY(error.shown);
        QCOMPARE(error.caption, QString("Halvorn Wizard"));
        QCOMPARE(error.text, "Cannot write file \"" + path + "\": Permission denied");
        QCOMPARE(readFile(path), QByteArray("protected\r\n"));
        struct stat info {};
        QVERIFY(::stat(localPath.constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, 0444u);
        QVERIFY(w.macros.modified);
        QCOMPARE(text(w.lastDir), fixtureClient() + "Desktop/acct1/ShardA/Bob/");
    }

    // A named pipe chosen in the open dialog is refused at once instead of hanging the window.
    void openingANamedPipeIsRefused()
    {
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        w.macros.modified = false;
        const QString path = kit.file("pipe");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
        const MessageBoxSeen error = messageFor(kit, w.openAction, path);
        QVERIFY(error.shown);
        QCOMPARE(error.text, "Cannot open file \"" + path + "\": Not a regular file but a named pipe (FIFO); "
                             "only regular files are read");
        QCOMPARE(w.macros.macroCount, 0);
    }

    void closeRequest_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveConfirmed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("viaQuit");
        QTest::newRow("unchanged") << false << 0 << false << true << false;
        QTest::newRow("unchanged, File Quit") << false << 0 << false << true << true;
        QTest::newRow("Yes, saved") << true << 1 << true << true << false;
        QTest::newRow("Yes, save dialog cancelled") << true << 1 << false << false << false;
        QTest::newRow("No") << true << 2 << false << true << false;
        QTest::newRow("No, File Quit") << true << 2 << false << true << true;
        QTest::newRow("Cancel") << true << 3 << false << false << false;
    }

    void closeRequest()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, saveConfirmed);
        QFETCH(bool, closes);
        QFETCH(bool, viaQuit);
        MainWindowKit kit;
        loadChangedBob(kit);
        MainWindow& w = *kit.window;
        w.macros.modified = modified;
        // The save dialog starts in the folder of the table's file, wherever it was last pointed.
        w.saveDialog.initialDir = "/start/";
        const QString saved = kit.file("saved.txt");
        kit.fileAnswers << (saveConfirmed ? saved : QString());
        kit.promptAnswer = answer;
        if (viaQuit)
            w.quitAction->trigger();
        else
            w.close();

        QCOMPARE(kit.promptsShown, modified ? 1 : 0);
        QCOMPARE(w.isVisible(), !closes);
        QCOMPARE(QFile::exists(saved), saveConfirmed);
        if (answer == 1)
            QCOMPARE(kit.dialogs.value(0).initialDir, fixtureClient() + "Desktop/acct1/ShardA/Bob/");
        // The settings are written exactly when the window closes, after the macros; lastDir is
        // then the saved file's folder.
        const QByteArray settings = readFile(kit.settingsFile());
        QCOMPARE(!settings.isEmpty(), closes);
        if (closes) {
            const QString lastDir = saveConfirmed ? kit.file("") : fixtureClient() + "Desktop/acct1/ShardA/Bob/";
            QVERIFY2(settings.contains("\r\nPath=" + lastDir.toUtf8() + "\r\n"), settings.constData());
        }
    }

    // The settings file cannot be written at the close: the error is shown and the window closes
    // all the same, after the macros' own prompt. Root ignores permission bits, so the file system
    // refuses by what is in the way: a folder where the file should be, or a file where its folder
    // should be.
    void failedSettingsWriteStillCloses_data()
    {
        QTest::addColumn<bool>("folderInPlaceOfFile");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("a folder named like the file") << true << false << "HLVN.ini";
        QTest::newRow("a file named like its folder") << false << false << "kann nicht erstellt werden";
        QTest::newRow("macros changed, answer No") << true << true << "HLVN.ini";
    }

    void failedSettingsWriteStillCloses()
    {
        QFETCH(bool, folderInPlaceOfFile);
        QFETCH(bool, modified);
        QFETCH(QString, expectedText);
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        w.macros.modified = modified;
        kit.promptAnswer = 2;
        const QString settingsFolder = QFileInfo(kit.settingsFile()).path();
        if (folderInPlaceOfFile)
            QVERIFY(QDir().mkpath(kit.settingsFile()));
        else
            writeFile(settingsFolder, "a file in the folder's place");
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        w.quitAction->trigger();
        QCOMPARE(kit.promptsShown, modified ? 1 : 0);
        QVERIFY(error.shown);
        QCOMPARE(error.caption, QString("Halvorn Wizard"));
        QVERIFY2(error.text.contains(expectedText), qPrintable(error.text));
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestMainFile)
#include "tst_mainfile.moc"
