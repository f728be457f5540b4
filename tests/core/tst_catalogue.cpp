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

Q_DECLARE_METATYPE(TArgumentKind)

namespace {

const QString kShippedDescriptions = QStringLiteral(HLVN_FIXTURES_DIR "/../../resources/desc/");

QString Text(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void holdsThirtySixUniqueKeywordsFromSayToCustom()
    {
        QCOMPARE(static_cast<int>(CommandCatalogue.size()), 36);
        QCOMPARE(CommandCatalogue.front().Keyword, std::string_view("Say"));
        QCOMPARE(CommandCatalogue.back().Keyword, std::string_view("Custom"));
        std::set<std::string_view> keywords;
        for (const TMacroCommandDef& entry : CommandCatalogue)
            keywords.insert(entry.Keyword);
        QCOMPARE(static_cast<int>(keywords.size()), 36);
    }

    void entries_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<TArgumentKind>("kind");
        QTest::addColumn<QString>("descFile");
        QTest::newRow("Say") << 0 << "Say" << TArgumentKind::akText << "Say.dsc";
        QTest::newRow("Walk") << 4 << "Walk" << TArgumentKind::akDirection << "Walk.dsc";
        QTest::newRow("War/Peace") << 5 << "War/Peace" << TArgumentKind::akNone << "WarPeace.dsc";
        QTest::newRow("Open") << 7 << "Open" << TArgumentKind::akGump << "Open.dsc";
        QTest::newRow("Maximize") << 10 << "Maximize" << TArgumentKind::akGump << "Maximize.dsc";
        QTest::newRow("UseSkill") << 12 << "UseSkill" << TArgumentKind::akSkill << "UseSkill.dsc";
        QTest::newRow("CastSpell") << 14 << "CastSpell" << TArgumentKind::akSpell << "CastSpell.dsc";
        QTest::newRow("Salute") << 18 << "Salute" << TArgumentKind::akNone << "Salute.dsc";
        QTest::newRow("Arm/Disarm") << 23 << "Arm/Disarm" << TArgumentKind::akHand << "ArmDisarm.dsc";
        QTest::newRow("WaitforTarg") << 24 << "WaitforTarg" << TArgumentKind::akNone << "WaitforTarg.dsc";
        QTest::newRow("Delay") << 27 << "Delay" << TArgumentKind::akText << "Delay.dsc";
        QTest::newRow("WresStun") << 34 << "WresStun" << TArgumentKind::akNone << "WresStun.dsc";
        QTest::newRow("Custom") << 35 << "Custom" << TArgumentKind::akCustom << "Custom.dsc";
    }
    void entries()
    {
        QFETCH(int, number);
        QFETCH(QString, keyword);
        QFETCH(TArgumentKind, kind);
        QFETCH(QString, descFile);
        const TMacroCommandDef& entry = CommandCatalogue[static_cast<std::size_t>(number)];
        QCOMPARE(Text(entry.Keyword), keyword);
        QCOMPARE(entry.Kind, kind);
        QCOMPARE(Text(entry.DescFile), descFile);
    }

    void countsEachKind()
    {
        std::map<TArgumentKind, int> counts;
        for (const TMacroCommandDef& entry : CommandCatalogue)
            ++counts[entry.Kind];
        QCOMPARE(counts[TArgumentKind::akText], 5);
        QCOMPARE(counts[TArgumentKind::akDirection], 1);
        QCOMPARE(counts[TArgumentKind::akGump], 4);
        QCOMPARE(counts[TArgumentKind::akSkill], 1);
        QCOMPARE(counts[TArgumentKind::akHand], 1);
        QCOMPARE(counts[TArgumentKind::akSpell], 1);
        QCOMPARE(counts[TArgumentKind::akCustom], 1);
        QCOMPARE(counts[TArgumentKind::akNone], 22);
    }

    // Every description file is the keyword without its slash: no name reaches into a sub-folder.
    void descriptionFilesAreTheKeywordsWithoutSlashes()
    {
        for (const TMacroCommandDef& entry : CommandCatalogue) {
            QString expected = Text(entry.Keyword);
            expected.remove(QLatin1Char('/'));
            QCOMPARE(Text(entry.DescFile), expected + ".dsc");
        }
    }

