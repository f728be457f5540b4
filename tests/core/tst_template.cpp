// Template files: reading them by the client's line rules, writing them, the template name rule,
// and listing, deleting and renaming them in the templates folder.

#include "core/IoError.h"
#include "core/Template.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

// Registers Template with Qt's meta-type system so that it can serve as a QTest column type in
// addColumn<Template>.
Q_DECLARE_METATYPE(Template)

namespace {

// HLVN_FIXTURES_DIR is supplied from outside this file. The trailing slash lets fixture file names
// be appended directly.
const std::string kFixtures = std::string(HLVN_FIXTURES_DIR) + "/templates/";

// A template whose lines show where they came from: "old 1" to "old 10".
Template oldTemplate()
{
    Template old;
    // lines has a fixed size, so every one of its places is filled.
    for (std::size_t i = 0; i < old.lines.size(); ++i)
        old.lines[i] = "old " + std::to_string(i + 1);
    return old;
}

// `first` lines, then the old template's lines after them.
Template over(std::initializer_list<std::string> first)
{
    Template expected = oldTemplate();
    // Overwrites only the first first.size() places. Callers pass no more lines than the template
    // holds.
    std::copy(first.begin(), first.end(), expected.lines.begin());
    return expected;
}

// Converts one character per byte with explicit sizes, so any byte values, including NUL, compare
// exactly.
QStringList linesOf(const Template& t)
{
    QStringList lines;
    for (const std::string& line : t.lines)
        lines << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    return lines;
}

QStringList toStringList(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

// Lists hidden entries too, sorted by name and without . and .., so that leftover temporary files
// become visible.
QStringList folderEntries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestTemplate : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a fixture file, whether loadFromFile should return true, and the lines
    // expected afterwards. The slot starts from oldTemplate(), so a short file overwrites only its
    // own lines, and a file that is not read changes none.
    void loadFollowsTheLineRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<Template>("expected");
        Template ten;
        ten.lines = {"Say one", "Bow", "Say three", "Say four", "Say five",
                     "Say six", "Say seven", "Say eight", "Say nine", "Say ten"};
        QTest::newRow("ten lines") << "ten.mcr" << true << ten;
        QTest::newRow("a short file keeps the tail of the template before")
            << "three.mcr" << true << over({"Say A", "Say B", "Say C"});
        Template twelve;
        for (std::size_t i = 0; i < twelve.lines.size(); ++i)
            twelve.lines[i] = "L" + std::to_string(i + 1);
        // twelve holds only as many lines as a template has, "L1" to "L10". The file's later lines
        // are never read.
        QTest::newRow("at most ten lines are read") << "twelve.mcr" << true << twelve;
        // The fixture's lone LFs stay inside the first line, and the following line "Bow" is read
        // as the second.
        QTest::newRow("a lone LF stays in the line")
            << "lf-only.mcr" << true << over({"Say a\nSay b\nSay c", "Bow"});
        QTest::newRow("the first Ctrl-Z ends the file") << "ctrl-z-inside.mcr" << true << over({"Say x", "Say y"});
        // The lines are kept as raw bytes without conversion. The empty strings are lines of their
        // own, each ended by a CR.
        QTest::newRow("bytes as they are, CR alone ends a line")
            << "bytes.mcr" << true << over({"Say \xe4\xf6\xfc \x80\x81\xff", "", "", "Emote *waves*", ""});
        QTest::newRow("an empty file is not read") << "empty.mcr" << false << oldTemplate();
        QTest::newRow("a file that starts with Ctrl-Z is not read") << "ctrl-z-first.mcr" << false << oldTemplate();
        QTest::newRow("a missing file is not read") << "missing.mcr" << false << oldTemplate();
    }

    void loadFollowsTheLineRules()
    {
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        QFETCH(Template, expected);
        Template t = oldTemplate();
        // loadFromFile reports success as a bool. Here a missing or empty file gives false, not an
        // exception.
        QCOMPARE(t.loadFromFile(kFixtures + file.toStdString()), loaded);
        QCOMPARE(linesOf(t), linesOf(expected));
    }

