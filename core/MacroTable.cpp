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

std::string hotkeyCaption(std::string_view key, bool ctrl, bool alt, bool shift)
{
    std::string caption;
    if (ctrl)
        caption += "STRG ";
    if (alt)
        caption += "Alt ";
    if (shift)
        caption += "Shift ";
    caption += key;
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
    records_.fill(MacroRecord{});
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
    std::array<std::string_view, 5> words{};
    std::size_t start = 0;
    for (std::size_t n = 0; n < words.size(); ++n) {
        const std::size_t blank = line.find(' ', start);
        words[n] = line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }

    // A fifth word means the key name itself holds a blank, as in "Num 3 0 1 0".
    const bool twoWordKey = !words[4].empty();
    const std::size_t firstFlag = twoWordKey ? 2 : 1;
    MacroRecord& record = (*this)[index];
    record.key = twoWordKey ? std::string(words[0]) + ' ' + std::string(words[1]) : std::string(words[0]);
    // Only the exact text "0" turns a flag off.
    record.ctrl = words[firstFlag] != "0";
    record.alt = words[firstFlag + 1] != "0";
    record.shift = words[firstFlag + 2] != "0";
    record.caption = hotkeyCaption(record.key, record.ctrl, record.alt, record.shift);
}

MacroLoadResult MacroTable::loadMacroFile(const std::string& fileName)
{
    TextFileReader in(fileName);
    MacroLoadResult result;
    int index = 1;
    for (;;) {
        // Blank lines where a key line is due (between macros or after the last one) are no
        // macros: skipping them keeps the following macro whole.
        std::string keyLine = in.readLine();
        while (keyLine.empty() && !in.eof())
            keyLine = in.readLine();
        if (keyLine.empty())
            break;
        if (index > MaxMacros) {
            result.truncated = true;
            break;
        }

        parseKeyLine(index, keyLine);
        MacroRecord& record = (*this)[index];
        // The first command line is never taken for a separator.
        record.commands[0] = in.readLine();
        int k = 1;
        for (; k < CommandsPerMacro; ++k) {
            std::string line = in.readLine();
            if (line == MacroSeparator)
                break;
            record.commands[static_cast<std::size_t>(k)] = std::move(line);
        }
        if (k == CommandsPerMacro)
            (void)in.readLine(); // the separator after a tenth command line
        ++index;
        if (in.eof())
            break;
    }
    macroCount = index - 1;
    return result;
}

std::string MacroTable::macroFileText() const
{
    std::string text;
    for (const MacroRecord& record : records_) {
        if (!record.inUse())
            continue;
        std::string keyLine = record.key;
        keyLine += record.ctrl ? " 1" : " 0";
        keyLine += record.alt ? " 1" : " 0";
        keyLine += record.shift ? " 1" : " 0";
        appendLine(text, keyLine);
        // The first command line is always written, even when empty; later gaps are closed up.
        appendLine(text, record.commands[0]);
        for (std::size_t k = 1; k < record.commands.size(); ++k) {
            if (isFilled(record.commands[k]))
                appendLine(text, record.commands[k]);
        }
        appendLine(text, MacroSeparator);
    }
    return text;
}

void MacroTable::saveMacroFile(const std::string& fileName)
{
    writeFileAtomically(fileName, macroFileText());
    modified = false;
}

std::string listCellText(std::string_view command)
{
    if (command.size() <= ListCellLimit)
        return std::string(command);
    std::string shown(command.substr(0, ListCellLimit));
    shown += '\x85';
    return shown;
}

std::vector<MacroRow> MacroTable::listRows() const
{
    std::vector<MacroRow> rows;
    for (const MacroRecord& record : records_) {
        if (record.inUse())
            rows.push_back({hotkeyCaption(record.key, record.ctrl, record.alt, record.shift), record.commands});
    }
    return rows;
}
