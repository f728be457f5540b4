#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One well-formed UTF-8 sequence: its code point and how many bytes it takes.
struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// The well-formed UTF-8 sequence that starts at `pos` of `text`, or no value when the byte there
// starts none: a stray continuation byte, a lead byte that UTF-8 never uses (0xC0, 0xC1, 0xF5 to
// 0xFF), an over-long form, a surrogate (U+D800 to U+DFFF), a value beyond U+10FFFF, or a sequence
// cut short. `pos` must be inside `text`.
[[nodiscard]] std::optional<Utf8Sequence> decodeUtf8At(std::string_view text, std::size_t pos);

// Whether `text` is made only of well-formed UTF-8 sequences.
[[nodiscard]] bool isWellFormedUtf8(std::string_view text);

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF, no surrogate) to `out`.
void appendUtf8(std::string& out, char32_t codePoint);
