/*
 * Parses the text of a Wine registry file into keys with raw value lines, and looks up string
 * values in them. fromText splits the text with LogicalLines, decodes section names with
 * DecodeEscaped and SplitKeyPath, and keeps each value's name decoded but its data as raw text.
 * ParseData reads the data only when readString asks for that value. Utf8Writer turns the escapes'
 * UTF-16 units and the file's own bytes into UTF-8.
 */
#include "core/WineRegistry.h"

#include "core/NameCase.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// npos, a position that no closed text can end at.
constexpr std::size_t NotClosed = std::string_view::npos;

// Collects UTF-16 code units and the file's own bytes into UTF-8. A surrogate pair becomes one
// character; a lone surrogate becomes U+FFFD. Bytes above ASCII that stand in the file unescaped
// are taken as they are (the file is then UTF-8 already).
class Utf8Writer {
public:
    void addUnit(char16_t unit)
    {
        // A pending high surrogate and this low one form one code point: D83D then DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (high_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
            addCodePoint(0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        // Any other unit after a pending high surrogate first writes U+FFFD for it.
        flushHigh();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high_ = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            addCodePoint(0xFFFD);
        else
            addCodePoint(unit);
    }

    void addByte(char byte)
    {
        if (static_cast<unsigned char>(byte) < 0x80) {
            addUnit(static_cast<char16_t>(byte));
            return;
        }
        flushHigh();
        // Bytes above ASCII are copied without a check that they form UTF-8.
        text_ += byte;
    }

    [[nodiscard]] std::string finish()
    {
        flushHigh();
        // text_ is moved out, so each writer serves for one text.
        return std::move(text_);
    }

private:
    void flushHigh()
    {
        if (high_ != 0)
            addCodePoint(0xFFFD);
        high_ = 0;
    }

    // The same byte layout as appendUtf8, with no range check.
    void addCodePoint(char32_t c)
    {
        if (c < 0x80) {
            text_ += static_cast<char>(c);
        } else if (c < 0x800) {
            text_ += static_cast<char>(0xC0 | (c >> 6));
            text_ += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text_ += static_cast<char>(0xE0 | (c >> 12));
            text_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text_ += static_cast<char>(0xF0 | (c >> 18));
            text_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text_ += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::string text_;
    // Zero stands for no pending high surrogate, since zero is never one.
    char16_t high_ = 0;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes an escaped text that starts at `pos` (after its opening quote or bracket) and ends at
// the first unescaped `end`. Returns the position after `end`, or NotClosed.
std::size_t DecodeEscaped(std::string_view line, std::size_t pos, char end, std::string& out)
{
    Utf8Writer writer;
    while (pos < line.size()) {
        const char c = line[pos++];
        // The end character is tested before escapes, so only an escaped one (for example "\]")
        // lands inside the text.
        if (c == end) {
            out = writer.finish();
            return pos;
        }
        if (c != '\\') {
            writer.addByte(c);
            continue;
        }
        // A backslash as the line's last character leaves the text unclosed.
        if (pos >= line.size())
            break;
        const char escaped = line[pos++];
        switch (escaped) {
        case 'a': writer.addUnit(0x07); break;
        case 'b': writer.addUnit(0x08); break;
        case 'e': writer.addUnit(0x1B); break;
        case 'f': writer.addUnit(0x0C); break;
        case 'n': writer.addUnit(0x0A); break;
        case 'r': writer.addUnit(0x0D); break;
        case 't': writer.addUnit(0x09); break;
        case 'v': writer.addUnit(0x0B); break;
        case 'x': {
            char16_t unit = 0;
            int digits = 0;
            // At most four hex digits: "\x4e2d" gives U+4E2D; "\x" with no digit gives a plain
            // "x".
            for (; digits < 4 && pos < line.size() && HexDigit(line[pos]) >= 0; ++digits, ++pos)
                unit = static_cast<char16_t>(unit * 16 + HexDigit(line[pos]));
            writer.addUnit(digits == 0 ? u'x' : unit);
            break;
        }
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            char16_t unit = static_cast<char16_t>(escaped - '0');
            // Up to three octal digits: "\101" gives "A"; "\0" gives a NUL, at which readString
            // later cuts the text.
            for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++digits, ++pos)
                unit = static_cast<char16_t>(unit * 8 + (line[pos] - '0'));
            writer.addUnit(unit);
            break;
        }
        default:
            // Any other escaped character stands for itself: "\\", "\"" and "\]" give "\", "\""
            // and "]".
            writer.addByte(escaped);
            break;
        }
    }
    // `out` is not touched when the text is not closed.
    return NotClosed;
}

// The file's lines with CR LF or LF ends; a line ending in an unpaired "\" is joined with the
// next one, whose leading blanks are dropped.
std::vector<std::string> LogicalLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    bool continued = false;
    std::size_t start = 0;
    for (;;) {
        // Lines are split at LF only; a CR is dropped only just before the LF or at the text's
        // end.
        const std::size_t newline = text.find('\n', start);
        std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos
                                                                                      : newline - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (continued) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
        }
        // What `current` holds so far ends in an even run of backslashes (a continued line's
        // unpaired one is dropped), so this line's own run decides whether the joined text ends
        // in an unpaired one. Counting within the line keeps the joining linear.
        std::size_t backslashes = 0;
        while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\')
            ++backslashes;
        current += line;
        // A last line has nothing to join, so its unpaired backslash stays. Otherwise "ab\"
        // followed by "  cd" becomes "abcd".
        continued = backslashes % 2 == 1 && newline != std::string_view::npos;
        if (continued) {
            current.pop_back();
        } else {
            // Empty lines are pushed too, and a text ending in LF yields an empty last line.
            lines.push_back(std::move(current));
            current.clear();
        }
        if (newline == std::string_view::npos)
            return lines;
        start = newline + 1;
    }
}

