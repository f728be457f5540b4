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

// The key by which a name sorts without regard to letter case: the upper-case form of each of its
// characters, a byte that is no valid UTF-8 standing for itself. Two keys compare as
// compareNamesIgnoringCase compares their names; sorting many names by keys made once each spares
// decoding every name again at each comparison.
[[nodiscard]] std::u32string nameSortKey(std::string_view name);

// The path that a Windows program would reach with `path`: every part of it that does not exist
// with exactly this spelling is replaced by the one entry of its folder that matches it without
// regard to letter case. A part that matches no entry, or several, stays as written (opening it
// then fails with the usual error), and so does every part below a part that leads to no folder.
// Separators, "." and ".." are kept as they are. The work grows with the path's length alone.
[[nodiscard]] std::string resolvePathIgnoringCase(const std::string& path);
