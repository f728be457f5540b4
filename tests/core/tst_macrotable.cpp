// The macro table: records, captions, key lines, and the client's macro file read and written.

#include "core/IoError.h"
#include "core/MacroTable.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kFixtures = QStringLiteral(HLVN_FIXTURES_DIR "/macrofile/");

// One line per counted record: "caption|command 1|...|command 10" with trailing empty cells cut,
// and "-" in front when the record is not in use.
QStringList dump(const MacroTable& table)
{
    // Records are numbered from 1, and only the first macroCount of them are dumped, so records
    // set up beyond the count never show. Each caption and command is read as Latin-1, one byte to
    // one character.
    QStringList lines;
    for (int i = 1; i <= table.macroCount; ++i) {
        const MacroRecord& record = table[i];
        // The "-" marks a record that is counted but not in use; the caption still follows it, so
        // a counted record with an empty caption shows as "-" alone.
        QString line = QString::fromLatin1(record.inUse() ? "" : "-") + QString::fromLatin1(record.caption);
        // Only trailing empty cells are dropped, so gaps in the middle stay visible. For example,
        // commands {"", "Say 1"} give "STRG A||Say 1", while {"Say 1"} gives just "STRG A|Say 1".
        int last = CommandsPerMacro;
        while (last > 0 && record.commands[static_cast<std::size_t>(last - 1)].empty())
            --last;
        for (int k = 0; k < last; ++k)
            line += QLatin1Char('|') + QString::fromLatin1(record.commands[static_cast<std::size_t>(k)]);
        lines << line;
    }
    return lines;
}