    // A folder whose name ends in .mcr loads as false and leaves every line as it was.
    void aFolderIsNoTemplateFile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub.mcr"));
        Template t = oldTemplate();
        QVERIFY(!t.loadFromFile(dir.path().toStdString() + "/sub.mcr"));
        QCOMPARE(linesOf(t), linesOf(oldTemplate()));
    }

    // A file that opens but cannot be read: the process's own memory file fails its first read at
    // offset 0 with an input/output error, whatever the rights of the user running the test.
    void aReadErrorThrowsAndChangesNothing()
    {
        Template t = oldTemplate();
        // A read error throws IoError instead of returning false. The check after it shows that
        // the lines were not touched, even partly.
        QVERIFY_THROWS_EXCEPTION(IoError, t.loadFromFile("/proc/self/mem"));
        QCOMPARE(linesOf(t), linesOf(oldTemplate()));
    }

    // Ten lines, each ended by CR LF, bytes as they are: 20 bytes more than the lines hold.
    void saveWritesTenLinesEndedByCrLf()
    {
        QTemporaryDir dir;
        Template t;
        t.lines[0] = "Say \xe4\x80\xff";
        t.lines[1] = "Bow";
        // The lone LF is written as it stands. lines[2] stays empty and is still written as an
        // empty line.
        t.lines[3] = "Say a\nb";
        const std::string path = dir.path().toStdString() + "/t.mcr";
        QVERIFY(t.saveToFile(path, true));
        const std::string expected = "Say \xe4\x80\xff\r\nBow\r\n\r\nSay a\nb\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        QCOMPARE(readTestFile(path), expected);
        // Ten line ends of two bytes each add 20 bytes to what the lines hold.
        QCOMPARE(readTestFile(path).size(), t.lines[0].size() + t.lines[1].size() + t.lines[3].size() + 20);

        Template back = oldTemplate();
        QVERIFY(back.loadFromFile(path));
        // Loading the file back gives the same lines, the inner LF included, because a lone LF
        // does not end a line.
        QCOMPARE(linesOf(back), linesOf(t));
    }

    void saveReplacesAnExistingFileOnlyWhenAsked()
    {
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "t.mcr", "old\r\n");
        Template t;
        t.lines[0] = "new";
        // With replace set to false, an existing file is refused: the call returns false and the
        // file keeps its old bytes.
        QVERIFY(!t.saveToFile(path, false));
        QCOMPARE(readTestFile(path), std::string("old\r\n"));
        QVERIFY(t.saveToFile(path, true));
        // fileText() is exactly what saveToFile writes. The folder listing after it shows that no
        // temporary file was left.
        QCOMPARE(readTestFile(path), t.fileText());
        QCOMPARE(folderEntries(dir), QStringList{"t.mcr"});
    }

    // A write that fails half-way (here: a file size limit, as a full disk) throws, keeps the old
    // template whole and leaves no other file behind.
    void aFailedSaveKeepsTheOldTemplate()
    {
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "t.mcr", "old\r\n");
        Template t;
        // Ten lines of 100 bytes make over 1000 bytes, far above the 64-byte limit set below.
        t.lines.fill(std::string(100, 'n'));

        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, going over the limit makes the write fail with an error rather
        // than ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &small);
        bool failed = false;
        try {
            // The return value is not needed, because the failure is expected as an IoError.
            t.saveToFile(path, true);
        } catch (const IoError&) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);

        QVERIFY(failed);
        QCOMPARE(readTestFile(path), std::string("old\r\n"));
        QCOMPARE(folderEntries(dir), QStringList{"t.mcr"});
    }

    // The rows show the rule: a name is refused when it is empty, when it is made only of dots, or
    // when it holds '/' or NUL. Blanks, inner dots, backslashes and bytes above 0x7F are allowed.
    void nameRule_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a plain name") << QByteArray("Heal") << true;
        QTest::newRow("blanks and dots inside") << QByteArray(" Bandage self.v2 ") << true;
        QTest::newRow("starts with dots") << QByteArray("..a") << true;
        QTest::newRow("backslash is a plain character here") << QByteArray("a\\b") << true;
        QTest::newRow("non-ASCII") << QByteArray("Heilen \xc3\xa4") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one dot") << QByteArray(".") << false;
        QTest::newRow("two dots") << QByteArray("..") << false;
        QTest::newRow("three dots") << QByteArray("...") << false;
        QTest::newRow("slash alone") << QByteArray("/") << false;
        QTest::newRow("parent folder") << QByteArray("../outside") << false;
        QTest::newRow("absolute path") << QByteArray("/tmp/x") << false;
        QTest::newRow("sub-folder") << QByteArray("a/b") << false;
        // The explicit length keeps the NUL byte inside the name.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << false;
    }

    void nameRule()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, valid);
        // The view is built with an explicit size, so the NUL row reaches the function whole.
        QCOMPARE(isValidTemplateName(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))), valid);
    }

    // Every entry that ends in ".mcr" in lower case, folders and hidden files too, in the order of
    // their file names without regard to letter case (".hidden.mcr" before ".mcr").
    void listsEveryEntryEndingInMcr()
    {
        QTemporaryDir dir;
        // "x.txt", "Y.MCR" and "c.mcr.bak" do not end in lower-case ".mcr", so they are left out.
        // ".mcr" gives an empty name.
        for (const char* name : {"b.mcr", "A.mcr", ".hidden.mcr", ".mcr", "x.txt", "Y.MCR", "c.mcr.bak", "a.mcr"})
            writeTestFile(dir, name, "x\r\n");
        QVERIFY(QDir(dir.path()).mkdir("Sub.mcr"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // The folder is passed with a trailing slash. "A" comes before "a", and ".hidden" before
        // "", in the listing order stated above.
        QCOMPARE(toStringList(listTemplateNames(dir.path().toStdString() + "/")),
                 (QStringList{".hidden", "", "A", "a", "b", "Sub"}));
        // A missing folder gives an empty list, not an error.
        QCOMPARE(toStringList(listTemplateNames(dir.path().toStdString() + "/missing/")), QStringList{});
    }

    // deleteTemplateFile adds ".mcr" to the name and returns true only when it removes a file. A
    // folder and a missing name both return false.
    void deleteRemovesFilesButNoFolder()
    {
        QTemporaryDir dir;
        writeTestFile(dir, "a.mcr", "x");
        QVERIFY(QDir(dir.path()).mkdir("sub.mcr"));
        const std::string folder = dir.path().toStdString() + "/";
        QVERIFY(deleteTemplateFile(folder, "a"));
        QVERIFY(!deleteTemplateFile(folder, "sub"));
        QVERIFY(!deleteTemplateFile(folder, "missing"));
        QCOMPARE(folderEntries(dir), QStringList{"sub.mcr"});
    }

    // Only a new name that differs from the old one succeeds. An existing target, the same name
    // and a missing source all return false and leave both files in place.
    void renameNeverReplacesAFile_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("a new name") << "a" << "c" << true << QStringList{"b.mcr", "c.mcr"};
        QTest::newRow("the name of another template") << "a" << "b" << false << QStringList{"a.mcr", "b.mcr"};
        QTest::newRow("the same name") << "a" << "a" << false << QStringList{"a.mcr", "b.mcr"};
        QTest::newRow("a missing template") << "x" << "y" << false << QStringList{"a.mcr", "b.mcr"};
    }

    void renameNeverReplacesAFile()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, renamed);
        QFETCH(QStringList, entries);
        QTemporaryDir dir;
        writeTestFile(dir, "a.mcr", "A\r\n");
        writeTestFile(dir, "b.mcr", "B\r\n");
        QCOMPARE(renameTemplateFile(dir.path().toStdString() + "/", from.toStdString(), to.toStdString()), renamed);
        QCOMPARE(folderEntries(dir), entries);
        const std::string folder = dir.path().toStdString() + "/";
        // On success the file under the new name holds a.mcr's bytes. Otherwise b.mcr still holds
        // its own bytes, which shows that it was not overwritten.
        if (renamed)
            QCOMPARE(readTestFile(folder + to.toStdString() + ".mcr"), std::string("A\r\n"));
        else
            QCOMPARE(readTestFile(folder + "b.mcr"), std::string("B\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
