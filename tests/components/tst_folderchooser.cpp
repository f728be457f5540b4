// The folder chooser and its dialog: where each call starts, what OK, "Abbruch" and the close box
// give, making a folder, the drives, and the current folder label shortened to fit.

#include "components/FolderChooser.h"
#include "components/FolderChooserDialog.h"
#include "core/IoError.h"
#include "platform/ModalResult.h"
#include "support/ByteNames.h"
#include "support/ModalAnswerer.h"
#include "support/TemporaryFolder.h"
#include "support/WinePrefixFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

// A path as the chooser takes it: the file system's bytes of a name given as text.
std::string Bytes(const QString& path)
{
    // The test folders have UTF-8 names, so these bytes are the names as the file system stores
    // them.
    return path.toUtf8().toStdString();
}

// A path that is UTF-8, as text to compare.
QString Text(const std::string& path)
{
    // Decodes as UTF-8. Bytes that are not UTF-8 do not come back unchanged, which is why the byte
    // name test compares QByteArrays.
    return QString::fromStdString(path);
}

QString Canonical(const TemporaryFolder& dir)
{
    // Resolves symbolic links in the temporary path, so the folder compares equal to the real
    // paths the dialog reports.
    return QFileInfo(dir.path()).canonicalFilePath();
}

template <typename T>
T* Child(QWidget* dialog, const char* name)
{
    // A missing object name ends the whole run through qFatal, not just one test; the dialog's
    // object names are what every test finds its widgets by.
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// The list entry showing `text`.
QTreeWidgetItem* Entry(QTreeWidget* list, const QString& text)
{
    // Searches the whole tree. No match or several matches both give null, which then fails
    // DoubleClick's QVERIFY.
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

void DoubleClick(QTreeWidget* list, QTreeWidgetItem* entry)
{
    QVERIFY(entry);
    // A deep temporary folder makes the list longer than it shows: the user scrolls to the entry.
    list->scrollToItem(entry);
    const QPoint centre = list->visualItemRect(entry).center();
    // A single click first makes the entry current, then the double click opens it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// What the dialog showed when it was answered.
struct DialogSeen {
    // Stays false when no folder chooser appeared, which the gone-folder test checks.
    bool shown = false;
    QString currentFolder;
    // The raw bytes of the current folder, for names that Text cannot show without loss.
    QByteArray currentBytes;
    QString startText;
    QString currentText;
};

// Answers the chooser's dialog: runs `act` on it, notes what it shows, then ends it with `finish`.
void AnswerChooser(DialogSeen* seen, std::function<void(FolderChooserDialog*)> act,
                   std::function<void(FolderChooserDialog*)> finish)
{
    // `seen`, `act` and `finish` are captured by value. `seen` points at a DialogSeen in the
    // calling test, which lives until execute returns.
    answerNextModal([seen, act, finish](QWidget* widget) {
        auto* dialog = qobject_cast<FolderChooserDialog*>(widget);
        QVERIFY2(dialog, "the next modal window is no folder chooser");
        if (act)
            act(dialog);
        // The readings come after `act`, so they show the folder that `act` navigated to.
        seen->shown = true;
        seen->currentFolder = Text(dialog->currentFolder());
        seen->currentBytes = QByteArray::fromStdString(dialog->currentFolder());
        seen->startText = Child<QLabel>(dialog, "startFolderLabel")->text();
        seen->currentText = Child<QLabel>(dialog, "currentFolderLabel")->text();
        // `finish` must end the dialog so that the modal run, and with it execute, returns.
        finish(dialog);
    });
}

void ClickOk(FolderChooserDialog* dialog)
{
    QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
}

void ClickCancel(FolderChooserDialog* dialog)
{
    QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
}

// Waits, inside the event loop that runs it, for a message box, and answers it with OK.
void AnswerMessageBoxWhenShown(QString* text)
{
    // Parented to qApp, not to any dialog. An interval of 0 polls on each pass of the event loop
    // that is running.
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, text, deadline] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Polling stops at the first message box or after five seconds. If no box appeared, `text`
        // keeps its value, so the tests compare it with an empty string where no error is
        // expected.
        if (box || deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
        if (box) {
            *text = box->text();
            // OK is the box's answer.
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer->start();
}

} // namespace

// Each test runs in a fresh temporary folder holding a/b, c and an empty file.txt, with that
// folder as the working folder.
class TestFolderChooser : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Kept so that cleanup can return to it.
        workingFolder_ = QDir::currentPath();
        // A new TemporaryFolder for every test; cleanup resets the previous one.
        QVERIFY(tmp_.emplace().isValid());
        base_ = Canonical(*tmp_);
        QVERIFY(QDir(base_).mkpath("a/b"));
        QVERIFY(QDir(base_).mkpath("c"));
        QFile file(base_ + "/file.txt");
        // Opening for writing creates the file empty; the QFile closes it when it goes out of
        // scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Relative start folders and a chooser with no folder yet resolve against this folder.
        QVERIFY(QDir::setCurrent(base_));
    }

    void cleanup()
    {
        // The working folder is left before the temporary folder is reset, so that the folder
        // being removed is not the current one.
        QDir::setCurrent(workingFolder_);
        tmp_.reset();
    }

    void firstCallStartsAtTheWorkingFolder()
    {
        FolderChooser chooser;
        DialogSeen seen;
        AnswerChooser(&seen, {}, ClickOk);
        QVERIFY(chooser.execute());
        QCOMPARE(seen.startText, QString());
        QCOMPARE(seen.currentFolder, base_);
        // The chooser starts with no folder; the start label is empty, and OK gives the working
        // folder with a trailing slash.
        QCOMPARE(Text(chooser.folder), base_ + "/");
    }

    void okGivesTheFolderWithOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("chosen"); // below the test folder, or absolute
        // "<base>" is replaced by the test folder when the row runs. For "<base>//a//b//" the
        // start label shows the string as given, while OK gives base_ + "/a/b/". The root stays
        // "/", with no slash added.
        QTest::newRow("folder without /") << "<base>/a" << "a/";
        QTest::newRow("folder with /") << "<base>/a/" << "a/";
        QTest::newRow("doubled separators") << "<base>//a//b//" << "a/b/";
        QTest::newRow("relative to the working folder") << "a/b" << "a/b/";
        QTest::newRow("the root") << "/" << "/";
    }

    void okGivesTheFolderWithOneTrailingSlash()
    {
        QFETCH(QString, start);
        QFETCH(QString, chosen);
        FolderChooser chooser;
        chooser.folder = Bytes(QString(start).replace("<base>", base_));
        DialogSeen seen;
        AnswerChooser(&seen, {}, ClickOk);
        QVERIFY(chooser.execute());
        // The start label shows the remembered folder exactly as stored, not cleaned up.
        QCOMPARE(seen.startText, QString(start).replace("<base>", base_));
        QCOMPARE(Text(chooser.folder), chosen.startsWith('/') ? chosen : base_ + "/" + chosen);
    }

    void cancelAndTheCloseBoxKeepTheFolder_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Abbruch") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndTheCloseBoxKeepTheFolder()
    {
        QFETCH(bool, closeBox);
        FolderChooser chooser;
        chooser.folder = Bytes(base_ + "/a/");
        DialogSeen seen;
        // Becomes null once the dialog is deleted, which shows that execute does not leave the
        // dialog behind.
        QPointer<FolderChooserDialog> shown;
        AnswerChooser(
            &seen,
            [&](FolderChooserDialog* dialog) {
                shown = dialog;
                // The user enters b first, so the folder shown (a/b) differs from the remembered
                // one (a/) that cancelling must keep.
                DoubleClick(Child<QTreeWidget>(dialog, "folderList"), Entry(Child<QTreeWidget>(dialog, "folderList"), "b"));
            },
            [closeBox](FolderChooserDialog* dialog) {
                if (closeBox)
                    dialog->close();
                else
                    ClickCancel(dialog);
            });
        QVERIFY(!chooser.execute());
        QCOMPARE(seen.currentFolder, base_ + "/a/b");
        QCOMPARE(Text(chooser.folder), base_ + "/a/");
        QVERIFY(shown.isNull());
    }

    void eachCallStartsWhereTheLastConfirmedOneEnded()
    {
        FolderChooser chooser;
        DialogSeen first;
        AnswerChooser(
            &first,
            [](FolderChooserDialog* dialog) {
                auto* list = Child<QTreeWidget>(dialog, "folderList");
                list->setFocus();
                list->setCurrentItem(Entry(list, "a"));
                // Return and the keypad's Enter both open the current entry. After a is opened, b
                // is a child of the new current item.
                QTest::keyClick(list, Qt::Key_Return);
                list->setCurrentItem(Entry(list, "b"));
                QTest::keyClick(list, Qt::Key_Enter);
            },
            ClickOk);
        QVERIFY(chooser.execute());
        QCOMPARE(Text(chooser.folder), base_ + "/a/b/");

        DialogSeen second;
        AnswerChooser(
            &second, [this](FolderChooserDialog* dialog) {
                auto* list = Child<QTreeWidget>(dialog, "folderList");
                // The last part of the test folder's path names the test folder itself, an entry
                // above a/b in the list. Opening it moves the dialog away before cancelling.
                DoubleClick(list, Entry(list, base_.section('/', -1)));
            },
            ClickCancel);
        QVERIFY(!chooser.execute());
        // The second call starts at the first call's confirmed result.
        QCOMPARE(second.startText, base_ + "/a/b/");

        DialogSeen third;
        AnswerChooser(&third, {}, ClickOk);
        QVERIFY(chooser.execute());
        // The cancelled navigation left nothing behind: the third call starts at a/b again.
        // currentFolder has no trailing slash, while the chooser's result has one.
        QCOMPARE(third.startText, base_ + "/a/b/");
        QCOMPARE(third.currentFolder, base_ + "/a/b");
        QCOMPARE(Text(chooser.folder), base_ + "/a/b/");
    }

    void listShowsThePathThenTheSubFolders()
    {
        FolderChooserDialog dialog;
        // The dialog is used without a FolderChooser; setCurrentFolder alone builds the list.
        dialog.setCurrentFolder(Bytes(base_ + "/a"));
        auto* list = Child<QTreeWidget>(&dialog, "folderList");
        QTreeWidgetItem* current = list->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), QString("a"));
        QCOMPARE(current->childCount(), 1);
        QCOMPARE(current->child(0)->text(0), QString("b"));
        QStringList path;
        // Walking up from the current item gives the path from the root. For a test folder /t/q
        // this is "/", "t", "q", "a", and all but the first, joined with '/', equal "t/q/a".
        for (QTreeWidgetItem* up = current; up; up = up->parent())
            path.prepend(up->text(0));
        QCOMPARE(path.first(), QString("/"));
        QCOMPARE(path.mid(1).join('/'), (base_ + "/a").mid(1));
    }

    // A remembered folder that has gone away starts the dialog at the nearest folder above it, at
    // each call, and locks nothing: OK gives that folder, "Abbruch" keeps the remembered one.
    void aStartFolderThatWentAwayStartsAtTheNearestFolderAbove_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("shown"); // below the test folder
        // `shown` is relative to the test folder, and empty means the test folder itself. file.txt
        // is a file, so its own folder is the nearest one above. "a/gone/" resolves against the
        // working folder.
        QTest::newRow("gone") << "<base>/gone/" << "";
        QTest::newRow("gone with its parent") << "<base>/gone/deeper/" << "";
        QTest::newRow("gone below a folder that stays") << "<base>/a/b/gone" << "a/b";
        QTest::newRow("a file now") << "<base>/file.txt" << "";
        QTest::newRow("below a file") << "<base>/file.txt/x/" << "";
        QTest::newRow("relative to the working folder") << "a/gone/" << "a";
    }

    void aStartFolderThatWentAwayStartsAtTheNearestFolderAbove()
    {
        QFETCH(QString, start);
        QFETCH(QString, shown);
        start.replace("<base>", base_);
        const QString expected = shown.isEmpty() ? base_ : base_ + "/" + shown;
        FolderChooser chooser;
        chooser.folder = Bytes(start);

        DialogSeen cancelled;
        AnswerChooser(&cancelled, {}, ClickCancel);
        QVERIFY(!chooser.execute());
        QVERIFY(cancelled.shown);
        // A cancelled call shows the remembered folder unchanged as its start and keeps it.
        QCOMPARE(cancelled.startText, start);
        QCOMPARE(cancelled.currentFolder, expected);
        QCOMPARE(Text(chooser.folder), start);

        DialogSeen confirmed;
        AnswerChooser(&confirmed, {}, ClickOk);
        // A second call on the same chooser works out the nearest folder again, and OK then gives
        // it with a trailing slash.
        QVERIFY(chooser.execute());
        QCOMPARE(confirmed.currentFolder, expected);
        QCOMPARE(Text(chooser.folder), expected + "/");
    }

    void newFolderIsMadeAndEntered_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entered"); // below the test folder
        QTest::addColumn<QString>("error");
        const QString rule = "Ein Verzeichnisname darf weder \".\" noch \"..\" lauten und weder \"/\" noch ein "
                             "NUL-Zeichen enthalten.";
        QTest::newRow("new name") << true << "neu" << "neu" << "";
        QTest::newRow("name beyond ASCII") << true << "Gr\u00fc\u00dfe" << "Gr\u00fc\u00dfe" << "";
        QTest::newRow("existing sub-folder") << true << "c" << "c" << "";
        // An empty name makes nothing and shows no error; the dialog stays at the test folder.
        QTest::newRow("empty name") << true << "" << "" << "";
        QTest::newRow("cancelled") << false << "neu" << "" << "";
        // A name is one folder's name, never a path: refused with the rule, and nothing is made.
        QTest::newRow("nested name") << true << "x/y" << "" << rule;
        QTest::newRow("parent") << true << ".." << "" << rule;
        QTest::newRow("this folder") << true << "." << "" << rule;
        QTest::newRow("a path out") << true << "../escape" << "" << rule;
        QTest::newRow("an absolute path") << true << "/abs" << "" << rule;
        QTest::newRow("a slash") << true << "/" << "" << rule;
        // A NUL character inside the name is refused like a slash.
        QTest::newRow("a NUL") << true << QString("..") + QChar(0) + "escape" << "" << rule;
        // A file already has this name, so making the folder fails. "<base>" is replaced in the
        // error text before the compare.
        QTest::newRow("name of a file") << true << "file.txt" << ""
                                        << "Cannot create folder \"<base>/file.txt\": File exists";
    }

    void newFolderIsMadeAndEntered()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, name);
        QFETCH(QString, entered);
        QFETCH(QString, error);

        FolderChooser chooser;
        chooser.folder = Bytes(base_);
        QString inputCaption;
        QString inputPrompt;
        // An input dialog that never appears leaves this text, which fails the compare with an
        // empty start.
        QString inputStart = "not seen";
        QString errorSeen;
        QStringList listed;
        bool stillOpen = false;
        DialogSeen seen;
        AnswerChooser(
            &seen,
            [&](FolderChooserDialog* dialog) {
                // The input dialog is modal over the chooser's dialog, so it gets an answerer of
                // its own, registered before the button is clicked.
                answerNextModal([&](QWidget* widget) {
                    auto* input = qobject_cast<QInputDialog*>(widget);
                    QVERIFY(input);
                    inputCaption = input->windowTitle();
                    inputPrompt = input->labelText();
                    inputStart = input->textValue();
                    if (!error.isEmpty())
                        AnswerMessageBoxWhenShown(&errorSeen);
                    if (confirm) {
                        input->setTextValue(name);
                        input->accept();
                    } else {
                        input->reject();
                    }
                });
                QTest::mouseClick(Child<QToolButton>(dialog, "newFolderButton"), Qt::LeftButton);
                // Making a folder, or failing to, does not end the chooser's dialog.
                stillOpen = dialog->isVisible();
                QTreeWidgetItem* current = Child<QTreeWidget>(dialog, "folderList")->currentItem();
                // The children of the current entry. They are checked only where nothing was
                // entered: a and c, without file.txt and without a new folder.
                for (int i = 0; current && i < current->childCount(); ++i)
                    listed << current->child(i)->text(0);
            },
            ClickOk);
        QVERIFY(chooser.execute());
        QVERIFY(stillOpen);
        QCOMPARE(inputCaption, QString("Verzeichnis erstellen"));
        QCOMPARE(inputPrompt, QString("Bitte einen Namen eingeben:"));
        QCOMPARE(inputStart, QString());
        // errorSeen is empty unless a box was answered, so rows without an error expect no box at
        // all.
        QCOMPARE(errorSeen, error.replace("<base>", base_));
        const QString expected = entered.isEmpty() ? base_ : base_ + "/" + entered;
        QCOMPARE(seen.currentFolder, expected);
        QCOMPARE(Text(chooser.folder), expected + "/");
        QVERIFY(QFileInfo(expected).isDir());
        // Only the confirmed "neu" row makes "neu"; the cancelled row with the same name makes
        // nothing.
        QCOMPARE(QFileInfo::exists(base_ + "/neu"), confirm && name == "neu");
        if (entered.isEmpty())
            QCOMPARE(listed, (QStringList{"a", "c"}));
        // None of the path-like names made anything: not above the test folder, not "abs" and not
        // "x" inside it.
        QVERIFY(!QFileInfo::exists(QFileInfo(base_).path() + "/escape"));
        QVERIFY(!QFileInfo::exists(base_ + "/abs"));
        QVERIFY(!QFileInfo::exists(base_ + "/x"));
    }

    // Folder names are bytes: the entry that shows a name opens that very folder, OK gives its
    // bytes, and the next call and a working folder of that name start there.
    void namesKeepTheirBytes_data() { addByteNameRows(); }

    void namesKeepTheirBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const std::string base = Bytes(base_) + "/";
        // Every byte name gets its own folder with one sub-folder "inner". Names whose bytes
        // differ but show the same text then stand side by side, and the test must open the one
        // with the right bytes.
        for (const QByteArray& each : byteNames())
            std::filesystem::create_directories(base + each.toStdString() + "/inner");
        const std::string folder = base + name.toStdString();

        FolderChooser chooser;
        chooser.folder = base;
        std::set<std::string> opened;
        bool listed = false;
        QString shownFolder;
        DialogSeen seen;
        AnswerChooser(
            &seen,
            [&](FolderChooserDialog* dialog) {
                // The user opens each entry that shows the name, and goes back up.
                auto* list = Child<QTreeWidget>(dialog, "folderList");
                // The label shows the folder shortened to the list's width, as it shows any folder.
                const QFontMetrics metrics = Child<QLabel>(dialog, "currentFolderLabel")->fontMetrics();
                // The expected label text comes from the same shortening function, at the list's
                // width.
                shownFolder = FolderChooserDialog::shortenedFolder(base_ + "/" + shown, metrics, list->width());
                // Round i opens the i-th entry showing the name. If it holds the wanted bytes, the
                // round records whether it lists only "inner" and returns. Otherwise it goes back
                // up and tries the next. When all such entries are tried without a hit, `listed`
                // stays false and the checks below fail.
                for (int i = 0;; ++i) {
                    QTreeWidgetItem* current = list->currentItem();
                    QList<QTreeWidgetItem*> alike;
                    for (int k = 0; k < current->childCount(); ++k) {
                        if (current->child(k)->text(0) == shown)
                            alike << current->child(k);
                    }
                    if (i >= alike.size())
                        break;
                    DoubleClick(list, alike[i]);
                    opened.insert(dialog->currentFolder());
                    if (dialog->currentFolder() == folder) {
                        listed = list->currentItem()->childCount() == 1
                            && list->currentItem()->child(0)->text(0) == "inner";
                        return;
                    }
                    // Back up by opening the parent entry, which rebuilds the list at the folder
                    // above.
                    DoubleClick(list, list->currentItem()->parent());
                }
            },
            ClickOk);
        QVERIFY(chooser.execute());
        QVERIFY(opened.count(folder) == 1);
        QVERIFY(listed);
        QCOMPARE(seen.currentBytes, QByteArray::fromStdString(folder));
        QCOMPARE(seen.currentText, shownFolder);
        QCOMPARE(QByteArray::fromStdString(chooser.folder), QByteArray::fromStdString(folder + "/"));

        // The next call starts at the folder chosen, and shows it.
        DialogSeen next;
        AnswerChooser(&next, {}, ClickCancel);
        QVERIFY(!chooser.execute());
        QCOMPARE(next.currentBytes, QByteArray::fromStdString(folder));
        // The start label shows the folder as text, with the trailing slash the chooser added.
        QCOMPARE(next.startText, base_ + "/" + shown + "/");

        // A working folder of that name: the dialog starts there, not at the root.
        QVERIFY(::chdir(folder.c_str()) == 0);
        FolderChooserDialog dialog;
        // A dialog created without setCurrentFolder starts at the working folder, here a name that
        // is not valid text.
        QCOMPARE(QByteArray::fromStdString(dialog.currentFolder()), QByteArray::fromStdString(folder));
    }

    void aNewFolderInTheRootIsMadeThere()
    {
        // The root of a drive: a Wine drive leading to the test folder stands in for it.
        const WineEnvironment environment(QFile::encodeName(base_ + "/prefix"), qgetenv("HOME"));
        const std::filesystem::path prefix = (base_ + "/prefix").toStdString();
        std::filesystem::create_directories(prefix / "dosdevices");
        std::filesystem::create_directories(prefix / "drive_c");
        // Drive c is a relative link to drive_c. The drive box's data holds the resolved folder,
        // which findData looks for.
        std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");

        FolderChooserDialog dialog;
        auto* drives = Child<QComboBox>(&dialog, "driveBox");
        const int drive = drives->findData((base_ + "/prefix/drive_c").toUtf8());
        // Index 0 is "/", so a drive of the prefix must come later.
        QVERIFY(drive > 0);
        drives->setCurrentIndex(drive);
        // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so the
        // signal is emitted by hand.
        emit drives->activated(drive);
        QCOMPARE(Text(dialog.currentFolder()), base_ + "/prefix/drive_c");
        answerNextModal([](QWidget* widget) {
            auto* input = qobject_cast<QInputDialog*>(widget);
            QVERIFY(input);
            input->setTextValue("Games");
            input->accept();
        });
        QTest::mouseClick(Child<QToolButton>(&dialog, "newFolderButton"), Qt::LeftButton);
        // A new folder in a drive's root goes directly below it, with one separator.
        QCOMPARE(Text(dialog.currentFolder()), base_ + "/prefix/drive_c/Games");
        QVERIFY(QFileInfo(base_ + "/prefix/drive_c/Games").isDir());
    }

    void drivesOfLinuxAndOfTheWinePrefix()
    {
        // No WINEPREFIX: the prefix ".wine" in the home folder.
        const WineEnvironment environment(QByteArray(), QFile::encodeName(base_ + "/home"));
        const std::filesystem::path prefix = (base_ + "/home/.wine").toStdString();
        std::filesystem::create_directories(prefix / "dosdevices");
        std::filesystem::create_directories(prefix / "drive_c/Games/UO");
        std::filesystem::create_directories(prefix / "drive_d");
        std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        std::filesystem::create_directory_symlink("../drive_d", prefix / "dosdevices/d:");

        FolderChooserDialog dialog;
        dialog.setCurrentFolder(Bytes(base_));
        auto* drives = Child<QComboBox>(&dialog, "driveBox");
        auto* list = Child<QTreeWidget>(&dialog, "folderList");
        // The first entry is always "/", both shown and as data.
        QCOMPARE(drives->itemData(0).toString(), QString("/"));
        QCOMPARE(drives->itemText(0), QString("/"));
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            // Every mounted volume that is ready and has a folder as its root is listed, by its
            // cleaned path in UTF-8.
            if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
                QVERIFY2(drives->findData(QDir::cleanPath(volume.rootPath()).toUtf8()) >= 0, qPrintable(volume.rootPath()));
        }
        const QString driveC = base_ + "/home/.wine/drive_c";
        const int c = drives->findData(driveC.toUtf8());
        QVERIFY(c > 0);
        // A drive letter, two spaces, then the folder it leads to.
        QCOMPARE(drives->itemText(c), "c:  " + driveC);

        drives->setCurrentIndex(c);
        emit drives->activated(c);
        QCOMPARE(Text(dialog.currentFolder()), driveC);
        // On a drive the list's top entry is the drive's folder, not "/".
        QCOMPARE(list->topLevelItem(0)->text(0), driveC);
        DoubleClick(list, Entry(list, "Games"));
        QCOMPARE(Text(dialog.currentFolder()), driveC + "/Games");

        // Back on "/": the folder it showed last.
        drives->setCurrentIndex(0);
        emit drives->activated(0);
        // Each drive remembers the folder it showed last: "/" returns to the test folder set
        // above.
        QCOMPARE(Text(dialog.currentFolder()), base_);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("/"));

        // Back on "c:" too.
        drives->setCurrentIndex(c);
        emit drives->activated(c);
        QCOMPARE(Text(dialog.currentFolder()), driveC + "/Games");
        QCOMPARE(drives->currentIndex(), c);

        // A drive whose folder went away: the error, and the list and the box stay.
        const int d = drives->findData((base_ + "/home/.wine/drive_d").toUtf8());
        QVERIFY(d > 0);
        QVERIFY(QDir(base_ + "/home/.wine/drive_d").removeRecursively());
        QString error;
        AnswerMessageBoxWhenShown(&error);
        drives->setCurrentIndex(d);
        emit drives->activated(d);
        // Choosing a drive whose folder is gone reports the error, and the dialog stays on drive c
        // at Games.
        QCOMPARE(error, "Cannot open folder \"" + base_ + "/home/.wine/drive_d\": No such file or directory");
        QCOMPARE(Text(dialog.currentFolder()), driveC + "/Games");
        QCOMPARE(drives->currentIndex(), c);
    }

    // The folder a drive showed last went away: choosing the drive again opens the nearest folder
    // above it on that drive, as often as it is chosen.
    void aDriveWhoseFolderWentAwayOpensAboveIt()
    {
        const WineEnvironment environment(QFile::encodeName(base_ + "/prefix"), qgetenv("HOME"));
        const std::filesystem::path prefix = (base_ + "/prefix").toStdString();
        std::filesystem::create_directories(prefix / "dosdevices");
        std::filesystem::create_directories(prefix / "drive_c/Games/UO");
        std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        const QString driveC = base_ + "/prefix/drive_c";

        FolderChooserDialog dialog;
        auto* drives = Child<QComboBox>(&dialog, "driveBox");
        const int c = drives->findData(driveC.toUtf8());
        QVERIFY(c > 0);
        const auto choose = [&](int drive) {
            drives->setCurrentIndex(drive);
            emit drives->activated(drive);
        };
        choose(c);
        // Drive c now remembers Games/UO; switching to "/" leaves it remembered.
        dialog.setCurrentFolder(Bytes(driveC + "/Games/UO"));
        choose(0);
        QCOMPARE(Text(dialog.currentFolder()), base_);

        // Both Games and UO are gone, so the nearest folder above on drive c is its root. Choosing
        // the drive shows no error.
        QVERIFY(QDir(driveC + "/Games").removeRecursively());
        QString error;
        AnswerMessageBoxWhenShown(&error);
        choose(c);
        QCOMPARE(error, QString());
        QCOMPARE(Text(dialog.currentFolder()), driveC);
        QCOMPARE(drives->currentIndex(), c);
        QCOMPARE(Child<QTreeWidget>(&dialog, "folderList")->topLevelItem(0)->text(0), driveC);
        choose(0);
        // Choosing the drive again still opens its root.
        choose(c);
        QCOMPARE(Text(dialog.currentFolder()), driveC);
    }

    void noWineDrivesWithoutAPrefix()
    {
        // No WINEPREFIX and a home folder without ".wine": no drive entry contains a colon.
        const WineEnvironment environment(QByteArray(), QFile::encodeName(base_));
        FolderChooserDialog dialog;
        auto* drives = Child<QComboBox>(&dialog, "driveBox");
        for (int i = 0; i < drives->count(); ++i)
            QVERIFY2(!drives->itemText(i).contains(':'), qPrintable(drives->itemText(i)));
    }

    void enterAndEscapeEndNothing()
    {
        FolderChooser chooser;
        bool openAfterKeys = false;
        DialogSeen seen;
        AnswerChooser(
            &seen,
            [&](FolderChooserDialog* dialog) {
                Child<QComboBox>(dialog, "driveBox")->setFocus();
                // Escape on the dialog and on the list, and Return with the drive box focused, all
                // leave the dialog open; neither OK nor Abbruch is a default button.
                QTest::keyClick(dialog, Qt::Key_Escape);
                QTest::keyClick(dialog, Qt::Key_Return);
                QTest::keyClick(Child<QTreeWidget>(dialog, "folderList"), Qt::Key_Escape);
                openAfterKeys = dialog->isVisible();
            },
            [](FolderChooserDialog* dialog) {
                // Enter presses the push button that has the focus.
                auto* cancel = Child<QPushButton>(dialog, "cancelButton");
                cancel->setFocus();
                // The cancel ends the call, so execute returns false.
                QTest::keyClick(cancel, Qt::Key_Return);
            });
        QVERIFY(!chooser.execute());
        QVERIFY(openAfterKeys);
    }

    void shortensTheCurrentFolderToFit_data()
    {
        QTest::addColumn<QString>("folder");
        // The room is the width of the `room` text less `less` pixels. For "two folders give way"
        // the room is one pixel narrower than "/.../bravo/charlie/delta", so bravo gives way too
        // and "/.../charlie/delta" remains. One pixel less than "/.../delta" drops the leading
        // slash.
        QTest::addColumn<QString>("room");  // a text as wide as the room, less `less` pixels
        QTest::addColumn<int>("less");
        QTest::addColumn<QString>("shown");
        const QString folder = "/alpha/bravo/charlie/delta";
        QTest::newRow("fits") << folder << folder << 0 << folder;
        QTest::newRow("first folder gives way") << folder << "/.../bravo/charlie/delta" << 0 << "/.../bravo/charlie/delta";
        QTest::newRow("two folders give way") << folder << "/.../bravo/charlie/delta" << 1 << "/.../charlie/delta";
        QTest::newRow("all folders give way") << folder << "/.../charlie/delta" << 1 << "/.../delta";
        QTest::newRow("then the root") << folder << "/.../delta" << 1 << ".../delta";
        QTest::newRow("root folder kept") << "/" << "" << 0 << "/";
    }

    void shortensTheCurrentFolderToFit()
    {
        QFETCH(QString, folder);
        QFETCH(QString, room);
        QFETCH(int, less);
        QFETCH(QString, shown);
        const QFontMetrics metrics(QApplication::font());
        QCOMPARE(FolderChooserDialog::shortenedFolder(folder, metrics, metrics.horizontalAdvance(room) - less), shown);
    }

    void aNameTooWideAloneIsCut()
    {
        const QFontMetrics metrics(QApplication::font());
        // Room for ".../delt" is too narrow for ".../deltadelta", so the last name itself is cut,
        // keeping ".../d" and fitting the width.
        const int room = metrics.horizontalAdvance(".../delt");
        const QString shown = FolderChooserDialog::shortenedFolder("/alpha/deltadelta", metrics, room);
        QVERIFY2(shown.startsWith(".../d"), qPrintable(shown));
        QVERIFY(metrics.horizontalAdvance(shown) <= room);
    }

    void theLabelsShowShortenedAndFullFoldersWithHints()
    {
        // A folder with names of 40, 40 and 20 characters, meant to exceed the list's width.
        const QString deep = base_ + "/" + QString(40, 'x') + "/" + QString(40, 'y') + "/" + QString(20, 'z');
        QVERIFY(QDir().mkpath(deep));
        FolderChooser chooser;
        chooser.folder = Bytes(deep);
        QString startHint;
        QString currentHint;
        int labelWidth = 0;
        int listWidth = 0;
        DialogSeen seen;
        AnswerChooser(
            &seen,
            [&](FolderChooserDialog* dialog) {
                auto* current = Child<QLabel>(dialog, "currentFolderLabel");
                startHint = Child<QLabel>(dialog, "startFolderLabel")->toolTip();
                currentHint = current->toolTip();
                // The width of the current label's text, measured in the label's own font.
                labelWidth = current->fontMetrics().horizontalAdvance(current->text());
                listWidth = Child<QTreeWidget>(dialog, "folderList")->width();
            },
            ClickOk);
        QVERIFY(chooser.execute());
        QCOMPARE(seen.startText, deep);
        QCOMPARE(startHint, deep);
        // The shortened text starts with "/..." and keeps the last folder's name whole.
        QVERIFY2(seen.currentText.startsWith("/...") && seen.currentText.endsWith("/" + QString(20, 'z')),
                 qPrintable(seen.currentText));
        QCOMPARE(currentHint, seen.currentText);
        QVERIFY(labelWidth <= listWidth);
        QCOMPARE(Text(chooser.folder), deep + "/");
    }

    void aFolderNameThatLooksLikeMarkupShowsAsItIs()
    {
        const QString odd = base_ + "/<b>bold</b>";
        QVERIFY(QDir().mkpath(odd));
        FolderChooserDialog dialog;
        dialog.setStartFolder(Bytes(odd));
        dialog.setCurrentFolder(Bytes(odd));
        auto* label = Child<QLabel>(&dialog, "currentFolderLabel");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The tooltip holds the name with its angle brackets escaped, so a rich text tooltip shows
        // them literally.
        QVERIFY(label->toolTip().contains("&lt;b&gt;bold&lt;/b&gt;"));
        QCOMPARE(Child<QLabel>(&dialog, "startFolderLabel")->textFormat(), Qt::PlainText);
    }

    void layoutAsDesigned()
    {
        FolderChooserDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Verzeichnis w\u00e4hlen"));
        QCOMPARE(Child<QLabel>(&dialog, "driveLabel")->text(), QString("Laufwerk:"));
        QCOMPARE(Child<QLabel>(&dialog, "folderLabel")->text(), QString("Verzeichnis:"));
        QCOMPARE(Child<QGroupBox>(&dialog, "startFolderBox")->title(), QString("Momentanes Verzeichnis:"));
        QCOMPARE(Child<QGroupBox>(&dialog, "currentFolderBox")->title(), QString("Gew\u00e4hltes Verzeichnis:"));
        QCOMPARE(Child<QPushButton>(&dialog, "okButton")->text(), QString("OK"));
        QCOMPARE(Child<QPushButton>(&dialog, "cancelButton")->text(), QString("Abbruch"));
        auto* newFolder = Child<QToolButton>(&dialog, "newFolderButton");
        QCOMPARE(newFolder->toolTip(), QString("Neues Verzeichnis erstellen"));
        QCOMPARE(newFolder->focusPolicy(), Qt::NoFocus);
        QVERIFY(!newFolder->icon().isNull());
        // Neither push button is a default, which is why Return in the Enter and Escape test
        // presses nothing.
        QVERIFY(!Child<QPushButton>(&dialog, "okButton")->isDefault());
        QVERIFY(!Child<QPushButton>(&dialog, "cancelButton")->isDefault());
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The expected sizes are given at 120 dpi and scaled to the screen's. At 96 dpi the scale
        // is 0.8, so the size is 295 x 343 (369 x 0.8 = 295.2, 429 x 0.8 = 343.2).
        const double scale = dialog.logicalDpiY() / 120.0;
        QCOMPARE(dialog.size(), QSize(qRound(369 * scale), qRound(429 * scale)));
        QCOMPARE(dialog.pos(), QPoint(qRound(181 * scale), qRound(112 * scale)));
        QCOMPARE(Child<QTreeWidget>(&dialog, "folderList")->width(), qRound(337 * scale));
        QCOMPARE(dialog.font().pixelSize(), qRound(13 * scale));
        QCOMPARE(dialog.font().families().first(), QString("MS Sans Serif"));
    }

private:
    // The working folder before the test, restored in cleanup.
    QString workingFolder_;
    std::optional<TemporaryFolder> tmp_;
    // The canonical path of the test's temporary folder, without a trailing slash.
    QString base_;
};

// With QApplication included, QTEST_MAIN runs the tests under a QApplication, which the widgets
// need.
QTEST_MAIN(TestFolderChooser)
#include "tst_folderchooser.moc"