// Every line gets CRLF, the last one included, so crlf({"A 0 0 0", "x"}) is "A 0 0 0\r\nx\r\n".
// That is the form the save produces, so the expected texts can be compared byte for byte.
std::string crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Each macro is a key line "K<i>" with all three flag words "0", one "Say <i>" command and a
// separator. With 400 macros the last record read is therefore keyed "K400".
std::string manyMacros(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "K" + std::to_string(i) + " 0 0 0\r\nSay " + std::to_string(i) + "\r\n########\r\n";
    return text;
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name without the suffix.
class TestMacroTable : public QObject {
    Q_OBJECT

private slots:
    // The rows show the rule. A first byte that is a tab or NUL never makes the text filled. A
    // blank first byte does only when something follows it: " " is not filled but "  " and " A"
    // are. Any other first byte, high bytes and punctuation included, does.
    void filledText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("filled");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one blank") << QByteArray(" ") << false;
        QTest::newRow("two blanks") << QByteArray("  ") << true;
        QTest::newRow("blank then letter") << QByteArray(" A") << true;
        QTest::newRow("tab first") << QByteArray("\tA") << false;
        QTest::newRow("NUL first") << QByteArray("\0A", 2) << false;
        QTest::newRow("letter") << QByteArray("A") << true;
        QTest::newRow("high byte") << QByteArray("\xe9") << true;
        QTest::newRow("exclamation mark") << QByteArray("!") << true;
    }

    void filledText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, filled);
        // toStdString copies the whole byte array by its size, so the "NUL first" row keeps both
        // of its bytes.
        QCOMPARE(isFilled(text.toStdString()), filled);
    }

    // Modifiers come in the fixed order STRG, Alt, Shift, each followed by one blank, and then the
    // key text unchanged. Ctrl with Shift on F1 gives "STRG Shift F1", with Alt left out and no
    // gap where it would be.
    void hotkeyCaption_data()
    {
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << false << false << false << "A" << "A";
        QTest::newRow("ctrl") << true << false << false << "A" << "STRG A";
        QTest::newRow("alt, two-word key") << false << true << false << "Num 3" << "Alt Num 3";
        QTest::newRow("all") << true << true << true << "F1" << "STRG Alt Shift F1";
        QTest::newRow("ctrl shift") << true << false << true << "F1" << "STRG Shift F1";
    }

    void hotkeyCaption()
    {
        QFETCH(bool, ctrl);
        QFETCH(bool, alt);
        QFETCH(bool, shift);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QCOMPARE(QString::fromStdString(::hotkeyCaption(key.toStdString(), ctrl, alt, shift)), caption);
    }

    // After the key, the flag words are read as ctrl, alt, shift. Only a word that is exactly "0"
    // turns its modifier off; a missing word or any other word turns it on. So "A 1 0" gives "STRG
    // Shift A", and "A 2 x 0" gives "STRG Alt A". Only blanks split words: "A\t0 0 0" keeps the
    // tab inside the key "A\t0". Its two remaining words turn ctrl and alt off, and the missing
    // third turns Shift on.
    void parseKeyLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("two-word key") << "Num 3 0 1 0" << "Num 3" << "Alt Num 3";
        QTest::newRow("key 0") << "0 1 0 0" << "0" << "STRG 0";
        QTest::newRow("ctrl and shift") << "F1 1 0 1" << "F1" << "STRG Shift F1";
        QTest::newRow("missing word counts as on") << "A 1 0" << "A" << "STRG Shift A";
        QTest::newRow("key alone") << "A" << "A" << "STRG Alt Shift A";
        QTest::newRow("only 0 turns off") << "A 2 x 0" << "A" << "STRG Alt A";
        QTest::newRow("trailing blank") << "A 0 0 0 " << "A" << "A";
        QTest::newRow("two blanks after key") << "A  0 0 0" << "A " << "A ";
        QTest::newRow("leading blank") << " 0 0 0" << "" << "";
        QTest::newRow("tab is part of a word") << "A\t0 0 0" << "A\t0" << "Shift A\t0";
        QTest::newRow("six words: the rest is ignored") << "Num 3 0 1 0 " << "Num 3" << "Alt Num 3";
        QTest::newRow("many words") << "Num 3 0 0 1 1 1 1" << "Num 3" << "Shift Num 3";
        QTest::newRow("empty line") << "" << "" << "STRG Alt Shift ";
    }

    void parseKeyLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, caption);
        // Command 1 of record 7 is set beforehand to check that parsing a key line leaves the
        // record's commands alone.
        auto table = std::make_unique<MacroTable>();
        (*table)[7].commands[0] = "kept";
        table->parseKeyLine(7, line.toStdString());
        const MacroRecord& record = (*table)[7];
        QCOMPARE(QString::fromStdString(record.key), key);
        QCOMPARE(QString::fromStdString(record.caption), caption);
        // The stored caption must equal one rebuilt from the parsed key and flags, so parseKeyLine
        // and hotkeyCaption agree.
        QCOMPARE(QString::fromStdString(::hotkeyCaption(record.key, record.ctrl, record.alt, record.shift)), caption);
        QCOMPARE(record.commands[0], std::string("kept"));
    }

    // Both parseKeyLine and operator[] check the record number. Index 0 is below the 1-based
    // range, and 401 is past the last record.
    void recordNumbersOutsideTheTableAreRefused()
    {
        auto table = std::make_unique<MacroTable>();
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table->parseKeyLine(0, "A 0 0 0"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)(*table)[401]);
    }

    // A separator "########" ends a macro only once at least one command has been read. Directly
    // after a key line it is taken as a command, so in the "only separators" row the four lines
    // give a key, a command, an end, and a second key line. At most ten commands are kept; an
    // eleventh is lost, and the separator after it is then read as the next key line with all
    // flags on. Blank lines outside macros are skipped.
    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("records");

        QTest::newRow("two macros") << QByteArray::fromStdString(crlf({"F1 1 0 1", "Say Hello", "########",
                                                                       "Num 3 0 1 0", "War/Peace", "Bow", "########"}))
                                    << QStringList{"STRG Shift F1|Say Hello", "Alt Num 3|War/Peace|Bow"};
        QTest::newRow("separator right after the key line is a command")
            << QByteArray::fromStdString(crlf({"A 0 0 0", "########", "B 0 0 0", "Say b", "########", "C 0 0 0", "x", "########"}))
            << QStringList{"A|########|B 0 0 0|Say b", "C|x"};
        QTest::newRow("ten commands read whole")
            << QByteArray::fromStdString(crlf({"A 0 0 0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "########", "B 0 0 0", "b", "########"}))
            << QStringList{"A|1|2|3|4|5|6|7|8|9|10", "B|b"};
        QTest::newRow("eleventh command lost, separator becomes a key")
            << QByteArray::fromStdString(crlf({"A 0 0 0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "########", "B 0 0 0", "b", "########"}))
            << QStringList{"A|1|2|3|4|5|6|7|8|9|10", "STRG Alt Shift ########|B 0 0 0|b"};
        QTest::newRow("leading blank: counted, not in use")
            << QByteArray::fromStdString(crlf({" 0 0 0", "Say x", "########", "A 0 0 0", "a", "########"}))
            << QStringList{"-|Say x", "A|a"};
        QTest::newRow("file ends inside a macro") << QByteArray("A 1 1 1\r\nSay a")
                                                  << QStringList{"STRG Alt Shift A|Say a"};
        QTest::newRow("key line only") << QByteArray("A 0 0 0") << QStringList{"A"};
        QTest::newRow("eight signs and a blank are no separator")
            << QByteArray::fromStdString(crlf({"A 0 0 0", "a", "######## ", "b", "########"}))
            << QStringList{"A|a|######## |b"};
        QTest::newRow("Ctrl-Z ends the file") << QByteArray("A 0 0 0\r\na\r\n########\r\n\x1a" "B 0 0 0\r\nb\r\n########\r\n")
                                              << QStringList{"A|a"};
        // Without CR the whole file is one line. The third flag word is then "0\na\n########\n",
        // which is not exactly "0", so only Shift is on.
        QTest::newRow("LF-only lines run together") << QByteArray("A 0 0 0\na\n########\n")
                                                    << QStringList{"Shift A"};
        QTest::newRow("blank lines between and after macros are skipped")
            << QByteArray::fromStdString(crlf({"", "A 0 0 0", "a", "########", "", "", "B 0 0 0", "b", "########", "", ""}))
            << QStringList{"A|a", "B|b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only separators")
            << QByteArray::fromStdString(crlf({"########", "########", "########", "########"}))
            << QStringList{"STRG Alt Shift ########|########", "STRG Alt Shift ########"};
    }

    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, records);
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        const MacroLoadResult result = table->loadMacroFile(writeTestFile(dir, "macros.txt", bytes.toStdString()));
        // None of these rows comes near the record limit, so none may report a cut.
        QVERIFY(!result.truncated);
        QCOMPARE(dump(*table), records);
        // A freshly loaded table must not count as changed.
        QVERIFY(!table->modified);
    }

    // The fixture holds the edge cases side by side with the exact bytes expected after a save.
    void loadThenSaveGivesTheGoldenFile()
    {
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        (void)table->loadMacroFile((kFixtures + QStringLiteral("edge.txt")).toStdString());
        // The fixture counts 7 records but lists only 6, so one counted record is not in use and
        // gets no list row.
        QCOMPARE(table->macroCount, 7);
        QCOMPARE(table->listRows().size(), std::size_t(6));
        // The mark is set by hand so the save can be seen to clear it.
        table->modified = true;
        const std::string saved = dir.path().toStdString() + "/macros.txt";
        table->saveMacroFile(saved);
        QVERIFY(!table->modified);
        QCOMPARE(QByteArray::fromStdString(readTestFile(saved)),
                 QByteArray::fromStdString(readTestFile((kFixtures + QStringLiteral("edge.saved.txt")).toStdString())));
    }

    // The trace shows the save's rules. After the first command, empty, one-blank and tab-first
    // lines are dropped, while "  " is kept. A "########" command is written as is, ahead of the
    // closing separator. Record 2 has an empty key, so it is not written at all. Record 3 has no
    // commands, so it gets one empty first command line; a separator straight after its key line
    // would otherwise be read back as a command. Flags are written as 0/1 in the order ctrl, alt,
    // shift.
    void saveClosesUpCommands()
    {
        auto table = std::make_unique<MacroTable>();
        MacroRecord& a = (*table)[1];
        a.key = "A";
        a.ctrl = true;
        a.commands = {"Say 1", "", "Say 3", " ", "Say 5", "  ", "\tx", "", "", "########"};
        MacroRecord& deleted = (*table)[2];
        deleted.key = "";
        deleted.commands[0] = "not written";
        MacroRecord& b = (*table)[3];
        b.key = "Num 3";
        b.alt = b.shift = true;
        table->macroCount = 3;
        QCOMPARE(table->macroFileText(),
                 crlf({"A 1 0 0", "Say 1", "Say 3", "Say 5", "  ", "########", "########",
                       "Num 3 0 1 1", "", "########"}));
    }

    // A line at a place of a macro has a fault exactly when a save and a load would not give it
    // back there: `line` at `place` between commands (the last one only on place 10), then a
    // second macro, read back.
    void commandPlaceFault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("fault");
        const int none = static_cast<int>(CommandPlaceFault::None);
        const int separator = static_cast<int>(CommandPlaceFault::Separator);
        const int leftOut = static_cast<int>(CommandPlaceFault::LeftOut);
        QTest::newRow("separator first") << QByteArray("########") << 1 << none;
        QTest::newRow("separator second") << QByteArray("########") << 2 << separator;
        QTest::newRow("separator tenth") << QByteArray("########") << 10 << separator;
        QTest::newRow("separator and a blank") << QByteArray("######## ") << 2 << none;
        QTest::newRow("seven number signs") << QByteArray("#######") << 5 << none;
        QTest::newRow("empty first") << QByteArray() << 1 << none;
        QTest::newRow("empty second") << QByteArray() << 2 << leftOut;
        QTest::newRow("one blank") << QByteArray(" ") << 3 << leftOut;
        QTest::newRow("tab first") << QByteArray("\tBow") << 4 << leftOut;
        QTest::newRow("tab first, first place") << QByteArray("\tBow") << 1 << none;
        QTest::newRow("LF first") << QByteArray("\nBow") << 6 << leftOut;
        QTest::newRow("blank then text") << QByteArray(" Bow") << 7 << none;
        QTest::newRow("two blanks") << QByteArray("  ") << 8 << none;
        QTest::newRow("command") << QByteArray("Say hi") << 10 << none;
    }
    // The second half checks the fault against a real save and load. When the fault is None the
    // text must come back in place, and otherwise it must not.
    void commandPlaceFault()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, place);
        QFETCH(int, fault);
        QCOMPARE(static_cast<int>(::commandPlaceFault(line.toStdString(), place)), fault);

        auto table = std::make_unique<MacroTable>();
        MacroRecord& record = (*table)[1];
        record.key = "A";
        // "Bow" fills the places before the tested line, and "Salute" fills the place after it
        // when there is one. A dropped line then shifts "Salute" into view, and an early separator
        // pushes text into a new record, which breaks the count of 2 or record B.
        for (int k = 0; k < place - 1; ++k)
            record.commands[static_cast<std::size_t>(k)] = "Bow";
        record.commands[static_cast<std::size_t>(place - 1)] = line.toStdString();
        if (place < CommandsPerMacro)
            record.commands[static_cast<std::size_t>(place)] = "Salute";
        (*table)[2].key = "B";
        (*table)[2].commands[0] = "Salute";
        table->macroCount = 2;
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "macros.txt", table->macroFileText());
        auto loaded = std::make_unique<MacroTable>();
        (void)loaded->loadMacroFile(path);
        // The whole ten-cell command arrays are compared, so both a shift and a lost line count as
        // not kept.
        const bool keptInPlace = loaded->macroCount == 2 && (*loaded)[1].commands == record.commands
                                 && (*loaded)[2].commands[0] == "Salute";
        QCOMPARE(keptInPlace, fault == static_cast<int>(CommandPlaceFault::None));
    }

    // A key of a single blank is not in use (compare the leading-blank load row), so there is
    // nothing to write. The old file is still replaced with zero bytes, not left as it was.
    void saveOfAnEmptyTableGivesAnEmptyFile()
    {
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        (*table)[1].key = " ";
        table->macroCount = 1;
        const std::string path = writeTestFile(dir, "macros.txt", "old contents");
        table->saveMacroFile(path);
        QCOMPARE(readTestFile(path), std::string());
    }

    // The save builds its text in storage it keeps: a later, shorter save must write its own text
    // alone, and a load into the same table must not keep lines of the table before.
    void laterSavesAndLoadsStartAfresh()
    {
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        (*table)[1].key = "A";
        (*table)[1].commands = {"Say a long first line", "Say 2", "Say 3"};
        (*table)[2].key = "B";
        table->macroCount = 2;
        const std::string first = dir.path().toStdString() + "/first.txt";
        table->saveMacroFile(first);

        (*table)[1].commands = {"x"};
        (*table)[2].key.clear();
        const std::string second = dir.path().toStdString() + "/second.txt";
        table->saveMacroFile(second);
        // Record 2's key was cleared, so only record 1 with its single command is written. Nothing
        // from the longer first save may trail after it.
        QCOMPARE(readTestFile(second), crlf({"A 0 0 0", "x", "########"}));

        // Loading the longer first file before the second one checks that clearMacros and the
        // following load leave no lines of earlier records behind.
        table->clearMacros();
        (void)table->loadMacroFile(first);
        table->clearMacros();
        (void)table->loadMacroFile(second);
        QCOMPARE(dump(*table), (QStringList{"A|x"}));
        // Record 2 must be fully back to the default record, not just have an empty key.
        QVERIFY((*table)[2] == MacroRecord{});
        QCOMPARE(table->macroFileText(), crlf({"A 0 0 0", "x", "########"}));
    }

    void roundTripKeepsRecordsInUseInOrder()
    {
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        const char* keys[] = {"A", "Num 0", "F12", "9", "Z"};
        int i = 0;
        for (const char* key : keys) {
            MacroRecord& record = (*table)[++i];
            record.key = key;
            // ctrl is on for records 1, 3 and 5, and Shift only for record 3. Record 3 is then
            // deleted, so no caption in the result carries Shift.
            record.ctrl = i % 2;
            record.shift = i % 3 == 0;
            record.caption = ::hotkeyCaption(record.key, record.ctrl, record.alt, record.shift);
            // Record i's command sits in slot i, leaving slot 0 empty. After the round trip,
            // record 4 ("9") reads "9||Say 4": the save keeps the empty first line, drops the
            // empty slots 1 to 3, and writes "Say 4" as the second line.
            record.commands[static_cast<std::size_t>(i)] = "Say " + std::to_string(i);
        }
        (*table)[3].key.clear(); // deleted
        table->macroCount = i;
        const std::string path = dir.path().toStdString() + "/macros.txt";
        table->saveMacroFile(path);

        auto loaded = std::make_unique<MacroTable>();
        (void)loaded->loadMacroFile(path);
        // Deleted record 3 is gone, and the others move up in their original order.
        QCOMPARE(dump(*loaded), (QStringList{"STRG A||Say 1", "Num 0||Say 2", "9||Say 4", "STRG Z||Say 5"}));
    }

    // 400 macros fill the table exactly; blank lines after them must not count as a cut, while a
    // 401st record does.
    void moreThanTheTableHoldsIsCut_data()
    {
        QTest::addColumn<int>("macros");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("400") << 400 << QByteArray() << false;
        QTest::newRow("400 and blank lines") << 400 << QByteArray("\r\n\r\n") << false;
        QTest::newRow("401") << 401 << QByteArray() << true;
        QTest::newRow("1000") << 1000 << QByteArray() << true;
    }

    void moreThanTheTableHoldsIsCut()
    {
        QFETCH(int, macros);
        QFETCH(QByteArray, tail);
        QFETCH(bool, truncated);
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        const MacroLoadResult result = table->loadMacroFile(writeTestFile(dir, "macros.txt", manyMacros(macros) + tail.toStdString()));
        QCOMPARE(result.truncated, truncated);
        // The count is capped at MaxMacros, and the check on record MaxMacros shows that the first
        // 400 macros are the ones kept.
        QCOMPARE(table->macroCount, std::min(macros, MaxMacros));
        QCOMPARE((*table)[MaxMacros].key, macros >= MaxMacros ? std::string("K400") : std::string());
        // Adding is refused only once the table is full.
        QCOMPARE(table->canAddMacro(), macros < MaxMacros);
    }

    void findMacroIndex()
    {
        auto table = std::make_unique<MacroTable>();
        auto put = [&](int index, const char* key) {
            (*table)[index].key = key;
            (*table)[index].caption = ::hotkeyCaption(key, false, false, false);
        };
        put(1, "A");
        put(2, "B");
        put(3, "A");
        put(4, "C");
        table->macroCount = 4;
        // Two records share "A", and the later one, record 3, is returned. The match is
        // case-sensitive, and 0 means nothing was found.
        QCOMPARE(table->findMacroIndex("A"), 3);
        QCOMPARE(table->findMacroIndex("a"), 0);
        QCOMPARE(table->findMacroIndex("D"), 0);
        // Deleting keeps the caption, but a deleted record is never found; a new one with its hotkey is.
        (*table)[4].key.clear();
        QCOMPARE(table->findMacroIndex("C"), 0);
        put(5, "C");
        table->macroCount = 5;
        QCOMPARE(table->findMacroIndex("C"), 5);
    }

    void clearMacrosEmptiesEverything()
    {
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        (void)table->loadMacroFile((kFixtures + QStringLiteral("edge.txt")).toStdString());
        table->modified = true;
        // The fixture fills several records first, so the clear is checked against real content.
        // Every record up to MaxMacros must be default afterwards, not just the counted ones.
        table->clearMacros();
        QCOMPARE(table->macroCount, 0);
        QVERIFY(!table->modified);
        for (int i = 1; i <= MaxMacros; ++i)
            QVERIFY((*table)[i] == MacroRecord{});
    }

    // Record 2's key is a single blank, so it gets no row. Rows are built only for records in use,
    // each with its caption and all ten cells, and empty cells keep their places.
    void listRowsShowTenCellsWithGaps()
    {
        auto table = std::make_unique<MacroTable>();
        (*table)[1].key = "A";
        (*table)[1].alt = true;
        (*table)[1].commands[0] = "Say 1";
        (*table)[1].commands[2] = "Say 3";
        (*table)[2].key = " ";
        (*table)[3].key = "B";
        table->macroCount = 3;
        const std::vector<MacroRow> rows = table->listRows();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0], (MacroRow{"Alt A", {"Say 1", "", "Say 3", "", "", "", "", "", "", ""}}));
        QCOMPARE(rows[1].caption, std::string("B"));
    }

    // A cell shows a long command line's start and an ellipsis; the table keeps the whole line.
    void listCellShowsTheStartOfALongLine_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("short") << 12 << false;
        // A line of exactly ListCellLimit bytes is shown whole; one more byte makes it cut.
        QTest::newRow("at the limit") << int(ListCellLimit) << false;
        QTest::newRow("one byte over") << int(ListCellLimit) + 1 << true;
        QTest::newRow("5 MB") << 5 * 1024 * 1024 << true;
    }

    void listCellShowsTheStartOfALongLine()
    {
        QFETCH(int, length);
        QFETCH(bool, cut);
        std::string line;
        for (int i = 0; i < length; ++i)
            line += static_cast<char>('a' + i % 26);
        const std::string shown = listCellText(line);
        if (cut)
            QCOMPARE(shown, line.substr(0, ListCellLimit) + "\x85");
        else
            QCOMPARE(shown, line);
    }

    void loadFailuresChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.txt";
        QTest::newRow("folder in place of the file") << "folder";
    }

    void loadFailuresChangeNothing()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        auto table = std::make_unique<MacroTable>();
        // The count is set before the load to see that a load that cannot read its file throws
        // IoError before anything in the table is reset.
        table->macroCount = 3;
        QVERIFY_THROWS_EXCEPTION(IoError, (void)table->loadMacroFile(dir.path().toStdString() + "/" + name.toStdString()));
        QCOMPARE(table->macroCount, 3);
    }

    void saveFailureKeepsTheModifiedMark()
    {
        QTemporaryDir dir;
        auto table = std::make_unique<MacroTable>();
        (*table)[1].key = "A";
        table->macroCount = 1;
        table->modified = true;
        // The folder "missing" does not exist, so the file cannot be created. The save throws
        // IoError and leaves the table marked as changed.
        QVERIFY_THROWS_EXCEPTION(IoError, table->saveMacroFile(dir.path().toStdString() + "/missing/macros.txt"));
        QVERIFY(table->modified);
    }

    // Whatever the bytes, a load ends without a crash, leaves the file as it was, and never
    // counts more records than the table has.
    void malformedFilesLoadSafely_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The fixed seed makes the same twenty random files, each from 1 to 19999 bytes long, on
        // every run.
        QRandomGenerator random(20261216);
        for (int n = 0; n < 20; ++n) {
            QByteArray bytes(static_cast<qsizetype>(random.bounded(1, 20000)), Qt::Uninitialized);
            for (char& byte : bytes)
                byte = static_cast<char>(random.bounded(256));
            QTest::addRow("random %d", n) << bytes;
        }
        QTest::newRow("NUL bytes") << QByteArray(5000, '\0');
        QTest::newRow("huge line") << QByteArray(3'000'000, 'x');
        QTest::newRow("no separators") << QByteArray::fromStdString(std::string(10000, 'a') + "\r\n").repeated(50);
        QTest::newRow("only separators") << QByteArray("########\r\n").repeated(5000);
        QTest::newRow("only CRs") << QByteArray(100000, '\r');
    }

    void malformedFilesLoadSafely()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const std::string path = writeTestFile(dir, "macros.txt", bytes.toStdString());
        auto table = std::make_unique<MacroTable>();
        (void)table->loadMacroFile(path);
        // The count must stay within 0 to MaxMacros whatever the input.
        QVERIFY(table->macroCount >= 0 && table->macroCount <= MaxMacros);
        QCOMPARE(readTestFile(path), bytes.toStdString());
        // Whatever was loaded must also save without an exception.
        table->saveMacroFile(dir.path().toStdString() + "/saved.txt");
    }
};

// The tests run with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestMacroTable)
#include "tst_macrotable.moc"
