#include "core/MacroTable.h"

#include "core/TextFile.h"

#include <stdexcept>

bool isFilled(std::string_view text)
{
    if (text.empty())
        return false;
    const auto first = static_cast<unsigned char>(text[0]);
    return first > 0x20 || (first == 0x20 && text.size() >= 2);
}

CommandPlaceFault commandPlaceFault(std::string_view line, int place)
{
    if (place <= 1)
        return CommandPlaceFault::None;
    if (line == MacroSeparator)
        return CommandPlaceFault::Separator;
    return isFilled(line) ? CommandPlaceFault::None : CommandPlaceFault::LeftOut;
}

void setHotkeyCaption(std::string& caption, std::string_view key, bool ctrl, bool alt, bool shift)
{
    caption.clear();
    if (ctrl)
        caption += "STRG ";
    if (alt)
        caption += "Alt ";
    if (shift)
        caption += "Shift ";
    caption += key;
}

std::string hotkeyCaption(std::string_view key, bool ctrl, bool alt, bool shift)
{
    std::string caption;
    setHotkeyCaption(caption, key, ctrl, alt, shift);
    return caption;
}

MacroRecord& MacroTable::operator[](int index)
{
    if (index < 1 || index > MaxMacros)
        throw std::out_of_range("macro record number out of range");
    return records_[static_cast<std::size_t>(index - 1)];
}

const MacroRecord& MacroTable::operator[](int index) const
{
    return const_cast<MacroTable&>(*this)[index];
}

void MacroTable::clearMacros()
{
    // Each text is emptied in place: its storage stays for the next file's lines.
    for (MacroRecord& record : records_) {
        record.key.clear();
        record.shift = record.alt = record.ctrl = false;
        for (std::string& command : record.commands)
            command.clear();
        record.caption.clear();
    }
    macroCount = 0;
    modified = false;
}

int MacroTable::findMacroIndex(std::string_view caption) const
{
    int found = 0;
    for (int i = 1; i <= MaxMacros; ++i) {
        const MacroRecord& record = (*this)[i];
        if (record.inUse() && record.caption == caption)
            found = i;
    }
    return found;
}

int MacroTable::recordOfRow(int row) const
{
    if (row < 0)
        return 0;
    for (int i = 1; i <= MaxMacros; ++i) {
        if ((*this)[i].inUse() && row-- == 0)
            return i;
    }
    return 0;
}

int MacroTable::findHotkeyConflict(std::string_view key, bool ctrl, bool alt, bool shift, int skipIndex) const
{
    for (int i = 1; i <= MaxMacros; ++i) {
        const MacroRecord& record = (*this)[i];
        if (i != skipIndex && record.key == key && record.ctrl == ctrl && record.alt == alt && record.shift == shift)
            return i;
    }
    return 0;
}

void MacroTable::parseKeyLine(int index, std::string_view line)
{
    // Words are the texts between blanks; missing words are empty, words past the fifth are ignored.
    // A key line is short: one pass over its bytes costs less than a search for each blank.
    std::array<std::string_view, 5> words{};
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size() && count < words.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            words[count++] = line.substr(start, i - start);
            start = i + 1;
        }
    }

    // A fifth word means the key name itself holds a blank, as in "Num 3 0 1 0".
    const bool twoWordKey = !words[4].empty();
    const std::size_t firstFlag = twoWordKey ? 2 : 1;
    MacroRecord& record = (*this)[index];
    record.key.assign(words[0]);
    if (twoWordKey) {
        record.key += ' ';
        record.key += words[1];
    }
    // Only the exact text "0" turns a flag off.
    record.ctrl = words[firstFlag] != "0";
    record.alt = words[firstFlag + 1] != "0";
    record.shift = words[firstFlag + 2] != "0";
    setHotkeyCaption(record.caption, record.key, record.ctrl, record.alt, record.shift);
}

MacroLoadResult MacroTable::loadMacroFile(const std::string& fileName)
{
    TextFileReader in(fileName);
    MacroLoadResult result;
    macroCount = 0;
    // Lines are read in place, into the records' strings and two kept for the whole file, so that
    // the storage of a table loaded before is used again.
    std::string keyLine;
    std::string line;
    int index = 1;
    for (;;) {
        // Blank lines where a key line is due (between macros or after the last one) are no
        // macros: skipping them keeps the following macro whole.
        in.readLine(keyLine);
        while (keyLine.empty() && !in.eof())
            in.readLine(keyLine);
        if (keyLine.empty())
            break;
        if (index > MaxMacros) {
            result.truncated = true;
            break;
        }

        parseKeyLine(index, keyLine);
        // The count follows the records as they are filled: when a read fails part-way, the
        // records read so far stay counted and a new macro goes after them.
        macroCount = index;
        MacroRecord& record = (*this)[index];
        // The first command line is never taken for a separator.
        in.readLine(record.commands[0]);
        int k = 1;
        for (; k < CommandsPerMacro; ++k) {
            std::string& command = record.commands[static_cast<std::size_t>(k)];
            in.readLine(command);
            if (command == MacroSeparator) {
                command.clear();
                break;
            }
        }
        if (k == CommandsPerMacro)
            in.readLine(line); // the separator after a tenth command line
        ++index;
        if (in.eof())
            break;
    }
    return result;
}

void MacroTable::appendMacroFileText(std::string& text) const
{
    // The key line's three flags, by ctrl, alt and shift as the bits 4, 2 and 1.
    static constexpr std::array<std::string_view, 8> kFlagWords = {
        " 0 0 0", " 0 0 1", " 0 1 0", " 0 1 1", " 1 0 0", " 1 0 1", " 1 1 0", " 1 1 1",
    };
    for (const MacroRecord& record : records_) {
        if (!record.inUse())
            continue;
        text.append(record.key);
        appendLine(text, kFlagWords[(record.ctrl ? 4U : 0U) | (record.alt ? 2U : 0U) | (record.shift ? 1U : 0U)]);
        // The first command line is always written, even when empty; later gaps are closed up.
        appendLine(text, record.commands[0]);
        for (std::size_t k = 1; k < record.commands.size(); ++k) {
            if (isFilled(record.commands[k]))
                appendLine(text, record.commands[k]);
        }
        appendLine(text, MacroSeparator);
    }
}

std::string MacroTable::macroFileText() const
{
    std::string text;
    appendMacroFileText(text);
    return text;
}

void MacroTable::saveMacroFile(const std::string& fileName)
{
    // The text is built in storage kept from save to save: a fresh string of this size would be
    // given back to the system when freed and fault its pages in again at the next save.
    fileText_.clear();
    appendMacroFileText(fileText_);
    writeFileAtomically(fileName, fileText_);
    modified = false;
}

std::string listCellText(std::string_view command)
{
    if (command.size() <= ListCellLimit)
        return std::string(command);
    std::string shown(command.substr(0, ListCellLimit));
    shown += ListCellCutMark;
    return shown;
}

std::vector<MacroRow> MacroTable::listRows() const
{
    std::vector<MacroRow> rows;
    forEachListRow([&rows](std::string_view caption, const std::array<std::string, CommandsPerMacro>& cells) {
        rows.push_back({std::string(caption), cells});
    });
    return rows;
}
