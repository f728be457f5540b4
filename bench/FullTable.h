#pragma once

// The full macro table the benchmarks work on: 400 macros of 10 command lines each.

#include "core/MacroTable.h"

#include <string>

inline void fillFullTable(MacroTable& table)
{
    for (int i = 1; i <= MaxMacros; ++i) {
        MacroRecord& record = table[i];
        record.key = "F" + std::to_string(i);
        record.ctrl = i % 2;
        record.shift = i % 3 == 0;
        record.caption = hotkeyCaption(record.key, record.ctrl, record.alt, record.shift);
        for (int k = 0; k < CommandsPerMacro; ++k)
            record.commands[static_cast<std::size_t>(k)] = "Say macro " + std::to_string(i) + " line " + std::to_string(k);
    }
    table.macroCount = MaxMacros;
}
