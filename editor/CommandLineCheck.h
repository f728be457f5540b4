#pragma once

#include <QString>

// The checks a command line passes before a dialog takes it, so that the macro file holds it as it
// stands: each refused line is named in a message that says why, and the caller stays open.
namespace CommandLineCheck {

// Whether `line` can be a command of a macro at all: not the separator that ends a macro in the
// file, and no character outside the file's code page. Shows why not and returns false.
[[nodiscard]] bool acceptAnywhere(const QString& line);

// Whether `line` can stand at place `place` (1 to 10) of a macro: no character outside the file's
// code page, and on places 2 to 10 neither the separator nor a line the file leaves out. Shows why
// not and returns false.
[[nodiscard]] bool acceptAt(const QString& line, int place);

} // namespace CommandLineCheck
