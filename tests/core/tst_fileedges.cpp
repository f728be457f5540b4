// Saving and loading at the edges of the file system: read-only files, folders that take no new
// file, symbolic links, a save killed while writing, pipes and devices, names that are no UTF-8,
// a read that fails part-way.
// Every case runs through each of the writers and readers that the editor's files share: the
// plain writer and reader, the macro file and the settings file.

#include "core/IoError.h"
#include "core/MacroTable.h"
#include "core/SettingsFile.h"
#include "core/Template.h"
#include "core/TextFile.h"
#include "support/ChildProcess.h"
#include "support/FailingRead.h"
#include "support/MacroFill.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class Through { Writer, MacroFile, SettingsFile, TemplateFile };

constexpr std::array<std::pair<Through, const char*>, 4> AllWays = {{
    {Through::Writer, "writer"},
    {Through::MacroFile, "macro file"},
    {Through::SettingsFile, "settings file"},
    {Through::TemplateFile, "template file"},
}};

// A save of known bytes through one of the writers.
struct Save {
    std::string bytes;
    std::function<void(const std::string&)> to;
    std::shared_ptr<MacroTable> table; // the macro file's table; its modified mark is set
};

// The content is a few dozen bytes, or at least `atLeast` bytes.
Save saveThrough(Through through, std::size_t atLeast = 0)
{
    switch (through) {
    case Through::MacroFile: {
        auto table = std::make_shared<MacroTable>();
        putMacro(*table, 1, "F1", true, false, true, {"Say Hello"});
        if (atLeast > 0)
            putMacro(*table, 2, "F2", false, false, false, {"Say " + std::string(atLeast, 'h')});
        table->modified = true;
        return {table->macroFileText(), [table](const std::string& path) { table->saveMacroFile(path); }, table};
    }
    case Through::SettingsFile: {
        auto settings = std::make_shared<SettingsFile>();
        settings->setInt("XPos", 12);
        settings->set("Path", "/home/u/macros/" + std::string(atLeast, 'm'));
        return {settings->text(), [settings](const std::string& path) { settings->write(path); }, nullptr};
    }
    case Through::TemplateFile: {
        auto commands = std::make_shared<Template>();
        commands->lines[0] = "Say Hello";
        commands->lines[1] = "Bow " + std::string(atLeast, 'b');
        return {commands->fileText(), [commands](const std::string& path) { (void)commands->saveToFile(path, true); },
                nullptr};
    }
    case Through::Writer:
        break;
    }
    const std::string bytes = "new line one\r\nnew line two\r\n" + std::string(atLeast, 'n');
    return {bytes, [bytes](const std::string& path) { writeFileAtomically(path, bytes); }, nullptr};
}

// A load through one of the readers.
std::function<void(const std::string&)> loadThrough(Through through)
{
    switch (through) {
    case Through::MacroFile:
        return [](const std::string& path) {
            auto table = std::make_unique<MacroTable>();
            (void)table->loadMacroFile(path);
        };
    case Through::SettingsFile:
        return [](const std::string& path) { (void)SettingsFile::read(path); };
    case Through::TemplateFile:
        return [](const std::string& path) {
            Template commands;
            (void)commands.loadFromFile(path);
        };
    case Through::Writer:
        break;
    }
    return [](const std::string& path) {
        TextFileReader reader(path);
        while (!reader.eof())
            (void)reader.readLine();
    };
}

// Adds one row per writer (or reader) for the case `name`; the caller appends the case's columns.
QTestData& addRow(Through through, const char* way, const char* name)
{
    return QTest::addRow("%s: %s", name, way) << static_cast<int>(through);
}

