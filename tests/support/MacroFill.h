#pragma once

#include "core/MacroTable.h"

#include <algorithm>

// Writes a macro into record `index` as the editor's dialogs do (key, flags, caption, commands)
// and counts the record.
inline void putMacro(MacroTable& table, int index, const char* key, bool ctrl, bool alt, bool shift,
                     std::array<std::string, CommandsPerMacro> commands = {})
{
    MacroRecord& record = table[index];
    record.key = key;
    record.ctrl = ctrl;
    record.alt = alt;
    record.shift = shift;
    record.caption = hotkeyCaption(record.key, ctrl, alt, shift);
    record.commands = std::move(commands);
    table.macroCount = std::max(table.macroCount, index);
}