std::vector<std::string> SplitKeyPath(std::string_view path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Running to `start == size` reads the last name; empty names are dropped, so
    // "\Software\\Wine\" gives {"Software", "Wine"}.
    while (start <= path.size()) {
        std::size_t separator = path.find('\\', start);
        if (separator == std::string_view::npos)
            separator = path.size();
        if (separator > start)
            names.emplace_back(path.substr(start, separator - start));
        start = separator + 1;
    }
    return names;
}

// `path` is `prefix` or a key below it.
bool IsAtOrBelow(const std::vector<std::string>& path, const std::vector<std::string>& prefix)
{
    // {"Software", "Wine", "X"} is below {"software", "wine"}; a shorter path never is.
    if (path.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!sameNameIgnoringCase(path[i], prefix[i]))
            return false;
    }
    return true;
}

// What a value line's data holds.
struct Data {
    // Unreadable data is skipped, as if the line were absent; OtherType is a value that exists but
    // holds no string.
    enum class Kind { Unreadable, Text, OtherType };
    Kind kind = Kind::Unreadable;
    std::string text;
    bool expandable = false;
};

Data QuotedText(std::string_view data, std::size_t start)
{
    Data result;
    if (DecodeEscaped(data, start, '"', result.text) != NotClosed)
        result.kind = Data::Kind::Text;
    return result;
}

// UTF-16LE bytes written as comma-separated hex pairs ("41,00,42,00").
Data HexText(std::string_view bytes)
{
    std::vector<unsigned char> values;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Each item is blanks, one or two hex digits, blanks, then a comma or the end; "411" fails
        // because "1" follows the two digits, while a trailing comma is accepted.
        while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t'))
            ++pos;
        int value = 0;
        int digits = 0;
        for (; digits < 2 && pos < bytes.size() && HexDigit(bytes[pos]) >= 0; ++digits, ++pos)
            value = value * 16 + HexDigit(bytes[pos]);
        while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t'))
            ++pos;
        if (digits == 0 || (pos < bytes.size() && bytes[pos] != ','))
            return {};
        values.push_back(static_cast<unsigned char>(value));
        ++pos;
    }
    Utf8Writer writer;
    // Bytes pair little-endian into units, so "41,00,42,00" gives "AB"; an odd last byte is
    // dropped, and no bytes give an empty text.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        writer.addUnit(static_cast<char16_t>(values[i] | (values[i + 1] << 8)));
    return {Data::Kind::Text, writer.finish()};
}

// Reads the hex number of a type tag "(2):" at `pos`; returns the position after ":" or NotClosed.
std::size_t TypeNumber(std::string_view data, std::size_t pos, unsigned long& type)
{
    type = 0;
    std::size_t digits = 0;
    // At most eight digits; a ninth leaves a digit where ")" must stand, so the tag fails.
    // "str(2):" read from position 4 sets type 2 and returns 7.
    for (; pos < data.size() && HexDigit(data[pos]) >= 0 && digits < 8; ++pos, ++digits)
        type = type * 16 + static_cast<unsigned long>(HexDigit(data[pos]));
    if (digits == 0 || data.substr(pos, 2) != "):")
        return NotClosed;
    return pos + 2;
}

constexpr unsigned long StringType = 1;
constexpr unsigned long ExpandableStringType = 2;

bool IsStringType(unsigned long type)
{
    return type == StringType || type == ExpandableStringType;
}

Data MarkedExpandable(Data data, unsigned long type)
{
    // Only readable text is marked; an unreadable result stays unreadable.
    data.expandable = data.kind == Data::Kind::Text && type == ExpandableStringType;
    return data;
}

