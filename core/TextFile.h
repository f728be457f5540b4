#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reads a file line by line with the client's text rules:
// - a line ends at CR, and one LF right after that CR is skipped with it;
// - an LF that does not follow a CR stays inside the line;
// - the first Ctrl-Z (0x1A) ends the file like its physical end;
// - a line has no length limit, and reading at the end gives an empty line.
// Bytes are returned as they are. Errors throw IoError.
class TextFileReader {
public:
    explicit TextFileReader(const std::string& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    std::string readLine();
    // True when nothing is left to read or the next byte is a Ctrl-Z.
    [[nodiscard]] bool eof();

private:
    bool fill();

    std::string path_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool ended_ = false;
};

// Appends one line and its CR LF to a text being built for writing.
inline void appendLine(std::string& text, std::string_view line)
{
    text.append(line);
    text.append("\r\n");
}

// Replaces the file at `path` with `content` so that it is never left half-written: the bytes go
// to a new file in the same folder, which is renamed over the target only once it is complete.
// On failure the old file is untouched and an IoError names what failed.
void writeFileAtomically(const std::string& path, std::string_view content);
