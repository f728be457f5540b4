// The command catalogue, its argument lists, the catalogue look-up and the description files.

#include "core/CommandCatalogue.h"
#include "core/IoError.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>
#include <unistd.h>

// Registers ArgumentKind with Qt's meta-type system, so that it can be a QTest column type and be
// fetched with QFETCH in the data-driven slots below.
Q_DECLARE_METATYPE(ArgumentKind)

namespace {

// Built by joining string literals onto the fixtures folder macro; the trailing slash lets a
// description file name be appended directly, as the loop in shippedDescriptionsCoverTheCatalogue
// does.
const QString kShippedDescriptions = QStringLiteral(HLVN_FIXTURES_DIR "/../../resources/desc/");

QString text(std::string_view bytes)
{
    // The string_view carries no terminator, so its size is passed explicitly; Latin-1 maps each
    // byte to one character, so catalogue bytes compare one-to-one with the expected QStrings.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows for the slot of the same
// name, which QTest runs once per row.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // The set has 36 members only if no keyword repeats, so together with the size check this
    // proves the keywords are unique.
    void holdsThirtySixUniqueKeywordsFromSayToCustom()
    {
        QCOMPARE(static_cast<int>(commandCatalogue.size()), 36);
        QCOMPARE(commandCatalogue.front().keyword, std::string_view("Say"));
        QCOMPARE(commandCatalogue.back().keyword, std::string_view("Custom"));
        std::set<std::string_view> keywords;
        for (const CommandDef& entry : commandCatalogue)
            keywords.insert(entry.keyword);
        QCOMPARE(static_cast<int>(keywords.size()), 36);
    }

    // The number column is the entry's position in commandCatalogue; the rows sample the first,
    // the last and entries of every kind.
    void entries_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<ArgumentKind>("kind");
        QTest::addColumn<QString>("descFile");
        QTest::newRow("Say") << 0 << "Say" << ArgumentKind::Text << "Say.dsc";
        QTest::newRow("Walk") << 4 << "Walk" << ArgumentKind::Direction << "Walk.dsc";
        QTest::newRow("War/Peace") << 5 << "War/Peace" << ArgumentKind::None << "WarPeace.dsc";
        QTest::newRow("Open") << 7 << "Open" << ArgumentKind::Gump << "Open.dsc";
        QTest::newRow("Maximize") << 10 << "Maximize" << ArgumentKind::Gump << "Maximize.dsc";
        QTest::newRow("UseSkill") << 12 << "UseSkill" << ArgumentKind::Skill << "UseSkill.dsc";
        QTest::newRow("CastSpell") << 14 << "CastSpell" << ArgumentKind::Spell << "CastSpell.dsc";
        QTest::newRow("Salute") << 18 << "Salute" << ArgumentKind::None << "Salute.dsc";
        QTest::newRow("Arm/Disarm") << 23 << "Arm/Disarm" << ArgumentKind::Hand << "ArmDisarm.dsc";
        QTest::newRow("WaitforTarg") << 24 << "WaitforTarg" << ArgumentKind::None << "WaitforTarg.dsc";
        QTest::newRow("Delay") << 27 << "Delay" << ArgumentKind::Text << "Delay.dsc";
        QTest::newRow("WresStun") << 34 << "WresStun" << ArgumentKind::None << "WresStun.dsc";
        QTest::newRow("Custom") << 35 << "Custom" << ArgumentKind::Custom << "Custom.dsc";
    }
    void entries()
    {
        QFETCH(int, number);
        QFETCH(QString, keyword);
        QFETCH(ArgumentKind, kind);
        QFETCH(QString, descFile);
        // The number is cast for the index and must lie within 0..35, the range the first test
        // fixes.
        const CommandDef& entry = commandCatalogue[static_cast<std::size_t>(number)];
        QCOMPARE(text(entry.keyword), keyword);
        QCOMPARE(entry.kind, kind);
        QCOMPARE(text(entry.descFile), descFile);
    }

