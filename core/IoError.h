#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// An input/output failure: a file that cannot be opened, created, read or written.
// The message is UTF-8 text for the user: what failed, the file, and the operating system's reason.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws an IoError such as: Cannot open file "/x/macros.txt": No such file or directory
[[noreturn]] void throwIoError(std::string_view action, const std::string& path, int errorNumber);