Data ParseData(std::string_view data)
{
    while (!data.empty() && (data.front() == ' ' || data.front() == '\t'))
        data.remove_prefix(1);
    if (data.starts_with('"'))
        return QuotedText(data, 1);
    if (data.starts_with("str:\""))
        return QuotedText(data, 5);
    unsigned long type = 0;
    if (data.starts_with("str(")) {
        const std::size_t after = TypeNumber(data, 4, type);
        // The quote must follow "):" directly.
        if (after == NotClosed || after >= data.size() || data[after] != '"')
            return {};
        // A string form holding a non-string type, such as str(7), is a value of another type.
        if (!IsStringType(type))
            return {Data::Kind::OtherType, {}};
        return MarkedExpandable(QuotedText(data, after + 1), type);
    }
    if (data.starts_with("hex(")) {
        const std::size_t after = TypeNumber(data, 4, type);
        if (after == NotClosed)
            return {};
        if (!IsStringType(type))
            return {Data::Kind::OtherType, {}};
        // The hex bytes are everything after the tag.
        return MarkedExpandable(HexText(data.substr(after)), type);
    }
    if (data.starts_with("hex:") || data.starts_with("dword:"))
        return {Data::Kind::OtherType, {}};
    // Anything else, such as a bare number, is unreadable and the line is skipped.
    return {};
}

} // namespace

WineRegistry WineRegistry::fromText(std::string_view text)
{
    WineRegistry registry;
    bool inKey = false;
    for (const std::string& line : LogicalLines(text)) {
        // The time stamp after "]" is ignored. A header that does not close turns off inKey, so
        // its values are dropped until the next good header.
        if (line.starts_with('[')) {
            std::string name;
            inKey = DecodeEscaped(line, 1, ']', name) != NotClosed;
            if (inKey)
                registry.keys_.push_back({SplitKeyPath(name), {}});
            continue;
        }
        if (line.starts_with("#arch=")) {
            // Only a note before the first section counts, and only the exact text "win64".
            if (registry.keys_.empty())
                registry.is64Bit_ = line.substr(6) == "win64";
            continue;
        }
        // Comments, notes and other lines are skipped; a value needs a readable section above it,
        // so keys_ is never empty below.
        if (!inKey || !(line.starts_with('"') || line.starts_with('@')))
            continue;
        Value value;
        // For "@" the "=" is looked for right after it; a quoted name continues after its closing
        // quote.
        std::size_t pos = 1;
        if (line.front() == '"') {
            pos = DecodeEscaped(line, 1, '"', value.name);
            if (pos == NotClosed)
                continue;
        }
        // Only spaces, not tabs, may stand before "=".
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos >= line.size() || line[pos] != '=')
            continue;
        value.data = line.substr(pos + 1);
        registry.keys_.back().values.push_back(std::move(value));
    }
    return registry;
}

std::optional<WineRegistry> WineRegistry::read(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    try {
        // The whole file is read as bytes; a read that fails midway shows in bad() below.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return fromText(text);
}

std::string WineRegistry::pathFor32BitProgram(std::string_view keyPath) const
{
    std::vector<std::string> names = SplitKeyPath(keyPath);
    // In a 64-bit prefix "Software\Wine" becomes "Software\Wow6432Node\Wine"; a path already
    // holding Wow6432Node is not changed again.
    if (is64Bit_ && !names.empty() && sameNameIgnoringCase(names[0], "Software")
        && !(names.size() > 1 && sameNameIgnoringCase(names[1], "Wow6432Node")))
        names.insert(names.begin() + 1, "Wow6432Node");
    // Names are joined by one "\", so "\Software\\Wine" comes back as "Software\Wine" in either
    // kind of prefix.
    std::string path;
    for (const std::string& name : names) {
        if (!path.empty())
            path += '\\';
        path += name;
    }
    return path;
}

RegistryString WineRegistry::readString(std::string_view keyPath, std::string_view valueName) const
{
    const std::vector<std::string> wanted = SplitKeyPath(pathFor32BitProgram(keyPath));
    bool keyFound = false;
    std::optional<Data> found;
    // Sections of the same key add to it, and a later value replaces an earlier one of the same
    // name, as when Wine loads the file.
    for (const Key& key : keys_) {
        if (!IsAtOrBelow(key.path, wanted))
            continue;
        keyFound = true;
        // A key below the wanted one proves the key exists but holds none of its values.
        if (key.path.size() != wanted.size())
            continue;
        for (const Value& value : key.values) {
            if (!sameNameIgnoringCase(value.name, valueName))
                continue;
            Data data = ParseData(value.data);
            // Unreadable lines leave an earlier value in place; a readable later one replaces it,
            // even a non-string over a string.
            if (data.kind != Data::Kind::Unreadable)
                found = std::move(data);
        }
    }
    if (!keyFound)
        return {RegistryString::Status::NoKey, {}};
    if (!found)
        return {RegistryString::Status::NoValue, {}};
    if (found->kind == Data::Kind::OtherType)
        throw RegistryError("Invalid data type for \"" + std::string(valueName) + "\"");
    std::string text = std::move(found->text);
    // find gives npos when there is no NUL, and min then keeps the whole text; "abc\0def" gives
    // "abc".
    text.resize(std::min(text.size(), text.find('\0')));
    return {RegistryString::Status::Found, std::move(text), found->expandable};
}
