#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// An input/output failure: a file that cannot be opened, created, read or written.
// The message is UTF-8 text for the user: what failed, the file, and the operating system's reason.
// The file's name is shown as readableName gives it, so a name that is no valid UTF-8 stays legible.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws an IoError such as: Cannot open file "/x/macros.txt": No such file or directory
[[noreturn]] void throwIoError(std::string_view action, const std::string& path, int errorNumber);

// Throws an IoError with a reason of its own in place of the operating system's.
[[noreturn]] void throwIoError(std::string_view action, const std::string& path, std::string_view reason);
