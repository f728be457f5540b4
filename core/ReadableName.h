#pragma once

#include <string>
#include <string_view>

// A file system name as readable UTF-8 text, for messages and for lists of folders.
//
// Linux names are bytes. Most are UTF-8, but names copied from the client's Windows folders can
// hold bytes of its 8-bit code page (a Latin-1 "\xE9" for "é"), which a UTF-8 decoder would show
// as replacement characters. Here every well-formed UTF-8 sequence stays as it is, and every byte
// that is not part of one (a stray continuation byte, an over-long form, a surrogate, a value
// beyond U+10FFFF, a sequence cut short) is taken as its Windows-1252 character, re-encoded as
// UTF-8. "Ren\xE9" gives "René"; "Ren\xC3\xA9" stays "René"; "\xC0\xAF" gives "À¯".
//
// The result is for showing only: it does not name the file any more. Open a file by its bytes.
[[nodiscard]] std::string readableName(std::string_view bytes);
