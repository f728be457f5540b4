// The registry of a Wine prefix read as a 32-bit program reads it, the prefix's drives, and the
// client folder that Detect finds there.

#include "core/ClientDetection.h"
#include "core/WinePrefix.h"
#include "core/WineRegistry.h"
#include "support/TestFiles.h"
#include "support/WinePrefixFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

// Registering Status as a metatype lets it serve as a column type in the data tables below, since
// QTest::addColumn and QFETCH only take registered types.
Q_DECLARE_METATYPE(RegistryString::Status)

namespace {

namespace fs = std::filesystem;

// Reads a fixture registry file by name and returns a copy of it. It stops the whole test run with
// qFatal when read yields no registry, so a broken fixture fails loudly rather than as a string of
// odd comparisons.
WineRegistry ReadFixture(const char* name)
{
    const std::optional<WineRegistry> registry = WineRegistry::read(WineFixture(name));
    if (!registry)
        qFatal("fixture %s cannot be read", name);
    return *registry;
}

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". The input is taken to have bare LF line
// ends, as the fixtures are read here.
std::string WithCrLf(const std::string& text)
{
    std::string converted;
    for (const char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

// A 32-bit prefix's registry whose client key holds `program` as the program's path, a plain
// string or an expandable one.
std::string RegistryWithProgram(const std::string& program, bool expandable)
{
    // Backslashes and double quotes get a backslash in front because the registry file keeps
    // strings quoted with backslash escapes. For example, C:\UO\client.exe is written as
    // C:\\UO\\client.exe.
    std::string escaped;
    for (const char c : program) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    // The "#arch=win32" line marks the prefix as 32-bit, so the client key is read as written
    // rather than below Wow6432Node. The doubled backslashes in the key name are the file's own
    // escaping. A "str(2):" tag before the quotes marks the value as expandable.
    return "WINE REGISTRY Version 2\n#arch=win32\n\n"
           "[Software\\\\Origin Worlds Online\\\\Ultima Online\\\\1.0] 1700000001\n"
           "\"StartExePath\"="
        + std::string(expandable ? "str(2):" : "") + "\"" + escaped + "\"\n";
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name. Rows that expect a folder give it relative to a temporary prefix, and the test joins
// it to that prefix's path.
class TestWineRegistry : public QObject {
    Q_OBJECT

private slots:
    // Each row names a key and a value in values.reg and the RegistryString it should read as.
    // Found is used when the value exists, NoValue when the key exists but the value does not, and
    // NoKey when the key itself is absent.
    void readsStringValues_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<RegistryString::Status>("status");
        QTest::addColumn<bool>("expandable"); // str(2): or hex(2):, where Windows expands "%NAME%"
        QTest::addColumn<QByteArray>("text");

        using Status = RegistryString::Status;
        const QByteArray values = "Software\\Test\\Values";
        QTest::newRow("plain string") << values << QByteArray("Plain") << Status::Found << false
            << QByteArray("C:\\UO\\client.exe");
        QTest::newRow("default value @") << values << QByteArray() << Status::Found << false
            << QByteArray("the default value");
        QTest::newRow("escapes \\\\ \\\" \\t \\n") << values << QByteArray("Escapes") << Status::Found << false
                                                   << QByteArray("C:\\Games\\\"Quoted\"\\tab\there\nnext line");
        // The expected text is written as UTF-8 bytes, which is the form readString gives back for
        // escaped characters.
        QTest::newRow("\\x escapes beyond ASCII, surrogate pair")
            << values << QByteArray("NonAscii") << Status::Found << false
            << QByteArray("C:\\Spiele\\" "\xc3\xbc" "\xe1\xba\x9e" "\\Ultima Online " "\xe2\x98\xba" "\\" "\xf0\x9f\x98\x80");
        QTest::newRow("\\x takes four hex digits at most")
            << values << QByteArray("HexDigitAfterEscape") << Status::Found << false
            << QByteArray("\xc3\xa4" "bc" "\xe2\x84\xa6" "z");
        QTest::newRow("octal escapes") << values << QByteArray("Octal") << Status::Found << false << QByteArray("aA0b");
        QTest::newRow("str: tag") << values << QByteArray("Tagged") << Status::Found << false << QByteArray("C:\\UO\\");
        QTest::newRow("expandable string taken as stored")
            << values << QByteArray("Expandable") << Status::Found << true
            << QByteArray("%ProgramFiles%\\Ultima Online\\client.exe");
        QTest::newRow("string split over two lines")
            << values << QByteArray("Split") << Status::Found << true
            << QByteArray("C:\\Program Files\\Ultima Online\\client.exe");
        // Hex data is decoded as text up to its first NUL. Here it is also expandable, so the
        // hex(2) tag counts like str(2).
        QTest::newRow("expandable string as hex bytes over two lines, ends at NUL")
            << values << QByteArray("HexString") << Status::Found << true << QByteArray("C:\\UO\\" "\xc3\xbc");
        QTest::newRow("string as hex(1) bytes") << values << QByteArray("HexStringLF") << Status::Found << false
            << QByteArray("AB");
        QTest::newRow("text ends at its first NUL") << values << QByteArray("NulInside") << Status::Found << false
            << QByteArray("C:\\UO");
        QTest::newRow("empty string") << values << QByteArray("Empty") << Status::Found << false << QByteArray();
        QTest::newRow("unescaped UTF-8 bytes kept") << values << QByteArray("Raw UTF-8") << Status::Found << false
                                                    << QByteArray("Stra" "\xc3\x9f" "e");
        // Value names match regardless of letter case, including letters outside ASCII when the
        // name in the file is escaped.
        QTest::newRow("value name in another case") << values << QByteArray("pLAIN") << Status::Found << false
                                                    << QByteArray("C:\\UO\\client.exe");
        QTest::newRow("escaped value name, other case beyond ASCII")
            << values << QByteArray("CAF\xc3\x89") << Status::Found << false << QByteArray("name with an escape");
        // When the same value appears twice, the later line wins. When a key's section appears
        // twice, the values of both sections are merged.
        QTest::newRow("a later line replaces an earlier one") << values << QByteArray("Twice") << Status::Found << false
                                                              << QByteArray("second");
        QTest::newRow("a second section of the same key adds to it")
            << values << QByteArray("Later") << Status::Found << false
            << QByteArray("a second section of the same key");
        // Key paths match regardless of letter case, and a leading backslash is ignored.
        QTest::newRow("key in another case, leading backslash")
            << QByteArray("\\SOFTWARE\\test\\VALUES") << QByteArray("Plain") << Status::Found << false
            << QByteArray("C:\\UO\\client.exe");
        QTest::newRow("missing value") << values << QByteArray("Absent") << Status::NoValue << false << QByteArray();
        // A value whose data cannot be parsed reads as NoValue rather than as an error, and the
        // same holds for an unclosed string.
        QTest::newRow("unreadable data is left out") << values << QByteArray("Malformed") << Status::NoValue << false
            << QByteArray();
        QTest::newRow("unclosed string is left out") << values << QByteArray("Unclosed") << Status::NoValue << false
            << QByteArray();
        // A key holds only its own values, not those of its sub-keys. Only a whole key name
        // matches, so a prefix of one gives NoKey.
        QTest::newRow("value of a key below is not the key's")
            << QByteArray("Software\\Test\\Parent") << QByteArray("Inside") << Status::NoValue << false << QByteArray();
        QTest::newRow("sub-key") << QByteArray("Software\\Test\\Parent\\Child") << QByteArray("Inside") << Status::Found
                                 << false << QByteArray("child");
        QTest::newRow("missing key") << QByteArray("Software\\Test\\Missing") << QByteArray("Plain") << Status::NoKey
                                     << false << QByteArray();
        QTest::newRow("a key name's beginning is no key") << QByteArray("Software\\Test\\Val") << QByteArray("Plain")
                                                          << Status::NoKey << false << QByteArray();
    }

    // Each row is read twice: once from the file, and once from the same text after it is turned
    // into CR LF form through fromText. Both reads must equal the expected RegistryString, so line
    // ends must never change a result. Rows that are not Found carry empty text.
    void readsStringValues()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, name);
        QFETCH(RegistryString::Status, status);
        QFETCH(bool, expandable);
        QFETCH(QByteArray, text);
        const RegistryString expected{status, text.toStdString(), expandable};

        const WineRegistry lf = ReadFixture("values.reg");
        QCOMPARE(lf.readString(key.toStdString(), name.toStdString()), expected);

        // The same file with CR LF line ends reads alike.
        const WineRegistry crlf = WineRegistry::fromText(WithCrLf(readTestFile(WineFixture("values.reg"))));
        QCOMPARE(crlf.readString(key.toStdString(), name.toStdString()), expected);
    }

    // The literal "\\\\\\\r\n" puts three backslashes before CR LF in the file. The first two are
    // an escaped backslash that adds one backslash to the value, and the third continues the
    // string on the next line. Leading spaces on a continued line are dropped, so the value is
    // "x", then 200000 backslashes, then "y". Reading "After" shows that parsing picks up
    // correctly after the long run.
    void joinsLongRunsOfContinuedLinesIntoOneValue()
    {
        // A value that goes on over many lines of an escaped backslash and the continuing "\",
        // some of them indented, with CR LF ends.
        constexpr int Lines = 200000;
        std::string text = "WINE REGISTRY Version 2\r\n[Software\\\\Test] 1700000000\r\n\"Long\"=\"x\\\r\n";
        for (int i = 0; i < Lines; ++i)
            text += i % 1000 == 0 ? "  \\\\\\\r\n" : "\\\\\\\r\n";
        text += "y\"\r\n\"After\"=\"z\"\r\n";
        const WineRegistry registry = WineRegistry::fromText(text);
        QCOMPARE(registry.readString("Software\\Test", "Long"),
                 (RegistryString{RegistryString::Status::Found, "x" + std::string(Lines, '\\') + "y"}));
        QCOMPARE(registry.readString("Software\\Test", "After"), (RegistryString{RegistryString::Status::Found, "z"}));
    }

    // Each row names a value in values.reg whose type holds no string: binary (including binary
    // data split over lines), a number, and a multi-string.
    void refusesValuesThatHoldNoString_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("binary") << QByteArray("Binary");
        QTest::newRow("binary over two lines") << QByteArray("BinaryInParts");
        QTest::newRow("number") << QByteArray("Number");
        QTest::newRow("multi-string") << QByteArray("MultiString");
    }

