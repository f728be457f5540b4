// The settings file's reading and writing rules.

#include "core/IoError.h"
#include "core/SettingsFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <QDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// Qt Test fixture: each private slot is one test, and a slot named X_data supplies the rows that
// slot X reads with QFETCH, once per row.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    // Each row gives raw file bytes, a name to look up and the value expected. The rows pin the
    // rules: CR LF, CR alone and LF alone each end a line; names match without regard to case; the
    // first matching line wins; and the value is everything after the first '=', kept byte for
    // byte.
    void readsNamesAndValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("CR LF") << QByteArray("XPos=1\r\nPath=/a/\r\n") << "Path" << "/a/";
        QTest::newRow("LF alone ends a line") << QByteArray("XPos=1\nPath=/a/\n") << "Path" << "/a/";
        QTest::newRow("CR alone ends a line") << QByteArray("XPos=1\rPath=/a/") << "Path" << "/a/";
        // The CR ends "XPos=1" and the CR LF after it ends an empty line, so the empty line
        // matches nothing and "Path" is still found on the next line.
        QTest::newRow("CR CR LF gives an empty line") << QByteArray("XPos=1\r\r\nPath=/a/") << "Path" << "/a/";
        QTest::newRow("name in another case") << QByteArray("uopath=/c/\r\n") << "UOPath" << "/c/";
        QTest::newRow("first line wins") << QByteArray("MAcc=true\r\nmacc=false\r\n") << "MAcc" << "true";
        QTest::newRow("value holds =") << QByteArray("Path=/a=b/c=\r\n") << "Path" << "/a=b/c=";
        // The name read here is "XPos " with its trailing blank, so a lookup of "XPos" finds
        // nothing; a missing name yields an empty string, not an error.
        QTest::newRow("blank before = makes another name") << QByteArray("XPos =5\r\n") << "XPos" << "";
        QTest::newRow("blanks in the value are kept") << QByteArray("XPos= 5 \r\n") << "XPos" << " 5 ";
        QTest::newRow("missing name") << QByteArray("YPos=5\r\n") << "XPos" << "";
        // The line "XPos" has no '=', so it is skipped, and the later "XPos=7" is the first line
        // that matches.
        QTest::newRow("line without = matches nothing") << QByteArray("XPos\r\nXPos=7\r\n") << "XPos" << "7";
        // The explicit length 16 keeps the NUL, which the literal alone would stop at: 8 bytes for
        // "YPos=1\r\n", 1 for the NUL, then 7 for "XPos=5\r". The empty result shows that parsing
        // stops at the NUL.
        QTest::newRow("NUL ends the text") << QByteArray("YPos=1\r\n\0XPos=5\r\n", 16) << "XPos" << "";
        QTest::newRow("empty value") << QByteArray("Path=\r\n") << "Path" << "";
    }

    void readsNamesAndValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(QString, value);
        // QByteArray::toStdString copies by size, so embedded NUL bytes reach fromText.
        const SettingsFile file = SettingsFile::fromText(text.toStdString());
        QCOMPARE(QString::fromStdString(file.value(name.toStdString())), value);
    }

    // The rows pin the integer rules: an optional sign, leading blanks but not tabs, decimal
    // digits only, nothing after the digits, and the full int range. "2147483648" is INT_MAX + 1,
    // so it is refused.
    void convertsWholeNumbers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("number");
        QTest::newRow("positive") << QByteArray("128") << true << 128;
        QTest::newRow("negative") << QByteArray("-32000") << true << -32000;
        QTest::newRow("plus sign") << QByteArray("+7") << true << 7;
        QTest::newRow("leading blanks") << QByteArray("  42") << true << 42;
        QTest::newRow("smallest") << QByteArray("-2147483648") << true << INT_MIN;
        QTest::newRow("largest") << QByteArray("2147483647") << true << INT_MAX;
        QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
        QTest::newRow("far too large") << QByteArray("99999999999999999999") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("sign alone") << QByteArray("-") << false << 0;
        QTest::newRow("trailing blank") << QByteArray("42 ") << false << 0;
        QTest::newRow("letters") << QByteArray("12px") << false << 0;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << false << 0;
        QTest::newRow("tab before") << QByteArray("\t5") << false << 0;
    }

    void convertsWholeNumbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, valid);
        QFETCH(int, number);
        // The second argument is the file path that the error message names. The row's value goes
        // right after "Col5=", so an empty row gives the line "Col5=".
        const SettingsFile file = SettingsFile::fromText("Col5=" + value.toStdString() + "\r\n", "/p/HLVN.ini");
        if (valid) {
            // The lookup uses "col5" while the line says "Col5", so intValue finds names without
            // regard to case, as value does.
            QCOMPARE(file.intValue("col5"), number);
            return;
        }
        // For a bad value, intValue must throw ConversionError. The message must quote the value,
        // even an empty one as "", and name both the setting and the file.
        try {
            (void)file.intValue("Col5");
            QFAIL("no conversion error");
        } catch (const ConversionError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains("\"" + QString::fromLatin1(value) + "\" is not a valid integer value"), error.what());
            QVERIFY2(message.contains("Col5") && message.contains("/p/HLVN.ini"), error.what());
        }
    }

    // The message quotes a bad value whole up to QuotedValueLimit characters; a longer one is cut
    // after them, and the message says so. Characters are counted as the value reads (readable text).
    void quotesALongBadValueCut_data()
    {
        // Rows give the raw value, the part that should appear in quotes, and whether the value is
        // cut.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<bool>("cut");
        // According to the row names, e takes two bytes in UTF-8 and smile takes four. The limit
        // therefore counts characters, not bytes.
        const QString e = QStringLiteral("\u00e9");
        const QString smile = QStringLiteral("\U0001F600");
        // With 100 characters the value is shown whole; with 101, only the first 100 are quoted.
        QTest::newRow("at the limit") << QByteArray(100, 'x') << QString(100, 'x') << false;
        QTest::newRow("one over") << QByteArray(101, 'x') << QString(100, 'x') << true;
        QTest::newRow("two-byte characters at the limit") << e.repeated(100).toUtf8() << e.repeated(100) << false;
        QTest::newRow("two-byte characters, one over") << e.repeated(101).toUtf8() << e.repeated(100) << true;
        QTest::newRow("four-byte characters, one over") << smile.repeated(101).toUtf8() << smile.repeated(100) << true;
        // These 101 bytes are not valid UTF-8. The expected text shows each byte read as the one
        // character with the same code, so the count is still one character per byte.
        QTest::newRow("8-bit bytes, one over") << QByteArray(101, '\xe9') << e.repeated(100) << true;
        // A value of 2 MiB still yields a short message: "1x" fifty times is exactly the first 100
        // characters.
        QTest::newRow("megabytes") << QByteArray("1x").repeated(1024 * 1024) << QString("1x").repeated(50) << true;
    }

    void quotesALongBadValueCut()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, quoted);
        QFETCH(bool, cut);
        const SettingsFile file = SettingsFile::fromText("XPos=" + value.toStdString() + "\r\n", "/p/HLVN.ini");
        try {
            (void)file.intValue("XPos");
            QFAIL("no conversion error");
        } catch (const ConversionError& error) {
            // A cut value ends with U+2026 inside the quotes and is followed by the note about the
            // first 100 characters. The message then ends with the setting name and file path, in
            // a fixed format checked in full.
            const QString expected = cut ? "\"" + quoted + QChar(0x2026) + "\" (only its first 100 characters are shown)"
                                         : "\"" + quoted + "\"";
            QCOMPARE(QString::fromUtf8(error.what()),
                     expected + " is not a valid integer value (setting \"XPos\" in \"/p/HLVN.ini\")");
        }
    }

    // set and setInt append a new name at the end, and replace the value of an existing name in
    // its first place. An empty value removes the setting or never adds it. text() ends every line
    // with CR LF.
    void writesEachSettingOnceInOrder()
    {
        SettingsFile file;
        file.setInt("XPos", -12);
        // An empty value is never written, so "Path" does not appear in the text below.
        file.set("Path", "");
        file.set("UOPath", "/c/=x/");
        file.set("templvis", "FALSE");
        file.set("MAcc", "true");
        // templvis keeps its place ahead of MAcc and takes the new value "TRUE".
        file.set("templvis", "TRUE");
        QCOMPARE(QByteArray::fromStdString(file.text()),
                 QByteArray("XPos=-12\r\nUOPath=/c/=x/\r\ntemplvis=TRUE\r\nMAcc=true\r\n"));
        // Lower-case "uopath" removes the "UOPath" line, so removal also matches names without
        // regard to case. XPos, templvis and MAcc remain.
        file.set("uopath", "");
        QCOMPARE(file.lines().size(), std::size_t(3));
        // A settings file with no settings produces no bytes at all.
        QCOMPARE(QByteArray::fromStdString(SettingsFile().text()), QByteArray());
    }

    // A value that holds a line end is refused for every name: the lines stay as they were, so
    // that no part of the value becomes a line, and a setting, of its own.
    void refusesAValueWithALineBreak_data()
    {
        // Each row sets one name to a value that holds CR or LF, on top of the two settings made
        // in the slot. The written text must still equal before.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("written");
        const QByteArray before = "Path=/old/\r\nXPos=1\r\n";
        QTest::newRow("LF in a folder, its line kept")
            << QByteArray("Path") << QByteArray("/c/Bob\nUOPath=injected/") << before;
        // Lower-case "path" names the existing Path line, and the value is still refused.
        QTest::newRow("CR in a folder, its line kept")
            << QByteArray("path") << QByteArray("/c/Bob\rUOPath=injected/") << before;
        QTest::newRow("CR LF at the end") << QByteArray("Path") << QByteArray("/c/Bob/\r\n") << before;
        QTest::newRow("LF alone, in any key") << QByteArray("XPos") << QByteArray("\n") << before;
        // A name that is not yet present is refused too, so no line is appended.
        QTest::newRow("LF in a new key adds no line") << QByteArray("UOPath") << QByteArray("/c/\nMAcc=true") << before;
    }

    void refusesAValueWithALineBreak()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, written);
        SettingsFile file;
        // set returns true when it stores the value; the refusal below returns false.
        QVERIFY(file.set("Path", "/old/"));
        file.setInt("XPos", 1);
        QVERIFY(!file.set(name.toStdString(), value.toStdString()));
        QCOMPARE(QByteArray::fromStdString(file.text()), written);
    }

    // Writes a file, checks its exact bytes, then reads it back. QTemporaryDir removes the folder
    // and everything in it when the slot ends.
    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/HLVN.ini";
        // exists is false before the first write, and at the end it is false for a folder.
        QVERIFY(!SettingsFile::exists(path));
        SettingsFile written;
        written.setInt("Width", 864);
        written.set("Path", "/home/u/\xc3\xa4/");
        written.write(path);
        QVERIFY(SettingsFile::exists(path));
        // The bytes in the value above 0x7F come back unchanged, and each line ends with CR LF.
        QCOMPARE(QByteArray::fromStdString(readTestFile(path)), QByteArray("Width=864\r\nPath=/home/u/\xc3\xa4/\r\n"));
        const SettingsFile read = SettingsFile::read(path);
        QCOMPARE(read.intValue("WIDTH"), 864);
        QCOMPARE(read.value("path"), std::string("/home/u/\xc3\xa4/"));
        QVERIFY(!SettingsFile::exists(dir.path().toStdString()));
    }

    // A folder is created at the file's path. Reading it and writing it must both throw IoError,
    // and the write error must name the path. A missing file also throws on read.
    void failuresNameTheFile()
    {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/HLVN.ini";
        QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
        // A folder in the file's place can be neither read nor replaced.
        QVERIFY_THROWS_EXCEPTION(IoError, (void)SettingsFile::read(folder));
        try {
            SettingsFile file;
            file.setInt("XPos", 1);
            file.write(folder);
            QFAIL("no write error");
        } catch (const IoError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QString::fromStdString(folder)), error.what());
        }
        QVERIFY_THROWS_EXCEPTION(IoError, (void)SettingsFile::read(dir.path().toStdString() + "/missing.ini"));
    }

    // Replacing the file never leaves it half-written: a write that fails as on a full disk keeps
    // the old file whole and leaves no other file behind.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/HLVN.ini";
        SettingsFile old;
        old.setInt("XPos", 1);
        old.write(path);

        SettingsFile next;
        // The new text is over 100 bytes and the limit is 16, so the write must fail. The old file
        // is 8 bytes and stays below the limit.
        next.set("UOPath", std::string(100, 'u'));
        // The current limits are saved so they can be restored exactly afterwards.
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Without this, going over RLIMIT_FSIZE sends SIGXFSZ, which ends the process. When the
        // signal is ignored, the write fails with an error that can be caught.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the saved value can
        // be set back.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
        bool failed = false;
        try {
            next.write(path);
        } catch (const IoError&) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(failed);
        QCOMPARE(readTestFile(path), std::string("XPos=1\r\n"));
        // Hidden entries are listed too, so a temporary file left beside HLVN.ini would show up
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"HLVN.ini"});
    }
};

// Generates main() for a test that needs no application object.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
