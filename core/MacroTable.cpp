#include "core/MacroTable.h"

#include "core/TextFile.h"

#include <stdexcept>

bool IsFilled(std::string_view text)
{
    if (text.empty())
        return false;
    const auto first = static_cast<unsigned char>(text[0]);
    return first > 0x20 || (first == 0x20 && text.size() >= 2);
}

std::string HotkeyCaption(std::string_view key, bool ctrl, bool alt, bool shift)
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

TMacroRecord& MacroTable::operator[](int index)
{
    if (index < 1 || index > MaxMacros)
        throw std::out_of_range("macro record number out of range");
    return records_[static_cast<std::size_t>(index - 1)];
}

const TMacroRecord& MacroTable::operator[](int index) const
{
    return const_cast<MacroTable&>(*this)[index];
}

void MacroTable::ClearMacros()
{
    records_.fill(TMacroRecord{});
    FMacroCount = 0;
    FModified = false;
}

int MacroTable::FindMacroIndex(std::string_view caption) const
{
    int found = 0;
    for (int i = 1; i <= MaxMacros; ++i) {
        const TMacroRecord& record = (*this)[i];
        if (record.InUse() && record.Caption == caption)
            found = i;
    }
    return found;
}

int MacroTable::FindHotkeyConflict(std::string_view key, bool ctrl, bool alt, bool shift, int skipIndex) const
{
    for (int i = 1; i <= MaxMacros; ++i) {
        const TMacroRecord& record = (*this)[i];
        if (i != skipIndex && record.Key == key && record.Ctrl == ctrl && record.Alt == alt && record.Shift == shift)
            return i;
    }
    return 0;
}

void MacroTable::ParseKeyLine(int index, std::string_view line)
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
    TMacroRecord& record = (*this)[index];
    record.Key = twoWordKey ? std::string(words[0]) + ' ' + std::string(words[1]) : std::string(words[0]);
    // Only the exact text "0" turns a flag off.
    record.Ctrl = words[firstFlag] != "0";
    record.Alt = words[firstFlag + 1] != "0";
    record.Shift = words[firstFlag + 2] != "0";
    record.Caption = HotkeyCaption(record.Key, record.Ctrl, record.Alt, record.Shift);
}

MacroLoadResult MacroTable::LoadMacroFile(const std::string& fileName)
{
    TextFileReader in(fileName);
    MacroLoadResult result;
    int index = 1;
    for (;;) {
        // Blank lines where a key line is due (between macros or after the last one) are no
        // macros: skipping them keeps the following macro whole.
        std::string keyLine = in.ReadLine();
        while (keyLine.empty() && !in.Eof())
            keyLine = in.ReadLine();
        if (keyLine.empty())
            break;
        if (index > MaxMacros) {
            result.Truncated = true;
            break;
        }

        ParseKeyLine(index, keyLine);
        TMacroRecord& record = (*this)[index];
        // The first command line is never taken for a separator.
        record.Commands[0] = in.ReadLine();
        int k = 1;
        for (; k < CommandsPerMacro; ++k) {
            std::string line = in.ReadLine();
            if (line == MacroSeparator)
                break;
            record.Commands[static_cast<std::size_t>(k)] = std::move(line);
        }
        if (k == CommandsPerMacro)
            (void)in.ReadLine(); // the separator after a tenth command line
        ++index;
        if (in.Eof())
            break;
    }
    FMacroCount = index - 1;
    return result;
}

std::string MacroTable::MacroFileText() const
{
    std::string text;
    for (const TMacroRecord& record : records_) {
        if (!record.InUse())
            continue;
        std::string keyLine = record.Key;
        keyLine += record.Ctrl ? " 1" : " 0";
        keyLine += record.Alt ? " 1" : " 0";
        keyLine += record.Shift ? " 1" : " 0";
        AppendLine(text, keyLine);
        // The first command line is always written, even when empty; later gaps are closed up.
        AppendLine(text, record.Commands[0]);
        for (std::size_t k = 1; k < record.Commands.size(); ++k) {
            if (IsFilled(record.Commands[k]))
                AppendLine(text, record.Commands[k]);
        }
        AppendLine(text, MacroSeparator);
    }
    return text;
}

void MacroTable::SaveMacroFile(const std::string& fileName)
{
    WriteFileAtomically(fileName, MacroFileText());
    FModified = false;
}

std::vector<MacroRow> MacroTable::ListRows() const
{
    std::vector<MacroRow> rows;
    for (const TMacroRecord& record : records_) {
        if (record.InUse())
            rows.push_back({HotkeyCaption(record.Key, record.Ctrl, record.Alt, record.Shift), record.Commands});
    }
    return rows;
}