// Every entry of a folder, hidden ones included, sorted.
QStringList entries(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

unsigned modeOf(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
}

ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string linkText(const std::string& path)
{
    char text[4096];
    const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    return length < 0 ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

// A named pipe "pipe" and a link "linkToPipe" to it in `folder`.
bool makePipeAndLink(const std::string& folder)
{
    return ::mkfifo((folder + "/pipe").c_str(), 0644) == 0 && ::symlink("pipe", (folder + "/linkToPipe").c_str()) == 0;
}

mode_t modeForNewFiles()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString writeError(const std::string& path, const char* reason)
{
    return QStringLiteral("Cannot write file \"%1\": %2").arg(QString::fromStdString(path), QString::fromUtf8(reason));
}

// Runs `save` and returns the message of the IoError it throws; empty when it saved.
QString messageOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const IoError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

#define SKIP_UNLESS_STARTED(outcome)                                                               \
    do {                                                                                           \
        if (!(outcome).skipReason.empty())                                                         \
            QSKIP(qPrintable(QString::fromStdString("needs a child process: " + (outcome).skipReason))); \
    } while (false)

// Lets `mode` hold for `path` while it is in scope, and gives the folder back its write bits
// afterwards so that the temporary folder can be removed.
class FolderMode {
public:
    FolderMode(std::string path, mode_t mode)
        : path_(std::move(path))
    {
        ::chmod(path_.c_str(), mode);
    }
    ~FolderMode() { ::chmod(path_.c_str(), 0755); }
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;

private:
    std::string path_;
};

// A small file system of its own (tmpfs) at `path`, seen by this test process and its children
// only: the process moves into a mount namespace of its own first. Needs root.
class OwnDisk {
public:
    OwnDisk(const std::string& path, const char* size)
        : path_(path)
    {
        static const bool ownNamespace = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        const std::string options = std::string("mode=0755,size=") + size;
        mounted_ = ownNamespace && ::mkdir(path.c_str(), 0755) == 0
            && ::mount("none", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~OwnDisk()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    OwnDisk(const OwnDisk&) = delete;
    OwnDisk& operator=(const OwnDisk&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }

    // Fills the disk to the last byte with the file "filler".
    [[nodiscard]] bool fill() const
    {
        const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string block(4096, 'f');
        for (std::size_t size = block.size(); size > 0;) {
            if (::write(fd, block.data(), size) < 0)
                size /= 2;
        }
        return ::close(fd) == 0;
    }

private:
    std::string path_;
    bool mounted_ = false;
};

} // namespace

class TestFileEdges : public QObject {
    Q_OBJECT

private slots:
    // A file that the user may not write is refused, and stays as it was. Root may write every
    // file, so for root the rule is the mode: no write bit for anyone.
    void readOnlyTargetIsRefused_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("asOrdinaryUser");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "0444") << 0444 << false;
            addRow(through, way, "0400") << 0400 << false;
            addRow(through, way, "0555, execute bits only") << 0555 << false;
            addRow(through, way, "0444 as an ordinary user") << 0444 << true;
        }
    }

    void readOnlyTargetIsRefused()
    {
        QFETCH(int, through);
        QFETCH(int, mode);
        QFETCH(bool, asOrdinaryUser);
        QTemporaryDir dir;
        // The folder is writable for every user: only the file's own protection stands.
        const FolderMode writableFolder(dir.path().toStdString(), 0777);
        const std::string path = writeTestFile(dir, "target", "old bytes\r\n");
        QVERIFY(::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0);
        const Save save = saveThrough(static_cast<Through>(through));

        QString message;
        if (asOrdinaryUser) {
            const ChildOutcome outcome = runInChild({.asOrdinaryUser = true, .mustReach = dir.path().toStdString()},
                                                    [&] { save.to(path); });
            SKIP_UNLESS_STARTED(outcome);
            message = QString::fromStdString(outcome.message);
        } else {
            message = messageOf([&] { save.to(path); });
            if (save.table)
                QVERIFY(save.table->modified);
        }
        QCOMPARE(message, writeError(path, "Permission denied"));
        QCOMPARE(readTestFile(path), std::string("old bytes\r\n"));
        QCOMPARE(modeOf(path), static_cast<unsigned>(mode));
        QCOMPARE(entries(dir.path().toStdString()), QStringList{"target"});
    }

    // The other side of the rule: a write bit for the user's class saves, and for root any write
    // bit does. The file keeps its mode.
    void writableTargetIsSaved_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<int>("mode");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "0200") << 0200;
            addRow(through, way, "0640") << 0640;
            addRow(through, way, "0020, for root only") << 0020;
        }
    }

    void writableTargetIsSaved()
    {
        QFETCH(int, through);
        QFETCH(int, mode);
        if ((mode & 0200) == 0 && !childprocess::userIsRoot())
            QSKIP("only root may write a file through its group's write bit alone");
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "target", "old bytes\r\n");
        QVERIFY(::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0);
        const Save save = saveThrough(static_cast<Through>(through));

        QCOMPARE(messageOf([&] { save.to(path); }), QString());
        QCOMPARE(modeOf(path), static_cast<unsigned>(mode));
        QCOMPARE(entries(dir.path().toStdString()), QStringList{"target"});
        QVERIFY(::chmod(path.c_str(), 0600) == 0); // so that a user other than root can read it back
        QCOMPARE(readTestFile(path), save.bytes);
        if (save.table)
            QVERIFY(!save.table->modified);
    }

    // A writable file in a folder where the user may make no file is written in place; whatever
    // can fail before the first byte changes fails with the file untouched.
    void folderThatTakesNoNewFile_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("reason");
        const QByteArray longer(500, 'o');
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "written in place over a longer file") << true << 0666 << longer << -1 << QString();
            addRow(through, way, "written in place over a shorter file") << true << 0666 << QByteArray("o") << -1 << QString();
            addRow(through, way, "no new file") << false << 0 << QByteArray() << -1 << "Permission denied";
            addRow(through, way, "read-only file") << true << 0444 << longer << -1 << "Permission denied";
            addRow(through, way, "beyond the file size limit") << true << 0666 << longer << 16 << "File too large";
        }
    }

    void folderThatTakesNoNewFile()
    {
        QFETCH(int, through);
        QFETCH(bool, exists);
        QFETCH(int, mode);
        QFETCH(QByteArray, old);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(::chmod(dir.path().toLocal8Bit().constData(), 0755) == 0);
        const std::string folder = dir.path().toStdString() + "/folder";
        QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
        const std::string path = folder + "/target";
        if (exists) {
            std::ofstream(path, std::ios::binary) << old.toStdString();
            QVERIFY(::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0);
        }
        const ino_t inode = inodeOf(path);
        const Save save = saveThrough(static_cast<Through>(through));

        ChildSettings settings {.asOrdinaryUser = true, .mustReach = folder};
        if (sizeLimit > 0)
            settings.fileSizeLimit = static_cast<rlim_t>(sizeLimit);
        const FolderMode readOnlyFolder(folder, 0555);
        const ChildOutcome outcome = runInChild(settings, [&] { save.to(path); });
        SKIP_UNLESS_STARTED(outcome);
        QVERIFY2(outcome.exited, "the child was killed");

        const QStringList listed = exists ? QStringList{"target"} : QStringList{};
        QCOMPARE(entries(folder), listed);
        if (reason.isEmpty()) {
            QCOMPARE(QString::fromStdString(outcome.message), QString());
            QCOMPARE(readTestFile(path), save.bytes);
            QCOMPARE(inodeOf(path), inode); // the same file, not a new one in its place
        } else {
            QCOMPARE(QString::fromStdString(outcome.message), writeError(path, reason.toUtf8().constData()));
            if (exists)
                QCOMPARE(QByteArray::fromStdString(readTestFile(path)), old);
        }
        if (exists)
            QCOMPARE(modeOf(path), static_cast<unsigned>(mode));
    }

    // A symbolic link whose file does not exist yet: the file is made where the link points, and
    // the link stays a link.
    void linkToAMissingFileMakesTheFile_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<QString>("linkTo");    // what the link "target" holds; "@" stands for the folder
        QTest::addColumn<QString>("madeFile");  // the file that the save makes, below the folder
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "relative") << "real.txt" << "real.txt";
            addRow(through, way, "absolute") << "@/real.txt" << "real.txt";
            addRow(through, way, "into a folder") << "sub/real.txt" << "sub/real.txt";
            addRow(through, way, "through a second link") << "second" << "real.txt";
        }
    }

    void linkToAMissingFileMakesTheFile()
    {
        QFETCH(int, through);
        QFETCH(QString, linkTo);
        QFETCH(QString, madeFile);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        QVERIFY(::mkdir((folder + "/sub").c_str(), 0755) == 0);
        const std::string link = folder + "/target";
        const std::string linkValue = linkTo.replace(QLatin1Char('@'), dir.path()).toStdString();
        QVERIFY(::symlink(linkValue.c_str(), link.c_str()) == 0);
        QVERIFY(::symlink("real.txt", (folder + "/second").c_str()) == 0);
        const QStringList before = entries(folder);
        const Save save = saveThrough(static_cast<Through>(through));

        QCOMPARE(messageOf([&] { save.to(link); }), QString());
        const std::string made = folder + "/" + madeFile.toStdString();
        QCOMPARE(readTestFile(made), save.bytes);
        QCOMPARE(modeOf(made), static_cast<unsigned>(modeForNewFiles()));
        QCOMPARE(linkText(link), linkValue);
        QCOMPARE(linkText(folder + "/second"), std::string("real.txt"));
        QStringList after = before;
        if (!madeFile.contains(QLatin1Char('/'))) {
            after << madeFile;
            after.sort();
        }
        QCOMPARE(entries(folder), after);
    }

    // Links that lead nowhere fail with the system's error and change nothing.
    void brokenLinkChainFails_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "link to itself") << "self" << "Too many levels of symbolic links";
            addRow(through, way, "two links in a loop") << "loopA" << "Too many levels of symbolic links";
            addRow(through, way, "loop in a folder of the path") << "loopFolder/target" << "Too many levels of symbolic links";
            addRow(through, way, "link into a missing folder") << "intoNothing" << "No such file or directory";
        }
    }

    void brokenLinkChainFails()
    {
        QFETCH(int, through);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::array<std::pair<const char*, const char*>, 5> links = {{
            {"self", "self"}, {"loopA", "loopB"}, {"loopB", "loopA"}, {"loopFolder", "loopFolder"},
            {"intoNothing", "missing/real.txt"},
        }};
        for (const auto& [name, value] : links)
            QVERIFY(::symlink(value, (folder + "/" + name).c_str()) == 0);
        const QStringList before = entries(folder);
        const Save save = saveThrough(static_cast<Through>(through));
        const std::string path = folder + "/" + target.toStdString();

        QCOMPARE(messageOf([&] { save.to(path); }), writeError(path, reason.toUtf8().constData()));
        QCOMPARE(entries(folder), before);
        for (const auto& [name, value] : links)
            QCOMPARE(linkText(folder + "/" + name), std::string(value));
        if (save.table)
            QVERIFY(save.table->modified);
    }

    // A save killed in the middle of writing leaves the old file and nothing else. The file size
    // limit kills the saving process (SIGXFSZ) at the first write beyond it.
    void killedSaveLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<bool>("exists");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "replacing a file") << true;
            addRow(through, way, "making a file") << false;
        }
    }

    void killedSaveLeavesNothingBehind()
    {
        QFETCH(int, through);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::string path = folder + "/target";
        if (exists) {
            writeTestFile(dir, "target", "old");
            QVERIFY(::chmod(path.c_str(), 0640) == 0);
        }
        const QStringList before = entries(folder);
        const Save save = saveThrough(static_cast<Through>(through));
        QVERIFY(save.bytes.size() > 16);

        const ChildOutcome outcome = runInChild({.fileSizeLimit = 16, .dieAtFileSizeLimit = true}, [&] { save.to(path); });
        SKIP_UNLESS_STARTED(outcome);
        QCOMPARE(outcome.signal, SIGXFSZ);
        QCOMPARE(entries(folder), before);
        if (exists) {
            QCOMPARE(readTestFile(path), std::string("old"));
            QCOMPARE(modeOf(path), 0640u);
        }
    }

    // A disk too full for the new content fails the save before the old file changes, both when
    // the file is replaced and when it is written in place (the space is reserved first).
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<bool>("inPlace");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "replacing the file") << false;
            addRow(through, way, "in place") << true;
        }
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, through);
        QFETCH(bool, inPlace);
        if (!childprocess::userIsRoot())
            QSKIP("mounting a small file system of its own needs root");
        QTemporaryDir dir;
        QVERIFY(::chmod(dir.path().toLocal8Bit().constData(), 0755) == 0);
        const std::string disk = dir.path().toStdString() + "/disk";
        const OwnDisk ownDisk(disk, "64k");
        if (!ownDisk.mounted())
            QSKIP("cannot mount a tmpfs in a mount namespace of its own here");
        const std::string folder = disk + "/folder";
        QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
        const std::string path = folder + "/target";
        std::ofstream(path, std::ios::binary) << "old";
        QVERIFY(::chmod(path.c_str(), 0666) == 0);
        QVERIFY(ownDisk.fill());
        // More than the page that the old file has, so that the new content needs new space.
        const Save save = saveThrough(static_cast<Through>(through), 20000);

        QString message;
        if (inPlace) {
            const FolderMode readOnlyFolder(folder, 0555);
            const ChildOutcome outcome = runInChild({.asOrdinaryUser = true, .mustReach = folder}, [&] { save.to(path); });
            SKIP_UNLESS_STARTED(outcome);
            message = QString::fromStdString(outcome.message);
        } else {
            message = messageOf([&] { save.to(path); });
        }
        QCOMPARE(message, writeError(path, "No space left on device"));
        QCOMPARE(readTestFile(path), std::string("old"));
        QCOMPARE(modeOf(path), 0666u);
        QCOMPARE(entries(folder), QStringList{"target"});
        if (save.table)
            QVERIFY(save.table->modified);
    }

    // Where the file system makes no unnamed file, the save takes a named temporary file, with
    // the same result; a failed save removes it.
    void savesWithoutUnnamedFiles_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("sizeLimit");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "replacing a file") << true << -1;
            addRow(through, way, "making a file") << false << -1;
            addRow(through, way, "disk full") << true << 16;
        }
    }

    void savesWithoutUnnamedFiles()
    {
        QFETCH(int, through);
        QFETCH(bool, exists);
        QFETCH(int, sizeLimit);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const std::string path = folder + "/target";
        if (exists) {
            writeTestFile(dir, "target", "old");
            QVERIFY(::chmod(path.c_str(), 0640) == 0);
        }
        const Save save = saveThrough(static_cast<Through>(through));

        ChildSettings settings {.withoutUnnamedFiles = true};
        if (sizeLimit > 0)
            settings.fileSizeLimit = static_cast<rlim_t>(sizeLimit);
        const ChildOutcome outcome = runInChild(settings, [&] {
            const int probe = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
            if (probe >= 0 || errno != EOPNOTSUPP)
                throw std::runtime_error("unnamed files are still possible");
            save.to(path);
        });
        SKIP_UNLESS_STARTED(outcome);
        QVERIFY2(outcome.exited, "the child was killed");
        if (sizeLimit > 0) {
            QCOMPARE(QString::fromStdString(outcome.message), writeError(path, "File too large"));
            QCOMPARE(readTestFile(path), std::string("old"));
        } else {
            QCOMPARE(QString::fromStdString(outcome.message), QString());
            QCOMPARE(readTestFile(path), save.bytes);
        }
        QCOMPARE(modeOf(path), exists ? 0640u : static_cast<unsigned>(modeForNewFiles()));
        QCOMPARE(entries(folder), QStringList{"target"});
    }

    // A file whose name is as long as the file system allows (255 bytes) is replaced like any
    // other: the new file's temporary name fits the limit too. Through an unnamed file and through
    // a named temporary file, as where the file system makes no unnamed file; nothing is left.
    void longestNameIsReplaced_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<bool>("withoutUnnamedFiles");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "unnamed file") << false;
            addRow(through, way, "named temporary file") << true;
        }
    }

    void longestNameIsReplaced()
    {
        QFETCH(int, through);
        QFETCH(bool, withoutUnnamedFiles);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        if (nameMax != 255)
            QSKIP(qPrintable(QStringLiteral("the temporary folder's file system takes names of %1 bytes").arg(nameMax)));
        const std::string name = std::string(251, 'n') + ".mcr";
        const std::string path = writeTestFile(dir, name, "old");
        QCOMPARE(readTestFile(path), std::string("old"));
        const Save save = saveThrough(static_cast<Through>(through));

        QString message;
        if (withoutUnnamedFiles) {
            const ChildOutcome outcome = runInChild({.withoutUnnamedFiles = true}, [&] { save.to(path); });
            SKIP_UNLESS_STARTED(outcome);
            QVERIFY2(outcome.exited, "the child was killed");
            message = QString::fromStdString(outcome.message);
        } else {
            message = messageOf([&] { save.to(path); });
        }
        QCOMPARE(message, QString());
        QCOMPARE(readTestFile(path), save.bytes);
        QCOMPARE(entries(folder), QStringList{QString::fromStdString(name)});
    }

    // Only regular files are read: a named pipe would hang the load and a device like /dev/zero
    // would fill the memory. Both are refused at once with a message that says why.
    void specialFilesAreNotRead_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<QString>("file"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("kind");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "named pipe") << "@/pipe" << "a named pipe (FIFO)";
            addRow(through, way, "link to a named pipe") << "@/linkToPipe" << "a named pipe (FIFO)";
            addRow(through, way, "socket") << "@/socket" << "a socket";
            addRow(through, way, "/dev/zero") << "/dev/zero" << "a character device";
            addRow(through, way, "/dev/null") << "/dev/null" << "a character device";
        }
    }

    void specialFilesAreNotRead()
    {
        QFETCH(int, through);
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        QVERIFY(makePipeAndLink(folder));
        const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // A socket's path must fit in sun_path (108 bytes), which a long temporary folder's does
        // not: the socket is bound by its name from inside the folder.
        const std::string socketName = "socket";
        socketName.copy(address.sun_path, socketName.size());
        const QString workingFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const bool bound = ::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        QVERIFY(QDir::setCurrent(workingFolder));
        QVERIFY(bound);
        const std::string path = file.replace(QLatin1Char('@'), dir.path()).toStdString();
        const auto load = loadThrough(static_cast<Through>(through));

        // In a child process with a time and memory limit, so that a fault cannot hang the tests.
        const ChildOutcome outcome = runInChild({.timeLimitSeconds = 5}, [&] { load(path); });
        ::close(socketFd);
        SKIP_UNLESS_STARTED(outcome);
        QVERIFY2(outcome.exited, "the load hung or ran out of memory");
        QCOMPARE(QString::fromStdString(outcome.message),
                 QStringLiteral("Cannot open file \"%1\": Not a regular file but %2; only regular files are read")
                     .arg(QString::fromStdString(path), kind));
    }

    // A pipe or socket in the target's place is not replaced by a file.
    void specialFileInTheTargetsPlaceStays_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kind");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "named pipe") << "pipe" << "a named pipe (FIFO)";
            addRow(through, way, "link to a named pipe") << "linkToPipe" << "a named pipe (FIFO)";
        }
    }

    void specialFileInTheTargetsPlaceStays()
    {
        QFETCH(int, through);
        QFETCH(QString, target);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        QVERIFY(makePipeAndLink(folder));
        const Save save = saveThrough(static_cast<Through>(through));
        const std::string path = folder + "/" + target.toStdString();

        const QString reason = QStringLiteral("Not a regular file but %1; only regular files are written").arg(kind);
        QCOMPARE(messageOf([&] { save.to(path); }), writeError(path, reason.toUtf8().constData()));
        struct stat info {};
        QVERIFY(::lstat((folder + "/pipe").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
        QCOMPARE(linkText(folder + "/linkToPipe"), std::string("pipe"));
        QCOMPARE(entries(folder), (QStringList{"linkToPipe", "pipe"}));
    }

    // A path that is no valid UTF-8 is shown readably in the messages: its stray bytes as the
    // client's code page has them.
    void messagesShowNamesReadably_data()
    {
        QTest::addColumn<int>("through");
        QTest::addColumn<bool>("saving");
        for (const auto& [through, way] : AllWays) {
            addRow(through, way, "save") << true;
            // A template file that does not exist is not read, and that is no error.
            if (through != Through::TemplateFile)
                addRow(through, way, "load") << false;
        }
    }

    void messagesShowNamesReadably()
    {
        QFETCH(int, through);
        QFETCH(bool, saving);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/Ren\xe9\x80/macros.txt";
        const QString shown = dir.path() + QStringLiteral("/Ren\u00e9\u20ac/macros.txt");
        const QString message = saving ? messageOf([&] { saveThrough(static_cast<Through>(through)).to(path); })
                                       : messageOf([&] { loadThrough(static_cast<Through>(through))(path); });
        const QString action = saving ? QStringLiteral("Cannot write file") : QStringLiteral("Cannot open file");
        QCOMPARE(message, QStringLiteral("%1 \"%2\": No such file or directory").arg(action, shown));
    }

    // A read error part-way through a macro file leaves the records read so far, and the count
    // takes them in: the list shows what the table holds, and a new macro goes to a free record.
    void readErrorPartWayKeepsTheRecordsCounted_data()
    {
        QTest::addColumn<int>("extraBytes"); // read after the 214th macro
        QTest::addColumn<int>("counted");
        QTest::newRow("between two macros") << 0 << 214;
        QTest::newRow("inside a macro") << 12 << 215; // its key line and the start of a command
    }

    void readErrorPartWayKeepsTheRecordsCounted()
    {
        QFETCH(int, extraBytes);
        QFETCH(int, counted);
        QTemporaryDir dir;
        std::string text;
        std::size_t goodBytes = 0;
        for (int i = 1; i <= 300; ++i) {
            text += "F" + std::to_string(i) + " 0 0 0\r\nSay " + std::to_string(i) + "\r\n########\r\n";
            if (i == 214)
                goodBytes = text.size() + static_cast<std::size_t>(extraBytes);
        }
        const std::string path = writeTestFile(dir, "macros.txt", text);
        auto table = std::make_unique<MacroTable>();
        QString message;
        {
            const FailingRead failing(path, goodBytes);
            message = messageOf([&] { (void)table->loadMacroFile(path); });
        }
        QCOMPARE(message, QStringLiteral("Cannot read file \"%1\": Input/output error").arg(dir.path() + "/macros.txt"));
        QCOMPARE(table->macroCount, counted);
        QCOMPARE(static_cast<int>(table->listRows().size()), counted);
        QCOMPARE((*table)[214].commands[0], std::string("Say 214"));
        QVERIFY((*table)[counted + 1] == MacroRecord{});
    }

    void conversionErrorShowsTheFileReadably()
    {
        const SettingsFile file = SettingsFile::fromText("XPos=x\r\n", "/home/u/Ren\xe9/HLVN.ini");
        try {
            (void)file.intValue("XPos");
            QFAIL("no conversion error");
        } catch (const ConversionError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("\"x\" is not a valid integer value (setting \"XPos\" in \"/home/u/Ren\u00e9/HLVN.ini\")"));
        }
    }
};

QTEST_GUILESS_MAIN(TestFileEdges)
#include "tst_fileedges.moc"
