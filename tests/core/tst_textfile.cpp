// The text-file reader's line rules and the atomic writer.

#include "core/IoError.h"
#include "core/TextFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads until eof() turns true. Each line is converted one character per byte, so NUL and high
// bytes compare exactly.
QStringList readLines(const std::string& path)
{
    TextFileReader reader(path);
    QStringList lines;
    while (!reader.eof())
        lines << QString::fromLatin1(reader.readLine());
    return lines;
}

// The same through the reading in place, into one string that holds a longer old text at first.
QStringList readLinesInPlace(const std::string& path)
{
    TextFileReader reader(path);
    QStringList lines;
    // The string starts longer than any line in the tests, so each in-place read must replace the
    // whole content, not just its start.
    std::string line(100, '#');
    while (!reader.eof()) {
        reader.readLine(line);
        lines << QString::fromLatin1(line);
    }
    return lines;
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void linesFollowTheClientsRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Each row gives the raw file bytes and the lines the reader must return, in order.
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("CR alone") << QByteArray("a\rb") << QStringList{"a", "b"};
        // "c\n" keeps its LF, because no CR follows it to end the line.
        QTest::newRow("lone LF stays in the line") << QByteArray("a\nb\r\nc\n") << QStringList{"a\nb", "c\n"};
        // Trace: CR LF ends "a"; the next LF starts "\nb", which the CR ends; the second CR, with
        // no LF before it, ends an empty line; the LF after that CR is skipped; then "c".
        QTest::newRow("only the LF right after the CR is skipped") << QByteArray("a\r\n\nb\r\r\nc")
                                                                     << QStringList{"a", "\nb", "", "c"};
        // Byte 0x1a ends the file. The CR LF and "c" after it are never read.
        QTest::newRow("Ctrl-Z ends the file") << QByteArray("a\r\nb\x1a\r\nc\r\n") << QStringList{"a", "b"};
        // A Ctrl-Z at the start, like an empty file, gives no lines: eof() is true before the
        // first read.
        QTest::newRow("Ctrl-Z first") << QByteArray("\x1a" "a\r\n") << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // A last line with no line end is still returned.
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx") << QStringList{"", "", "x"};
        QTest::newRow("NUL bytes are text") << QByteArray("a\0b\r\n", 5) << QStringList{QString::fromLatin1("a\0b", 3)};
    }

    void linesFollowTheClientsRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "f.txt", bytes.toStdString());
        QCOMPARE(readLines(path), lines);
        // Both forms of readLine must give the same lines.
        QCOMPARE(readLinesInPlace(path), lines);
    }

    void linesCrossTheReadBuffer_data()
    {
        QTest::addColumn<int>("length");
        // Line lengths just below, at and above 65536, plus one well past it, place the line ends
        // at different offsets in the file.
        for (const int length : {65534, 65535, 65536, 65537, 200000})
            QTest::addRow("%d", length) << length;
    }

    // A CR LF or Ctrl-Z that falls on the edge of the reader's buffer still ends the line once.
    void linesCrossTheReadBuffer()
    {
        QFETCH(int, length);
        QTemporaryDir dir;
        const std::string longLine(static_cast<std::size_t>(length), 'x');
        // The file holds a long line, CR LF, "next", CR LF, the long line again, a Ctrl-Z and
        // "tail". "tail" must never be read.
        TextFileReader reader(writeTestFile(dir, "f.txt", longLine + "\r\nnext\r\n" + longLine + "\x1a" + "tail"));
        QCOMPARE(reader.readLine(), longLine);
        QCOMPARE(reader.readLine(), std::string("next"));
        QCOMPARE(reader.readLine(), longLine);
        // eof() is already true after the Ctrl-Z, without a further read.
        QVERIFY(reader.eof());

        TextFileReader inPlace(dir.path().toStdString() + "/f.txt");
        // "old text" is shorter than the long line, so the in-place read must grow the string.
        std::string line = "old text";
        for (const std::string& expected : {longLine, std::string("next"), longLine}) {
            inPlace.readLine(line);
            QCOMPARE(line, expected);
        }
        QVERIFY(inPlace.eof());
    }

    // Reading past the end is allowed: it returns empty lines, and the in-place form clears the
    // string it is given.
    void readingAtTheEndGivesEmptyLines()
    {
        QTemporaryDir dir;
        TextFileReader reader(writeTestFile(dir, "f.txt", "only\x1a"));
        QCOMPARE(reader.readLine(), std::string("only"));
        QVERIFY(reader.eof());
        QCOMPARE(reader.readLine(), std::string());
        QCOMPARE(reader.readLine(), std::string());
        QVERIFY(reader.eof());
        std::string line = "old text";
        reader.readLine(line);
        QCOMPARE(line, std::string());
    }

    void openFailuresNameTheFileAndReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The reasons are the standard system error texts for a missing path and a folder. The
        // reader's constructor fails on both.
        QTest::newRow("missing") << "missing.txt" << "No such file or directory";
        QTest::newRow("folder") << "folder" << "Is a directory";
    }

    void openFailuresNameTheFileAndReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const std::string path = dir.path().toStdString() + "/" + name.toStdString();
        try {
            // The constructor opens the file, so a failed open throws IoError here, with the path
            // and the reason in its message.
            TextFileReader reader(path);
            QFAIL("no error");
        } catch (const IoError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(QString::fromStdString(path)) && message.contains(reason), error.what());
        }
    }

    // writeFileAtomically replaces the contents of an existing file and keeps its 0640 mode. It
    // also creates a missing file, even with empty contents. Afterwards only the two target files
    // exist, with no temporary file left.
    void atomicWriteCreatesAndReplaces()
    {
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "f.txt", "old contents that are longer");
        // 0640 is set so the check below can show that the old file's mode was kept.
        QVERIFY(::chmod(path.c_str(), 0640) == 0);
        writeFileAtomically(path, "new\r\n");
        QCOMPARE(readTestFile(path), std::string("new\r\n"));
        struct stat info {};
        QVERIFY(::stat(path.c_str(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, 0640u);

        const std::string fresh = dir.path().toStdString() + "/fresh.txt";
        writeFileAtomically(fresh, "");
        QCOMPARE(readTestFile(fresh), std::string());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"f.txt", "fresh.txt"}));
    }

    // Writing through a symbolic link changes the target's contents and leaves the link itself as
    // a link.
    void atomicWriteFollowsASymbolicLink()
    {
        QTemporaryDir dir;
        const std::string real = writeTestFile(dir, "real.txt", "old");
        const std::string link = dir.path().toStdString() + "/link.txt";
        QVERIFY(::symlink(real.c_str(), link.c_str()) == 0);
        writeFileAtomically(link, "new");
        QCOMPARE(readTestFile(real), std::string("new"));
        QVERIFY(QFileInfo(QString::fromStdString(link)).isSymLink());
    }

    void atomicWriteFailureKeepsTheOldFile_data()
    {
        // Three ways to fail: a missing parent folder, a folder at the target path, and a file
        // size limit.
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "nofolder/f.txt";
        QTest::newRow("folder in the way") << "folder";
        QTest::newRow("disk full") << "f.txt";
    }

    void atomicWriteFailureKeepsTheOldFile()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const std::string old = writeTestFile(dir, "f.txt", "old");
        const std::string path = dir.path().toStdString() + "/" + target.toStdString();

        // A file size limit makes the write fail as a full disk would.
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Only the "disk full" row lowers the limit, and only that row restores it.
        const bool limitSize = QTest::currentDataTag() == QByteArray("disk full");
        if (limitSize) {
            // With SIGXFSZ ignored, going over the limit makes the write fail with an error rather
            // than ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        bool failed = false;
        try {
            writeFileAtomically(path, std::string(1000, 'n'));
        } catch (const IoError& error) {
            // Counts as a failure only an IoError whose message starts with "Cannot write file
            // \"", so other IoErrors do not pass the test.
            failed = QString::fromUtf8(error.what()).startsWith(QStringLiteral("Cannot write file \""));
        }
        if (limitSize)
            ::setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(failed);
        QCOMPARE(readTestFile(old), std::string("old"));
        // The folder looks as it did before: "nofolder" was not created and no temporary file was
        // left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"f.txt", "folder"}));
    }
};

// Generates main() with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