    void argumentLists_data()
    {
        QTest::addColumn<TArgumentKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("entry");
        QTest::newRow("direction first") << TArgumentKind::akDirection << 8 << 0 << "E";
        QTest::newRow("direction second") << TArgumentKind::akDirection << 8 << 1 << "SE";
        QTest::newRow("direction NW") << TArgumentKind::akDirection << 8 << 5 << "NW";
        QTest::newRow("direction last") << TArgumentKind::akDirection << 8 << 7 << "NE";
        QTest::newRow("gump first") << TArgumentKind::akGump << 12 << 0 << "Configuration";
        QTest::newRow("gump second") << TArgumentKind::akGump << 12 << 1 << "Paperdoll";
        QTest::newRow("gump PartyManifest") << TArgumentKind::akGump << 12 << 9 << "PartyManifest";
        QTest::newRow("gump last") << TArgumentKind::akGump << 12 << 11 << "Mail";
        QTest::newRow("skill first") << TArgumentKind::akSkill << 23 << 0 << "Anatomy";
        QTest::newRow("skill second") << TArgumentKind::akSkill << 23 << 1 << "Animal Lore";
        QTest::newRow("skill Evaluating") << TArgumentKind::akSkill << 23 << 3 << "Evaluating Intelligence";
        QTest::newRow("skill Item Identification") << TArgumentKind::akSkill << 23 << 18 << "Item Identification";
        QTest::newRow("skill last") << TArgumentKind::akSkill << 23 << 22 << "Tracking";
        QTest::newRow("hand first") << TArgumentKind::akHand << 2 << 0 << "LeftHand";
        QTest::newRow("hand second") << TArgumentKind::akHand << 2 << 1 << "RightHand";
    }
    void argumentLists()
    {
        QFETCH(TArgumentKind, kind);
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(QString, entry);
        const auto list = ArgumentList(kind);
        QCOMPARE(static_cast<int>(list.size()), count);
        QCOMPARE(Text(list[static_cast<std::size_t>(position)]), entry);
    }

    void kindsWithoutAListHaveNoEntries()
    {
        for (TArgumentKind kind : {TArgumentKind::akNone, TArgumentKind::akText, TArgumentKind::akSpell,
                                   TArgumentKind::akCustom})
            QVERIFY(ArgumentList(kind).empty());
    }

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
        QTest::newRow("accented letter") << QByteArray("S\xE1y") << -1;
    }
    void findCommandIndex()
    {
        QFETCH(QByteArray, keyword);
        QFETCH(int, index);
        QCOMPARE(FindCommandIndex(keyword.toStdString()), index);
    }

    void kindOfKeywordComparesExactly()
    {
        QCOMPARE(KindOfKeyword("Walk"), TArgumentKind::akDirection);
        QCOMPARE(KindOfKeyword("Custom"), TArgumentKind::akCustom);
        QCOMPARE(KindOfKeyword("walk"), TArgumentKind::akNone);
        QCOMPARE(KindOfKeyword(""), TArgumentKind::akNone);
    }

    void descriptionFileName_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << QByteArray("Say") << "Say.dsc";
        QTest::newRow("War/Peace") << QByteArray("War/Peace") << "WarPeace.dsc";
        QTest::newRow("Arm/Disarm") << QByteArray("Arm/Disarm") << "ArmDisarm.dsc";
        QTest::newRow("CastSpell") << QByteArray("CastSpell") << "CastSpell.dsc";
        QTest::newRow("nothing selected") << QByteArray("") << ".dsc";
    }
    void descriptionFileName()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, fileName);
        QCOMPARE(QString::fromStdString(DescriptionFileName(text.toStdString())), fileName);
    }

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
        const std::string path = WriteTestFile(dir, "Say.dsc", bytes.toStdString());
        const auto read = ReadDescriptionFile(path);
        QVERIFY(read.has_value());
        QCOMPARE(QByteArray::fromStdString(*read), text);
    }

    void missingFileOrFolderGivesNoDescription()
    {
        QTemporaryDir dir;
        QVERIFY(!ReadDescriptionFile(dir.path().toStdString() + "/Say.dsc").has_value());
        QVERIFY(QDir(dir.path()).mkdir(".dsc"));
        QVERIFY(!ReadDescriptionFile(dir.path().toStdString() + "/.dsc").has_value());
    }

    // A file that exists but fails on reading: the process's own memory at address 0.
    void fileThatFailsOnReadingThrows()
    {
        QVERIFY_THROWS_EXCEPTION(IoError, (void)ReadDescriptionFile("/proc/self/mem"));
    }

    void fileThatCannotBeOpenedThrows()
    {
        if (::geteuid() == 0)
            QSKIP("root opens every file");
        QTemporaryDir dir;
        const std::string path = WriteTestFile(dir, "Say.dsc", "text");
        QVERIFY(QFile::setPermissions(QString::fromStdString(path), QFileDevice::Permissions()));
        QVERIFY_THROWS_EXCEPTION(IoError, (void)ReadDescriptionFile(path));
    }

    // The program ships one description per command: one line of plain text, under its file name.
    void shippedDescriptionsCoverTheCatalogue()
    {
        const QStringList shipped = QDir(kShippedDescriptions).entryList({"*.dsc"}, QDir::Files);
        QCOMPARE(shipped.size(), CommandCount);
        for (const TMacroCommandDef& entry : CommandCatalogue) {
            const std::string path = (kShippedDescriptions + Text(entry.DescFile)).toStdString();
            const auto text = ReadDescriptionFile(path);
            QVERIFY2(text.has_value(), path.c_str());
            QVERIFY2(text->size() > 20, path.c_str());
            for (const char c : *text)
                QVERIFY2(c >= 0x20 && c < 0x7F, path.c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
