#pragma once

#include <QString>

// The folder beside the program, ending in "/": home of "Templates", "desc" and "HLVN.ini".
// Tests point it at a temporary folder so that they never write beside the real program.
[[nodiscard]] QString programDir();
void setProgramDir(const QString& folder);
