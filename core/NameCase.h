#pragma once

#include <string>
#include <string_view>

// File names as the game client's Windows file system treats them: without regard to letter case.
// Names are bytes in the file system's encoding (UTF-8); letters are compared by their upper-case
// form, non-ASCII letters included. Bytes that are no valid UTF-8 compare as themselves.

// Negative, zero or positive as `a` sorts before, with or after `b` when letter case is ignored.
[[nodiscard]] int compareNamesIgnoringCase(std::string_view a, std::string_view b);

[[nodiscard]] inline bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return compareNamesIgnoringCase(a, b) == 0;
}

// The path that a Windows program would reach with `path`: every part of it that does not exist
// with exactly this spelling is replaced by the one entry of its folder that matches it without
// regard to letter case. A part that matches no entry, or several, stays as written (opening it
// then fails with the usual error). Separators, "." and ".." are kept as they are.
[[nodiscard]] std::string resolvePathIgnoringCase(const std::string& path);
