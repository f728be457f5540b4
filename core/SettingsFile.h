#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A text that should hold a whole number and does not. The message is UTF-8 text for the user.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most characters of a bad value that a conversion error quotes. A value of megabytes (a
// damaged file) would make a message box that takes minutes to lay out and paint.
inline constexpr std::size_t QuotedValueLimit = 100;

// The editor's settings file: one "name=value" line per setting, no sections, no comments.
//
// Reading: a line ends at CR, at LF or at CR LF, and a NUL byte ends the text. A line's name is
// its text before the first "=", its value everything after it. Names are found without regard to
// letter case, the first matching line wins, and nothing is trimmed. A name without a line reads
// as an empty value; a line without "=" matches no name.
//
// Writing: every line ends with CR LF; no value holds CR or LF (set refuses it); the file is
// replaced as a whole and never left half-written.
class SettingsFile {
public:
    SettingsFile() = default;

    // The lines of a settings text; `source` names it in error messages.
    [[nodiscard]] static SettingsFile fromText(std::string_view text, std::string source = {});

    // Reads the file at `path`, which must be a regular file (readWholeFile). Throws IoError when
    // it cannot be opened or read.
    [[nodiscard]] static SettingsFile read(const std::string& path);

    // Whether `path` names a file (not a folder) that exists. A pipe or a device counts, so that
    // read refuses it with a message instead of passing over it.
    [[nodiscard]] static bool exists(const std::string& path);

    [[nodiscard]] std::string value(std::string_view name) const;

    // The value as a 32-bit integer: decimal digits after optional leading blanks and an optional
    // sign, nothing else. Throws ConversionError for an empty, malformed or too large value; its
    // message quotes at most the first QuotedValueLimit characters of the value.
    [[nodiscard]] int intValue(std::string_view name) const;

    // Sets the value of `name`: replaces the line that has that name, or adds one at the end.
    // An empty value removes the line, or adds none. A value that holds CR or LF is refused, for
    // every name: written, it would end its line and make the rest a line of its own, which reads
    // as a setting that nobody set. The lines then stay as they were and the result is false.
    bool set(std::string_view name, std::string_view value);
    void setInt(std::string_view name, int value);

    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

    // Every line followed by CR LF.
    [[nodiscard]] std::string text() const;

    // Replaces the file at `path` with text() by writeFileAtomically, with its rules for links,
    // read-only files and folders. Throws IoError; the old file then stays as it was.
    void write(const std::string& path) const;

private:
    [[nodiscard]] std::size_t indexOfName(std::string_view name) const;

    std::vector<std::string> lines_;
    std::string source_;
};
