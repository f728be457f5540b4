#pragma once

#include "core/MacroTable.h"

#include <algorithm>

// Writes a macro into record `index` as the editor's dialogs do (key, flags, caption, commands)
// and counts the record.
inline void PutMacro(MacroTable& table, int index, const char* key, bool ctrl, bool alt, bool shift,
                     std::array<std::string, CommandsPerMacro> commands = {})
{
    TMacroRecord& record = table[index];
    record.Key = key;
    record.Ctrl = ctrl;
    record.Alt = alt;
    record.Shift = shift;
    record.Caption = HotkeyCaption(record.Key, ctrl, alt, shift);
    record.Commands = std::move(commands);
    table.FMacroCount = std::max(table.FMacroCount, index);
}