    // readString must throw RegistryError for these values instead of returning a status. The
    // message quotes the value name, for example "Invalid data type for \"Binary\"". QFAIL is
    // reached only when no exception is thrown.
    void refusesValuesThatHoldNoString()
    {
        QFETCH(QByteArray, name);
        const WineRegistry registry = ReadFixture("values.reg");
        try {
            (void)registry.readString("Software\\Test\\Values", name.toStdString());
            QFAIL("no registry error");
        } catch (const RegistryError& error) {
            QCOMPARE(QByteArray(error.what()), "Invalid data type for \"" + name + "\"");
        }
    }

    // In a 64-bit prefix, a 32-bit program's view of Software lies below Wow6432Node. In a 32-bit
    // prefix, the key is used as it is.
    void readsAs32BitProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("is64Bit");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("program");
        QTest::newRow("64-bit prefix: below Wow6432Node")
            << "win64.reg" << true << QByteArray("Software\\Wow6432Node\\Origin Worlds Online\\Ultima Online\\1.0")
            << QByteArray("C:\\Program Files (x86)\\Electronic Arts\\Ultima Online Classic\\client.exe");
        QTest::newRow("32-bit prefix: the key itself")
            << "win32.reg" << false << QByteArray("Software\\Origin Worlds Online\\Ultima Online\\1.0")
            << QByteArray("c:\\program files\\ultima online\\client.exe");
    }

    // readString is given the same unmapped ClientRegistryKey that pathFor32BitProgram maps. It
    // still finds the program in win64.reg, so reading applies the same 32-bit mapping.
    void readsAs32BitProgram()
    {
        QFETCH(QString, file);
        QFETCH(bool, is64Bit);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, program);
        const WineRegistry registry = ReadFixture(file.toUtf8().constData());
        QCOMPARE(registry.is64Bit(), is64Bit);
        QCOMPARE(QByteArray::fromStdString(registry.pathFor32BitProgram(ClientRegistryKey)), path);
        QCOMPARE(registry.readString(ClientRegistryKey, ClientProgramValue),
                 (RegistryString{RegistryString::Status::Found, program.toStdString()}));
    }

    // A path that already names Wow6432Node is not mapped a second time. A key outside Software
    // stays where it is, with only its leading backslash dropped.
    void keepsAPathThatNamesWow6432NodeItself()
    {
        const WineRegistry registry = ReadFixture("win64.reg");
        QCOMPARE(registry.pathFor32BitProgram("Software\\Wow6432Node\\Origin Worlds Online"),
                 std::string("Software\\Wow6432Node\\Origin Worlds Online"));
        QCOMPARE(registry.pathFor32BitProgram("\\System\\Setup"), std::string("System\\Setup"));
    }

    // An absent system.reg and a path that names a folder both give an empty optional, not an
    // exception.
    void missingFileReadsAsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(!WineRegistry::read(dir.path().toStdString() + "/system.reg"));
        QVERIFY(!WineRegistry::read(dir.path().toStdString()));
    }

    // The WINEPREFIX value wins over the home folder and loses a trailing "/". Without WINEPREFIX,
    // ".wine" is appended to the home folder without doubling the "/", so a home of "/" gives
    // "/.wine". With both empty, the result is an empty string.
    void locatesThePrefix_data()
    {
        QTest::addColumn<QByteArray>("winePrefix");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("WINEPREFIX first") << QByteArray("/games/uo") << QByteArray("/home/me") << QByteArray("/games/uo");
        QTest::newRow("trailing / dropped") << QByteArray("/games/uo/") << QByteArray() << QByteArray("/games/uo");
        QTest::newRow("else .wine in the home folder") << QByteArray() << QByteArray("/home/me/") << QByteArray("/home/me/.wine");
        QTest::newRow("home is the root") << QByteArray() << QByteArray("/") << QByteArray("/.wine");
        QTest::newRow("neither") << QByteArray() << QByteArray() << QByteArray();
    }

    void locatesThePrefix()
    {
        QFETCH(QByteArray, winePrefix);
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, prefix);
        QCOMPARE(QByteArray::fromStdString(WinePrefix::locate(winePrefix.toStdString(), home.toStdString())), prefix);
    }

    // The entries made here are a dangling link (e:), a raw device name with two colons (d::), an
    // absolute link to drive_c/ with a trailing "/" (y:), and a plain file (com1). Only y: joins
    // the listed drives, with its trailing "/" dropped. The list comes back ordered by drive name,
    // and a prefix path ending in "/" reads the same as one without it.
    void listsTheDrivesThatLeadToFolders()
    {
        WinePrefixFixture fixture("");
        const fs::path devices = fixture.path() + "/dosdevices";
        fs::create_directory_symlink("/nowhere/at/all", devices / "e:");    // leads nowhere
        fs::create_directory_symlink("/dev/null", devices / "d::");         // a raw device, no drive
        fs::create_directory_symlink(fixture.path() + "/drive_c/", devices / "y:"); // absolute, with "/"
        std::ofstream((devices / "com1").string()) << "";
        QCOMPARE(WinePrefix(fixture.path() + "/").drives(),
                 (std::vector<WineDrive>{{"c:", fixture.path() + "/drive_c"},
                                         {"y:", fixture.path() + "/drive_c"},
                                         {"z:", "/"}}));
        // A prefix folder that does not exist has no drives.
        QVERIFY(WinePrefix(fixture.path() + "/missing").drives().empty());
    }

    // A drive must lead to a link in the prefix, so network paths and paths without a drive give
    // no result. Each part takes the letter case of the folder found on disk, and a part missing
    // on disk is kept as written. ".." never climbs above the drive's root, and a trailing
    // separator is kept.
    void turnsWindowsPathsIntoLinuxPaths_data()
    {
        QTest::addColumn<QByteArray>("windowsPath");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QByteArray>("inPrefix"); // below the prefix, or absolute when it starts with "/"
        QTest::newRow("file on C:") << QByteArray("C:\\Program Files\\UO\\client.exe") << true
                                    << QByteArray("drive_c/Program Files/UO/client.exe");
        QTest::newRow("folder keeps its /") << QByteArray("C:\\Program Files\\UO\\") << true
                                            << QByteArray("drive_c/Program Files/UO/");
        QTest::newRow("parts found in any letter case") << QByteArray("c:\\PROGRAM FILES\\uo\\") << true
                                                        << QByteArray("drive_c/Program Files/UO/");
        QTest::newRow("forward slashes, doubled separators") << QByteArray("c:/Program Files//UO") << true
                                                             << QByteArray("drive_c/Program Files/UO");
        QTest::newRow("a drive alone is its root") << QByteArray("C:") << true << QByteArray("drive_c/");
        QTest::newRow("drive leading to the root") << QByteArray("Z:\\tmp\\") << true << QByteArray("/tmp/");
        QTest::newRow("part missing on disk stays as written") << QByteArray("C:\\Program Files\\Gone\\") << true
                                                               << QByteArray("drive_c/Program Files/Gone/");
        QTest::newRow(".. at the root stays at the root") << QByteArray("C:\\..\\..\\Program Files\\UO\\") << true
                                                         << QByteArray("drive_c/Program Files/UO/");
        QTest::newRow(".. and . inside") << QByteArray("C:\\Program Files\\Old\\..\\.\\UO") << true
                                         << QByteArray("drive_c/Program Files/UO");
        QTest::newRow("ending in .. names a folder") << QByteArray("C:\\Program Files\\UO\\..") << true
                                                     << QByteArray("drive_c/Program Files/");
        QTest::newRow("drive without a link") << QByteArray("D:\\Games\\") << false << QByteArray();
        QTest::newRow("network path") << QByteArray("\\\\server\\share\\uo\\") << false << QByteArray();
        QTest::newRow("no drive") << QByteArray("client.exe") << false << QByteArray();
    }

    void turnsWindowsPathsIntoLinuxPaths()
    {
        QFETCH(QByteArray, windowsPath);
        QFETCH(bool, translated);
        QFETCH(QByteArray, inPrefix);
        WinePrefixFixture fixture("", {"Program Files/UO"});
        const std::optional<std::string> path = WinePrefix(fixture.path()).unixPath(windowsPath.toStdString());
        QCOMPARE(path.has_value(), translated);
        if (translated) {
            const std::string expected = inPrefix.startsWith('/') ? inPrefix.toStdString()
                                                                  : fixture.path() + "/" + inPrefix.toStdString();
            QCOMPARE(*path, expected);
        }
    }

    // Each row gives a registry fixture, a folder to create below drive_c, and the expected
    // result. A key with no program value gives an empty string, while a missing key or a missing
    // registry file gives DetectErrorText. The detected folder is the folder part of the program's
    // path and ends in "/".
    void detectsTheClientFolder_data()
    {
        QTest::addColumn<QString>("registry");
        QTest::addColumn<QString>("folderOnDisk");
        QTest::addColumn<QByteArray>("detected"); // below the prefix when it starts with "drive_c/"
        QTest::newRow("64-bit prefix") << "win64.reg" << "Program Files (x86)/Electronic Arts/Ultima Online Classic"
                                       << QByteArray("drive_c/Program Files (x86)/Electronic Arts/Ultima Online Classic/");
        QTest::newRow("32-bit prefix, registry in lower case") << "win32.reg" << "Program Files/Ultima Online"
                                                               << QByteArray("drive_c/Program Files/Ultima Online/");
        // Without the folder on disk, the path keeps the registry's lower case.
        QTest::newRow("client folder not on disk") << "win32.reg" << ""
                                                   << QByteArray("drive_c/program files/ultima online/");
        QTest::newRow("key without the value") << "novalue.reg" << "" << QByteArray();
        QTest::newRow("no key") << "nokey.reg" << "" << QByteArray(DetectErrorText.data());
        QTest::newRow("no registry file") << "" << "" << QByteArray(DetectErrorText.data());
    }

    // An empty registry name makes a prefix with no system.reg, and an empty folder name creates
    // nothing.
    void detectsTheClientFolder()
    {
        QFETCH(QString, registry);
        QFETCH(QString, folderOnDisk);
        QFETCH(QByteArray, detected);
        std::vector<std::string> folders;
        if (!folderOnDisk.isEmpty())
            folders.push_back(folderOnDisk.toStdString());
        WinePrefixFixture fixture(registry.toStdString(), folders);
        const std::string expected = detected.startsWith("drive_c/") ? fixture.path() + "/" + detected.toStdString()
                                                                     : detected.toStdString();
        QCOMPARE(detectClientFolder(fixture.path()), expected);
    }

    // An expandable string that holds "%" gives the error, because the variable is not expanded.
    // In a plain string, or in an expandable one with no "%", the sign is an ordinary character.
    // Paths without a drive, and paths from the current drive's root, give the error. An empty
    // value gives an empty string.
    void detectsFromTheStoredPath_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<bool>("expandable");
        QTest::addColumn<QByteArray>("detected"); // below the prefix when it starts with "drive_c/"
        const QByteArray error(DetectErrorText.data());
        QTest::newRow("mapped drive") << QByteArray("C:\\Games\\UO\\client.exe") << false << QByteArray("drive_c/Games/UO/");
        // "c:client.exe" has no separator after the drive, so its folder part is "c:", which
        // becomes the drive's root.
        QTest::newRow("drive and name alone") << QByteArray("c:client.exe") << false << QByteArray("drive_c/");
        QTest::newRow("unmapped drive") << QByteArray("E:\\Games\\UO\\client.exe") << false << error;
        QTest::newRow("network path") << QByteArray("\\\\server\\share\\UO\\client.exe") << false << error;
        QTest::newRow("%VAR%, expandable") << QByteArray("%ProgramFiles%\\UO\\client.exe") << true << error;
        QTest::newRow("%VAR% after a drive") << QByteArray("C:\\%GameFolder%\\client.exe") << true << error;
        QTest::newRow("% alone is a name's character") << QByteArray("C:\\100% UO\\client.exe") << false
                                                       << QByteArray("drive_c/100% UO/");
        QTest::newRow("%NAME% in a plain string is part of the names")
            << QByteArray("C:\\Games\\50% off 10%\\client.exe") << false << QByteArray("drive_c/Games/50% off 10%/");
        QTest::newRow("expandable string without %") << QByteArray("C:\\Games\\UO\\client.exe") << true
                                                      << QByteArray("drive_c/Games/UO/");
        QTest::newRow("forward slashes") << QByteArray("C:/Games/UO/client.exe") << false << QByteArray("drive_c/Games/UO/");
        QTest::newRow("relative path") << QByteArray("Games\\UO\\client.exe") << false << error;
        QTest::newRow("path from the current drive's root") << QByteArray("\\Games\\UO\\client.exe") << false << error;
        QTest::newRow("name alone") << QByteArray("client.exe") << false << error;
        QTest::newRow(".. at the root") << QByteArray("C:\\..\\Games\\client.exe") << false << QByteArray("drive_c/Games/");
        QTest::newRow(".. inside") << QByteArray("C:\\Old\\..\\Games\\UO\\client.exe") << false
                                   << QByteArray("drive_c/Games/UO/");
        QTest::newRow("empty value") << QByteArray() << false << QByteArray();
    }

    // The fixture creates the folders that the mapped rows name. system.reg is written in binary
    // mode so its LF line ends reach the file unchanged, and it replaces any registry the fixture
    // may hold.
    void detectsFromTheStoredPath()
    {
        QFETCH(QByteArray, program);
        QFETCH(bool, expandable);
        QFETCH(QByteArray, detected);
        WinePrefixFixture fixture("", {"Games/UO", "Games/50% off 10%", "Old"});
        std::ofstream(fixture.path() + "/system.reg", std::ios::binary)
            << RegistryWithProgram(program.toStdString(), expandable);
        const std::string expected = detected.startsWith("drive_c/") ? fixture.path() + "/" + detected.toStdString()
                                                                     : detected.toStdString();
        QCOMPARE(detectClientFolder(fixture.path()), expected);
    }

    // Both an empty prefix path and a prefix folder that does not exist give DetectErrorText
    // rather than an exception.
    void detectFindsNoPrefix()
    {
        QCOMPARE(detectClientFolder(""), std::string(DetectErrorText));
        QTemporaryDir dir;
        QCOMPARE(detectClientFolder(dir.path().toStdString() + "/no-such-prefix"), std::string(DetectErrorText));
    }

    // A client value of the wrong type does not become DetectErrorText: the RegistryError from
    // readString passes out of detectClientFolder.
    void detectRefusesAValueOfAnotherType()
    {
        WinePrefixFixture fixture("wrongtype.reg");
        QVERIFY_THROWS_EXCEPTION(RegistryError, (void)detectClientFolder(fixture.path()));
    }

    // The folder part runs up to and including the last separator of either kind. Without one, a
    // drive letter and its colon are kept, and a bare name or empty text gives empty text.
    void takesTheFolderPartOfAWindowsPath_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("file") << QByteArray("C:\\UO\\client.exe") << QByteArray("C:\\UO\\");
        QTest::newRow("forward slashes") << QByteArray("C:/Games/UO/client.exe") << QByteArray("C:/Games/UO/");
        QTest::newRow("both separators, the last one ends it")
            << QByteArray("C:/Games\\UO/client.exe") << QByteArray("C:/Games\\UO/");
        QTest::newRow("drive and name") << QByteArray("C:client.exe") << QByteArray("C:");
        QTest::newRow("name alone") << QByteArray("client.exe") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void takesTheFolderPartOfAWindowsPath()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, folder);
        QCOMPARE(QByteArray::fromStdString(windowsFolderPart(path.toStdString())), folder);
    }
};

// The generated main runs every slot of the class without a GUI application. The moc include that
// follows is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWineRegistry)
#include "tst_wineregistry.moc"
