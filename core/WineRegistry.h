#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A registry value that is not of the type asked for. The message is UTF-8 text for the user.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A string value looked up in a registry key.
struct RegistryString {
    enum class Status { NoKey, NoValue, Found };

    Status status = Status::NoKey;
    // The value's text in UTF-8, ending at its first NUL; empty unless found.
    std::string value;
    // The value is an expandable string (str(2): or hex(2):), in which Windows programs expand
    // references to environment variables ("%NAME%"); its text is as stored, not expanded.
    bool expandable = false;

    friend bool operator==(const RegistryString&, const RegistryString&) = default;
};

// The machine's part of the Windows registry (HKEY_LOCAL_MACHINE) as Wine keeps it: the text file
// "system.reg" of a Wine prefix, read only.
//
// The file holds a section per key, "[Software\\Vendor\\Product] <time stamp>", and below it the
// key's values, one a line: "name"=data, or @=data for the key's default value. Lines starting
// with ";" or "#" are comments or Wine's own notes ("#arch=win64" marks a 64-bit prefix). Quoted
// texts use escapes: \\ \" \n \r \t \a \b \e \f \v, up to three octal digits, and \x with up to
// four hex digits for a UTF-16 code unit (characters beyond ASCII). A line ending in an unpaired
// "\" goes on in the next line, without that line's leading blanks. Key and value names are found
// without regard to letter case, as Windows finds them.
//
// String data is written "text" or str:"text" (a plain string), str(2):"text" (an expandable
// string, taken as stored), or as hex(1): / hex(2): followed by the UTF-16LE bytes. Other data (hex:, dword:,
// str(7): multi-strings, ...) is no string. A value line whose data cannot be read is left out,
// as Wine leaves it out when it loads the file.
class WineRegistry {
public:
    [[nodiscard]] static WineRegistry fromText(std::string_view text);

    // Reads the file at `path` as bytes; nullopt when it does not exist or cannot be read.
    [[nodiscard]] static std::optional<WineRegistry> read(const std::string& path);

    // The file comes from a 64-bit prefix ("#arch=win64").
    [[nodiscard]] bool is64Bit() const { return is64Bit_; }

    // The path under which a 32-bit program finds `keyPath`: in a 64-bit prefix, the keys below
    // "Software" are those below "Software\Wow6432Node". A leading "\" is dropped.
    [[nodiscard]] std::string pathFor32BitProgram(std::string_view keyPath) const;

    // The string value `valueName` of the key `keyPath` (below HKEY_LOCAL_MACHINE, separated by
    // "\"), as a 32-bit program reads it. A key exists when it has a section of its own or a key
    // below it has one. Throws RegistryError when the value is there but holds no string.
    [[nodiscard]] RegistryString readString(std::string_view keyPath, std::string_view valueName) const;

private:
    struct Value {
        std::string name; // UTF-8; empty for the default value "@"
        std::string data; // the text after "=", continuation lines joined
    };
    struct Key {
        std::vector<std::string> path; // the key's names from the root, UTF-8
        std::vector<Value> values;
    };

    std::vector<Key> keys_;
    bool is64Bit_ = false;
};
