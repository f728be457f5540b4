/*
 * Keeps a settings text as its lines and reads and changes the name=value entries among them.
 * fromText splits the text, and read and write take it from and to a file; lines that are not
 * changed are written back as they were read. A setting is the first line whose text before its
 * first '=' equals the name, ignoring ASCII letter case. intValue parses strictly and throws
 * ConversionError naming the value, the setting and the file.
 */
#include "core/SettingsFile.h"

#include "core/ReadableName.h"
#include "core/TextFile.h"
#include "core/Utf8.h"

#include <limits>
#include <optional>
#include <sys/stat.h>

namespace {

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Decimal digits after optional leading blanks and an optional sign, within 32 bits.
std::optional<int> parseInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view digits = text.substr(pos);
    // A text of blanks alone or a lone sign has no digits and is refused; a blank after the digits
    // fails the loop below.
    if (digits.empty())
        return std::nullopt;
    long long magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping just past INT_MAX + 1 keeps the long long from overflowing on a long run of
        // digits, yet lets "-2147483648" through; "2147483648" is refused by the range check.
        if (magnitude > 1LL + std::numeric_limits<int>::max())
            return std::nullopt;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(signedValue);
}

// The value as a message quotes it: readable text (readableName), in quotes, cut after its first
// QuotedValueLimit characters with an ellipsis and a note that says so.
std::string quotedValue(std::string_view value)
{
    // A character takes at most four bytes: this many bytes hold the first characters whole.
    const std::size_t prefixBytes = 4 * QuotedValueLimit;
    const std::string readable = readableName(value.substr(0, prefixBytes));
    std::size_t end = 0;
    for (std::size_t count = 0; end < readable.size() && count < QuotedValueLimit; ++count)
        end += decodeUtf8At(readable, end)->length; // readableName gives well-formed UTF-8
    // The value is quoted whole only when the count reached the end of the text and no byte lay
    // beyond the prefix.
    if (end == readable.size() && value.size() <= prefixBytes)
        return "\"" + readable + "\"";
    return "\"" + readable.substr(0, end) + "\u2026\" (only its first " + std::to_string(QuotedValueLimit)
        + " characters are shown)";
}

} // namespace

SettingsFile SettingsFile::fromText(std::string_view text, std::string source)
{
    SettingsFile file;
    file.source_ = std::move(source);
    // A NUL byte ends the text: whatever follows it is ignored.
    text = text.substr(0, text.find('\0'));
    std::size_t start = 0;
    while (start < text.size()) {
        // CR, LF and CR LF each end a line: "a\r\nb" gives "a" and "b", "a\n\nb" keeps the empty
        // line between them, and a final break adds no empty last line.
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            file.lines_.emplace_back(text.substr(start));
            break;
        }
        file.lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return file;
}

SettingsFile SettingsFile::read(const std::string& path)
{
    return fromText(readWholeFile(path), path);
}

bool SettingsFile::exists(const std::string& path)
{
    struct stat info {};
    // stat follows links; a missing path or a folder is no settings file, and any other kind of
    // entry is one.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::size_t SettingsFile::indexOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::size_t equals = lines_[i].find('=');
        if (equals != std::string::npos && equalIgnoringAsciiCase(std::string_view(lines_[i]).substr(0, equals), name))
            return i;
    }
    return lines_.size();
}

std::string SettingsFile::value(std::string_view name) const
{
    const std::size_t index = indexOfName(name);
    if (index == lines_.size())
        return {};
    // Everything after the first '=', blanks included; a missing setting and an empty value both
    // give "".
    return lines_[index].substr(lines_[index].find('=') + 1);
}

int SettingsFile::intValue(std::string_view name) const
{
    const std::string text = value(name);
    const std::optional<int> value = parseInt(text);
    if (!value) {
        std::string message = quotedValue(text) + " is not a valid integer value (setting \"" + std::string(name) + "\"";
        if (!source_.empty())
            message += " in \"" + readableName(source_) + "\"";
        message += ")";
        throw ConversionError(message);
    }
    return *value;
}

bool SettingsFile::set(std::string_view name, std::string_view value)
{
    // A line break would split the entry into two lines when read back, so such a value is refused
    // and nothing changes.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const std::size_t index = indexOfName(name);
    // An empty value removes only the first matching line; a later line with the same name then
    // becomes the one found.
    if (value.empty()) {
        if (index != lines_.size())
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    // The name is written as the caller spells it; an existing entry keeps its place among the
    // lines.
    std::string line(name);
    line += '=';
    line += value;
    if (index == lines_.size())
        lines_.push_back(std::move(line));
    else
        lines_[index] = std::move(line);
    return true;
}

void SettingsFile::setInt(std::string_view name, int value)
{
    set(name, std::to_string(value));
}

std::string SettingsFile::text() const
{
    std::string text;
    for (const std::string& line : lines_)
        appendLine(text, line);
    return text;
}

void SettingsFile::write(const std::string& path) const
{
    writeFileAtomically(path, text());
}
