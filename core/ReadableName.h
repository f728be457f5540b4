#pragma once

#include <string>
#include <string_view>

// A file system name as readable UTF-8 text, for messages and for lists of folders.
//
// Linux names are bytes. Most are UTF-8, but names copied from the client's Windows folders can
// hold bytes of its 8-bit code page (a Latin-1 "\xE9" for "é"), which a UTF-8 decoder would show
// as replacement characters. Here every well-formed UTF-8 sequence stays as it is, and every byte
// that is not part of one (a stray continuation byte, an over-long form, a surrogate, a value
// beyond U+10FFFF, a sequence cut short) is taken as its Windows-1252 character (the table that
// TextCodec uses), re-encoded as UTF-8:
//   "Ren\xC3\xA9" -> "René" (valid UTF-8, unchanged)
//   "Ren\xE9"     -> "René" (the Windows-1252 byte 0xE9)
//   "\xC0\xAF"    -> "À¯"   (an over-long "/" is two bytes, not a slash)
// The result is always valid UTF-8: in a window, make it a QString with QString::fromUtf8.
//
// It is for showing only. Two names can look alike ("Ren\xE9" and "Ren\xC3\xA9" above), so the
// text does not name the file any more: keep the name's own bytes to open, list or compare it (a
// folder box keeps them beside the shown text, for instance as the entry's data).
[[nodiscard]] std::string readableName(std::string_view bytes);
