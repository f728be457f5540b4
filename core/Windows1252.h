#pragma once

#include <optional>

// The 8-bit code page of the client's files: Windows-1252, with the five bytes that the code page
// leaves open (0x81, 0x8D, 0x8F, 0x90, 0x9D) mapped to the control characters of the same number,
// so that every byte has a character and every such character its byte.

// The character (a UTF-16 unit, always a whole character) of `byte`.
[[nodiscard]] char16_t windows1252ToUnicode(unsigned char byte);

// The byte of `unicode`; no value for a character outside the code page.
[[nodiscard]] std::optional<unsigned char> unicodeToWindows1252(char16_t unicode);