    // std::map::operator[] starts a missing kind at zero. The expected counts sum to
    // 5+1+4+1+1+1+1+22 = 36, the whole catalogue, so no entry has a kind outside these eight.
    void countsEachKind()
    {
        std::map<ArgumentKind, int> counts;
        for (const CommandDef& entry : commandCatalogue)
            ++counts[entry.kind];
        QCOMPARE(counts[ArgumentKind::Text], 5);
        QCOMPARE(counts[ArgumentKind::Direction], 1);
        QCOMPARE(counts[ArgumentKind::Gump], 4);
        QCOMPARE(counts[ArgumentKind::Skill], 1);
        QCOMPARE(counts[ArgumentKind::Hand], 1);
        QCOMPARE(counts[ArgumentKind::Spell], 1);
        QCOMPARE(counts[ArgumentKind::Custom], 1);
        QCOMPARE(counts[ArgumentKind::None], 22);
    }

    // Every description file is the keyword without its slash: no name reaches into a sub-folder.
    void descriptionFilesAreTheKeywordsWithoutSlashes()
    {
        // For example "War/Peace" loses its slash and must have the description file
        // "WarPeace.dsc"; a keyword without a slash maps to itself plus ".dsc".
        for (const CommandDef& entry : commandCatalogue) {
            QString expected = text(entry.keyword);
            expected.remove(QLatin1Char('/'));
            QCOMPARE(text(entry.descFile), expected + ".dsc");
        }
    }

