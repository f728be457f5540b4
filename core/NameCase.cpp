#include "core/NameCase.h"

#include "core/Utf8.h"

#include <cwctype>
#include <filesystem>
#include <locale>
#include <optional>
#include <sys/stat.h>

namespace {

// Decodes one well-formed UTF-8 sequence at `pos`; a byte that starts none (over-long forms,
// surrogates and values beyond U+10FFFF included) stands for itself, moved above the Unicode range
// so that it never equals a letter.
char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    if (const auto sequence = decodeUtf8At(text, pos)) {
        pos += sequence->length;
        return sequence->codePoint;
    }
    return 0x110000 + static_cast<unsigned char>(text[pos++]);
}

char32_t upper(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    if (c > 0x10FFFF)
        return c;
    // The upper-case table of Unicode, independent of the user's locale.
    static const std::optional<std::locale> unicode = []() -> std::optional<std::locale> {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }();
    if (!unicode)
        return c;
    return static_cast<char32_t>(std::toupper(static_cast<wchar_t>(c), *unicode));
}

bool nameExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The one entry of `folder` whose name equals `name` without regard to letter case.
std::optional<std::string> uniqueMatch(const std::string& folder, const std::string& name)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? std::string(".") : folder, error);
    std::optional<std::string> found;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string entry = entries->path().filename().string();
        if (!sameNameIgnoringCase(entry, name))
            continue;
        if (found)
            return std::nullopt;
        found = std::move(entry);
    }
    return error ? std::nullopt : found;
}

} // namespace

int compareNamesIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = upper(nextCodePoint(a, i));
        const char32_t cb = upper(nextCodePoint(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::u32string nameSortKey(std::string_view name)
{
    std::u32string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();)
        key.push_back(upper(nextCodePoint(name, i)));
    return key;
}

std::string resolvePathIgnoringCase(const std::string& path)
{
    std::string resolved;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != "." && part != ".." && !nameExists(resolved + part)) {
            if (auto match = uniqueMatch(resolved, part))
                part = std::move(*match);
        }
        resolved += part;
        if (slash == std::string::npos)
            return resolved;
        resolved += '/';
        start = slash + 1;
    }
}
