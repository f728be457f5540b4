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
    // The same line as readLine(), read into `line` in place of its old text: a caller that reads
    // many lines into the same strings reuses their storage.
    void readLine(std::string& line);
    // True when nothing is left to read: the file's end or its first Ctrl-Z is next.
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

// The whole content of the file at `path`, byte for byte. It is opened as TextFileReader opens
// a file: only a regular file is read. Throws IoError.
[[nodiscard]] std::string readWholeFile(const std::string& path);

// Replaces the file at `path` with `content` so that it is never left half-written: the bytes go
// to a new file in the same folder, which takes the target's place only once it is complete and
// flushed. On Linux that file has no name until then (O_TMPFILE), so a save that is killed leaves
// nothing behind; where the file system cannot make such a file, a hidden temporary file is used
// instead. Either way the new file's name before the rename is short and hidden, whatever the
// length of the target's name. The new file gets the old one's permission bits.
//
// What the save respects:
// - A symbolic link stays a link: the file at the end of its chain of links is written, and made
//   when it does not exist yet. A chain that loops fails with the system's error.
// - A file that the user may not write is refused with "Permission denied" and stays as it is.
//   That is the system's write access for the user; and for a user whom the system lets write
//   everything (root), a file whose mode has no write bit for anyone.
// - A file that is writable in a folder where no new file can be made (EACCES, EPERM or EROFS)
//   is written in place: overwritten from the start, cut to the new length and flushed. Where the
//   file system can reserve the space first, a disk too full for the new content fails before the
//   file changes; any later failure leaves what had been written.
// - Only a regular file is replaced: a folder, device, pipe or socket in the target's place fails.
//
// On failure an IoError names the file and the reason, and the old file is untouched (but for the
// in-place write above).
void writeFileAtomically(const std::string& path, std::string_view content);