    // Each row gives the list's expected size and one entry at a position; the first and last
    // positions pin both ends of every list.
    void argumentLists_data()
    {
        QTest::addColumn<ArgumentKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("entry");
        QTest::newRow("direction first") << ArgumentKind::Direction << 8 << 0 << "E";
        QTest::newRow("direction second") << ArgumentKind::Direction << 8 << 1 << "SE";
        QTest::newRow("direction NW") << ArgumentKind::Direction << 8 << 5 << "NW";
        QTest::newRow("direction last") << ArgumentKind::Direction << 8 << 7 << "NE";
        QTest::newRow("gump first") << ArgumentKind::Gump << 12 << 0 << "Configuration";
        QTest::newRow("gump second") << ArgumentKind::Gump << 12 << 1 << "Paperdoll";
        QTest::newRow("gump PartyManifest") << ArgumentKind::Gump << 12 << 9 << "PartyManifest";
        QTest::newRow("gump last") << ArgumentKind::Gump << 12 << 11 << "Mail";
        QTest::newRow("skill first") << ArgumentKind::Skill << 23 << 0 << "Anatomy";
        QTest::newRow("skill second") << ArgumentKind::Skill << 23 << 1 << "Animal Lore";
        QTest::newRow("skill Evaluating") << ArgumentKind::Skill << 23 << 3 << "Evaluating Intelligence";
        QTest::newRow("skill Item Identification") << ArgumentKind::Skill << 23 << 18 << "Item Identification";
        QTest::newRow("skill last") << ArgumentKind::Skill << 23 << 22 << "Tracking";
        QTest::newRow("hand first") << ArgumentKind::Hand << 2 << 0 << "LeftHand";
        QTest::newRow("hand second") << ArgumentKind::Hand << 2 << 1 << "RightHand";
    }
    // The size is checked before the index is read, so a shorter list fails the comparison rather
    // than the row reading past the end.
    void argumentLists()
    {
        QFETCH(ArgumentKind, kind);
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QString, entry);
        const auto list = argumentList(kind);
        QCOMPARE(static_cast<int>(list.size()), count);
        QCOMPARE(text(list[static_cast<std::size_t>(position)]), entry);
    }

    // Spell has no list here, yet builderForm accepts "CastSpell Heal" and refuses "CastSpell
    // Fly", so spell names are not checked through argumentList.
    void kindsWithoutAListHaveNoEntries()
    {
        for (ArgumentKind kind : {ArgumentKind::None, ArgumentKind::Text, ArgumentKind::Spell,
                                   ArgumentKind::Custom})
            QVERIFY(argumentList(kind).empty());
    }

    // The rows show the rule: the whole keyword matches without regard to case, the slash is part
    // of it, and no blank is trimmed and no prefix is taken; -1 means no match.
    void findCommandIndex_data()
    {
        QTest::addColumn<QByteArray>("keyword");
        QTest::addColumn<int>("index");
        QTest::newRow("exact") << QByteArray("Say") << 0;
        QTest::newRow("lower case") << QByteArray("walk") << 4;
        QTest::newRow("upper case") << QByteArray("CASTSPELL") << 14;
        QTest::newRow("with slash") << QByteArray("war/peace") << 5;
        QTest::newRow("last entry") << QByteArray("custom") << 35;
        QTest::newRow("mixed case") << QByteArray("wAITFORtARG") << 24;
        QTest::newRow("empty") << QByteArray("") << -1;
        QTest::newRow("trailing blank") << QByteArray("Walk ") << -1;
        QTest::newRow("prefix") << QByteArray("Wal") << -1;
        QTest::newRow("unknown") << QByteArray("Emote2") << -1;
        QTest::newRow("slash left out") << QByteArray("WarPeace") << -1;
        // The byte 0xE1 is not folded to 'a', so only ASCII letters match without regard to case.
        QTest::newRow("accented letter") << QByteArray("S\xE1y") << -1;
    }
    void findCommandIndex()
    {
        QFETCH(QByteArray, keyword);
        QFETCH(int, index);
        // The leading :: names the free function; without it, lookup inside the member would find
        // this slot of the same name first.
        QCOMPARE(::findCommandIndex(keyword.toStdString()), index);
    }

    // An argument is looked up only in the list of the given kind, without regard to case; a kind
    // without a list, such as Text, finds nothing.
    void findArgumentIndex_data()
    {
        QTest::addColumn<ArgumentKind>("kind");
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<int>("index");
        QTest::newRow("direction") << ArgumentKind::Direction << QByteArray("NW") << 5;
        QTest::newRow("direction in lower case") << ArgumentKind::Direction << QByteArray("ne") << 7;
        // The blank inside the entry is compared like any other character; position 2 follows
        // "Animal Lore" at position 1.
        QTest::newRow("skill with a blank") << ArgumentKind::Skill << QByteArray("animal TAMING") << 2;
        QTest::newRow("hand") << ArgumentKind::Hand << QByteArray("RightHand") << 1;
        QTest::newRow("gump") << ArgumentKind::Gump << QByteArray("mail") << 11;
        QTest::newRow("not in the list") << ArgumentKind::Skill << QByteArray("Fishing") << -1;
        QTest::newRow("trailing blank") << ArgumentKind::Direction << QByteArray("N ") << -1;
        QTest::newRow("empty") << ArgumentKind::Direction << QByteArray("") << -1;
        QTest::newRow("entry of another list") << ArgumentKind::Hand << QByteArray("N") << -1;
        QTest::newRow("kind without a list") << ArgumentKind::Text << QByteArray("N") << -1;
    }
    void findArgumentIndex()
    {
        QFETCH(ArgumentKind, kind);
        QFETCH(QByteArray, argument);
        QFETCH(int, index);
        QCOMPARE(::findArgumentIndex(kind, argument.toStdString()), index);
    }

    // What the builder gives back for a line confirmed without a change; "-" where it cannot show
    // the line as it is.
    void builderForm_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("form");
        // "-" stands for an empty optional, since a QByteArray column cannot hold the absence of a
        // result.
        const QByteArray none("-");
        QTest::newRow("no argument") << QByteArray("Bow") << QByteArray("Bow");
        QTest::newRow("no argument, slash") << QByteArray("War/Peace") << QByteArray("War/Peace");
        // The keyword is given back in the catalogue's spelling, so "lasttarget" becomes
        // "LastTarget".
        QTest::newRow("no argument, other case") << QByteArray("lasttarget") << QByteArray("LastTarget");
        QTest::newRow("argument on a command without") << QByteArray("Bow extra") << none;
        QTest::newRow("number on a command without") << QByteArray("LastTarget 5") << none;
        QTest::newRow("lone blank on a command without") << QByteArray("Bow ") << none;
        QTest::newRow("text") << QByteArray("Say hello world") << QByteArray("Say hello world");
        // A Text command keeps everything after the first blank as it is, even nothing; without
        // the blank, as in "Say", there is no result.
        QTest::newRow("text, empty") << QByteArray("Say ") << QByteArray("Say ");
        QTest::newRow("text, blanks kept") << QByteArray("Yell  a  ") << QByteArray("Yell  a  ");
        QTest::newRow("text, keyword in other case") << QByteArray("say Hi") << QByteArray("Say Hi");
        QTest::newRow("text without its text") << QByteArray("Say") << none;
        QTest::newRow("delay without its text") << QByteArray("Delay") << none;
        QTest::newRow("direction") << QByteArray("Walk NE") << QByteArray("Walk NE");
        QTest::newRow("direction in other case") << QByteArray("walk ne") << QByteArray("Walk NE");
        QTest::newRow("direction without one") << QByteArray("Walk") << none;
        // A list argument must be one whole entry of its list: nothing, an unknown word or an
        // extra word all give no result.
        QTest::newRow("direction, empty") << QByteArray("Walk ") << none;
        QTest::newRow("direction not in the list") << QByteArray("Walk Up") << none;
        QTest::newRow("direction, extra word") << QByteArray("Walk N now") << none;
        QTest::newRow("gump") << QByteArray("Open Backpack") << QByteArray("Open Backpack");
        QTest::newRow("gump without one") << QByteArray("Open") << none;
        QTest::newRow("skill with a blank") << QByteArray("UseSkill Animal Lore") << QByteArray("UseSkill Animal Lore");
        QTest::newRow("skill not in the list") << QByteArray("UseSkill Fishing") << none;
        QTest::newRow("hand") << QByteArray("Arm/Disarm LeftHand") << QByteArray("Arm/Disarm LeftHand");
        QTest::newRow("hand without one") << QByteArray("Arm/Disarm") << none;
        QTest::newRow("spell") << QByteArray("CastSpell Magic Arrow") << QByteArray("CastSpell Magic Arrow");
        QTest::newRow("spell, keyword in other case") << QByteArray("castspell Heal") << QByteArray("CastSpell Heal");
        // Unlike keywords and list entries, spell names match only in their exact case: "castspell
        // Heal" is rebuilt, but "CastSpell heal" is not.
        QTest::newRow("spell in other case") << QByteArray("CastSpell heal") << none;
        QTest::newRow("no spell") << QByteArray("CastSpell Fly") << none;
        QTest::newRow("spell without one") << QByteArray("CastSpell") << none;
        QTest::newRow("spell, empty") << QByteArray("CastSpell ") << none;
        QTest::newRow("spell, trailing blank") << QByteArray("CastSpell Heal ") << none;
        // Custom lines give no result, with or without an argument.
        QTest::newRow("Custom") << QByteArray("Custom x") << none;
        QTest::newRow("Custom alone") << QByteArray("Custom") << none;
        QTest::newRow("unknown keyword") << QByteArray("Emote2 x") << none;
        // No blanks are trimmed before the keyword is looked up, so a leading blank makes the
        // keyword unknown.
        QTest::newRow("leading blank") << QByteArray(" Bow") << none;
        QTest::newRow("empty") << QByteArray("") << none;
    }
    void builderForm()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, form);
        const auto built = ::builderForm(line.toStdString());
        // An empty optional is turned into the same "-" the rows use, so both outcomes compare as
        // byte arrays.
        QCOMPARE(built ? QByteArray::fromStdString(*built) : QByteArray("-"), form);
    }

    // Unlike findCommandIndex, this look-up is case-sensitive; an unknown or empty keyword gives
    // None, the same kind as a command without an argument.
    void kindOfKeywordComparesExactly()
    {
        QCOMPARE(kindOfKeyword("Walk"), ArgumentKind::Direction);
        QCOMPARE(kindOfKeyword("Custom"), ArgumentKind::Custom);
        QCOMPARE(kindOfKeyword("walk"), ArgumentKind::None);
        QCOMPARE(kindOfKeyword(""), ArgumentKind::None);
    }

    void descriptionFileName_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << QByteArray("Say") << "Say.dsc";
        QTest::newRow("War/Peace") << QByteArray("War/Peace") << "WarPeace.dsc";
        QTest::newRow("Arm/Disarm") << QByteArray("Arm/Disarm") << "ArmDisarm.dsc";
        QTest::newRow("CastSpell") << QByteArray("CastSpell") << "CastSpell.dsc";
        // Nothing is checked: empty text gives just the extension, the name the folder in
        // missingFileOrFolderGivesNoDescription uses.
        QTest::newRow("nothing selected") << QByteArray("") << ".dsc";
    }
    void descriptionFileName()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, fileName);
        QCOMPARE(QString::fromStdString(::descriptionFileName(text.toStdString())), fileName);
    }

    // From the rows: CR ends a line and an LF right after it goes with it, the lines are run
    // together, a lone LF is kept, the byte 0x1A stops the reading and every other byte passes
    // unchanged.
    void readDescriptionFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("one line, no line end") << QByteArray("Bows.") << QByteArray("Bows.");
        QTest::newRow("two lines run together") << QByteArray("First line.\r\nSecond line.\r\n")
                                                << QByteArray("First line.Second line.");
        QTest::newRow("empty file") << QByteArray("") << QByteArray("");
        QTest::newRow("lone LF stays") << QByteArray("a\nb") << QByteArray("a\nb");
        QTest::newRow("empty line between") << QByteArray("a\r\rb") << QByteArray("ab");
        QTest::newRow("Ctrl-Z ends the file") << QByteArray("abc\x1A" "def\r\n") << QByteArray("abc");
        QTest::newRow("bytes unchanged") << QByteArray("caf\xE9\r\n") << QByteArray("caf\xE9");
    }
    void readDescriptionFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        // writeTestFile gives back the full path of the file it wrote into the temporary folder,
        // which is removed when dir goes out of scope.
        const std::string path = writeTestFile(dir, "Say.dsc", bytes.toStdString());
        const auto read = ::readDescriptionFile(path);
        // A file that exists gives a value, even an empty one for an empty file; an empty optional
        // is kept for a file that is not there.
        QVERIFY(read.has_value());
        QCOMPARE(QByteArray::fromStdString(*read), text);
    }

    // A missing file and a folder in the file's place both give an empty optional rather than an
    // IoError.
    void missingFileOrFolderGivesNoDescription()
    {
        QTemporaryDir dir;
        QVERIFY(!::readDescriptionFile(dir.path().toStdString() + "/Say.dsc").has_value());
        // The folder is named ".dsc", what descriptionFileName gives when nothing is selected.
        QVERIFY(QDir(dir.path()).mkdir(".dsc"));
        QVERIFY(!::readDescriptionFile(dir.path().toStdString() + "/.dsc").has_value());
    }

    // A file that exists but fails on reading: the process's own memory at address 0.
    void fileThatFailsOnReadingThrows()
    {
        // The open succeeds but the read fails, which tells a failing read, reported by IoError,
        // apart from a missing file, reported by an empty optional.
        QVERIFY_THROWS_EXCEPTION(IoError, (void)::readDescriptionFile("/proc/self/mem"));
    }

    void fileThatCannotBeOpenedThrows()
    {
        // Root passes permission checks, so the open would succeed and nothing would be thrown.
        if (::geteuid() == 0)
            QSKIP("root opens every file");
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "Say.dsc", "text");
        // An empty permission set clears every mode bit, so the open fails on permissions and must
        // throw, unlike a file that is missing.
        QVERIFY(QFile::setPermissions(QString::fromStdString(path), QFileDevice::Permissions()));
        QVERIFY_THROWS_EXCEPTION(IoError, (void)::readDescriptionFile(path));
    }

    // The program ships one description per command: one line of plain text, under its file name.
    void shippedDescriptionsCoverTheCatalogue()
    {
        // Only regular files ending in ".dsc" are counted; with one file per catalogue entry, any
        // extra file makes the count differ from CommandCount.
        const QStringList shipped = QDir(kShippedDescriptions).entryList({"*.dsc"}, QDir::Files);
        QCOMPARE(shipped.size(), CommandCount);
        for (const CommandDef& entry : commandCatalogue) {
            const std::string path = (kShippedDescriptions + text(entry.descFile)).toStdString();
            // This local text hides the helper text() for the rest of the loop body, so the helper
            // can no longer be called below it.
            const auto text = ::readDescriptionFile(path);
            QVERIFY2(text.has_value(), path.c_str());
            // More than 20 bytes, so an empty or placeholder description fails.
            QVERIFY2(text->size() > 20, path.c_str());
            // Only printable ASCII passes: CR, LF and tab fail the lower bound, and a byte of 0x80
            // or more fails one bound whether char is signed or not.
            for (const char c : *text)
                QVERIFY2(c >= 0x20 && c < 0x7F, path.c_str());
        }
    }
};

// Runs the tests under a QCoreApplication without a GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
