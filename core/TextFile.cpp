#include "core/TextFile.h"

#include "core/IoError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kBufferSize = 64 * 1024;

// Why a file of this type is neither read nor replaced.
std::string notRegularReason(mode_t mode, std::string_view doneTo)
{
    const char* kind = "a special file";
    if (S_ISFIFO(mode))
        kind = "a named pipe (FIFO)";
    else if (S_ISCHR(mode))
        kind = "a character device";
    else if (S_ISBLK(mode))
        kind = "a block device";
    else if (S_ISSOCK(mode))
        kind = "a socket";
    std::string reason = "Not a regular file but ";
    reason += kind;
    reason += "; only regular files are ";
    reason += doneTo;
    return reason;
}

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }

    // Gives the descriptor up without closing it.
    [[nodiscard]] int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

    // Closes the descriptor now; the error of the close, or 0.
    int reset()
    {
        if (fd_ < 0)
            return 0;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Opens the regular file at `path` for reading or writing (`access`) and refuses anything else at
// once. The open itself does not wait (O_NONBLOCK), so a named pipe without a writer cannot hang
// it, and a device is never read (/dev/zero would fill the memory) nor written. The descriptor is
// made blocking again for the reads and writes. Errors name `shownPath`.
int openRegularFile(const std::string& path, int access, const std::string& shownPath)
{
    const bool reading = access == O_RDONLY;
    const std::string_view action = reading ? "Cannot open file" : "Cannot write file";
    const std::string_view doneTo = reading ? "read" : "written";
    Descriptor file(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!file.valid()) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO): say what it is rather than "No such device".
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            throwIoError(action, shownPath, notRegularReason(info.st_mode, doneTo));
        throwIoError(action, shownPath, error);
    }
    if (::fstat(file.get(), &info) != 0)
        throwIoError(action, shownPath, errno);
    if (S_ISDIR(info.st_mode))
        throwIoError(action, shownPath, EISDIR);
    if (!S_ISREG(info.st_mode))
        throwIoError(action, shownPath, notRegularReason(info.st_mode, doneTo));
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throwIoError(action, shownPath, errno);
    return file.release();
}

} // namespace

TextFileReader::TextFileReader(const std::string& path)
    : path_(path)
    , fd_(openRegularFile(path, O_RDONLY, path))
{
    buffer_.resize(kBufferSize);
}

TextFileReader::~TextFileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TextFileReader::fill()
{
    if (pos_ < len_)
        return true;
    if (ended_)
        return false;
    ssize_t count;
    do {
        count = ::read(fd_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        throwIoError("Cannot read file", path_, errno);
    pos_ = 0;
    len_ = static_cast<std::size_t>(count);
    // Nothing after the first Ctrl-Z is read: the file ends there for good. It is looked for once
    // in each block read, so that the lines need not look for it.
    if (const void* ctrlZ = std::memchr(buffer_.data(), kCtrlZ, len_)) {
        len_ = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.data());
        ended_ = true;
    }
    if (count == 0)
        ended_ = true;
    return len_ > 0;
}

bool TextFileReader::eof()
{
    // A block read ends before its first Ctrl-Z (fill).
    return !fill();
}

std::string TextFileReader::readLine()
{
    std::string line;
    readLine(line);
    return line;
}

void TextFileReader::readLine(std::string& line)
{
    line.clear();
    while (fill()) {
        const char* const begin = buffer_.data() + pos_;
        const std::size_t available = len_ - pos_;
        const void* const cr = std::memchr(begin, '\r', available);
        const std::size_t length = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - begin) : available;
        line.append(begin, length);
        pos_ += length;
        if (!cr)
            continue; // the line goes on in the next block
        ++pos_; // the CR
        if (fill() && buffer_[pos_] == '\n')
            ++pos_;
        return;
    }
}

std::string readWholeFile(const std::string& path)
{
    const Descriptor file(openRegularFile(path, O_RDONLY, path));
    std::string content;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throwIoError("Cannot read file", path, errno);
        if (count == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

namespace {

// The kernel's limit on symbolic links followed in one path.
constexpr int MaxLinksFollowed = 40;

// The file that a save of a path reaches.
struct SaveTarget {
    std::string path;    // no symbolic link at its end
    bool exists = false; // `info` is valid only when it exists
    struct stat info {};
};

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string readLink(const std::string& link, const std::string& shownPath)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0)
            throwIoError("Cannot write file", shownPath, errno);
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Follows symbolic links at the end of `path` one by one, as the kernel would on opening it, but
// also through a link whose file does not exist yet: the save then makes that file and the link
// stays. Folders along the way are left to the kernel.
SaveTarget findSaveTarget(const std::string& path)
{
    SaveTarget target;
    target.path = path;
    for (int followed = 0;; ++followed) {
        if (::lstat(target.path.c_str(), &target.info) != 0) {
            if (errno != ENOENT)
                throwIoError("Cannot write file", path, errno);
            return target;
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            return target;
        }
        if (followed == MaxLinksFollowed)
            throwIoError("Cannot write file", path, ELOOP);
        const std::string link = readLink(target.path, path);
        target.path = link.starts_with('/') ? link : folderOf(target.path) + link;
    }
}

// Refuses a target that is not a regular file, or that the user may not write.
void checkTargetIsWritable(const SaveTarget& target, const std::string& shownPath)
{
    if (!target.exists)
        return;
    const mode_t mode = target.info.st_mode;
    if (S_ISDIR(mode))
        throwIoError("Cannot write file", shownPath, EISDIR);
    if (!S_ISREG(mode))
        throwIoError("Cannot write file", shownPath, notRegularReason(mode, "written"));
    // The system lets root write any file; a file that nobody may write is still the user's
    // protection, so it is refused for everyone.
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throwIoError("Cannot write file", shownPath, EACCES);
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        throwIoError("Cannot write file", shownPath, errno);
}

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// 0 when all of `content` was written at the file's current position, else the error.
int writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Gives the new file its mode, writes the content and flushes it to the disk; 0 or the error.
int fillNewFile(int fd, std::string_view content, mode_t mode)
{
    // A file system that refuses the mode still gets the content.
    (void)::fchmod(fd, mode);
    if (const int error = writeAll(fd, content))
        return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Whether the folder refuses new files, so that a writable target can only be written in place.
bool folderRefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The start of the hidden name that a new file has in the target's folder until it replaces the
// target. It is short and fixed, not made from the target's name, so that it fits the file
// system's limit on a name (255 bytes) whatever the target's name is.
constexpr char TemporaryPrefix[] = ".HLVN-save.";

// Six random letters or digits that end a temporary name.
std::string randomSuffix()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix.push_back(Letters[pick(generator)]);
    return suffix;
}

// Gives the unnamed file `fd` the name `name`; 0 or the error (EEXIST when the name is taken).
int linkUnnamedFile(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error != ENOENT)
        return error;
    // Without /proc: a process that may read every folder can link the descriptor itself.
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

enum class Outcome { Done, FolderRefuses, Unsupported };

// The save through a file that has no name until it is complete: nothing is left behind when the
// process dies while writing. Unsupported where the file system cannot make such a file or give
// it a name; the caller then takes a named temporary file.
Outcome saveThroughUnnamedFile(const SaveTarget& target, const std::string& shownPath,
                               std::string_view content, mode_t mode)
{
    const std::string folder = folderOf(target.path);
    Descriptor file(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file.valid()) {
        const int error = errno;
        if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)
            return Outcome::Unsupported;
        if (folderRefusesNewFiles(error) && target.exists)
            return Outcome::FolderRefuses;
        throwIoError("Cannot write file", shownPath, error);
    }
    if (const int error = fillNewFile(file.get(), content, mode))
        throwIoError("Cannot write file", shownPath, error);

    // A new file takes its name in one step, and never replaces a file that appeared meanwhile.
    if (!target.exists) {
        const int error = linkUnnamedFile(file.get(), target.path);
        if (error == 0)
            return Outcome::Done;
        if (error != EEXIST)
            return Outcome::Unsupported;
    }
    // An existing file is replaced by renaming: the complete file gets a hidden name first.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = folder + TemporaryPrefix + randomSuffix();
        const int error = linkUnnamedFile(file.get(), temporary);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return Outcome::Unsupported;
        if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(temporary.c_str());
            throwIoError("Cannot write file", shownPath, renameError);
        }
        return Outcome::Done;
    }
    return Outcome::Unsupported;
}

// The save through a hidden temporary file, renamed over the target when complete.
Outcome saveThroughNamedFile(const SaveTarget& target, const std::string& shownPath,
                             std::string_view content, mode_t mode)
{
    std::string temporary = folderOf(target.path) + TemporaryPrefix + "XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        const int error = errno;
        if (folderRefusesNewFiles(error) && target.exists)
            return Outcome::FolderRefuses;
        throwIoError("Cannot write file", shownPath, error);
    }
    int error = fillNewFile(file.get(), content, mode);
    if (const int closeError = file.reset(); error == 0)
        error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throwIoError("Cannot write file", shownPath, error);
    }
    return Outcome::Done;
}

// The save of an existing, writable file in a folder that takes no new file: the file itself is
// overwritten. What can be checked before the first byte changes is checked first: the file size
// limit, and the disk space where the file system can reserve it.
void saveInPlace(const SaveTarget& target, const std::string& shownPath, std::string_view content)
{
    Descriptor file(openRegularFile(target.path, O_WRONLY, shownPath));
    const auto size = static_cast<off_t>(content.size());
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && content.size() > limit.rlim_cur)
        throwIoError("Cannot write file", shownPath, EFBIG);
    if (size > 0 && ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0
        && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        throwIoError("Cannot write file", shownPath, errno);

    // Overwriting before cutting keeps the reserved space, which cutting first would free.
    int error = writeAll(file.get(), content);
    if (error == 0 && ::ftruncate(file.get(), size) != 0)
        error = errno;
    if (error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    if (const int closeError = file.reset(); error == 0)
        error = closeError;
    if (error != 0)
        throwIoError("Cannot write file", shownPath, error);
}

} // namespace

void writeFileAtomically(const std::string& path, std::string_view content)
{
    const SaveTarget target = findSaveTarget(path);
    if (target.path.empty() || target.path.ends_with('/'))
        throwIoError("Cannot write file", path, target.path.empty() ? ENOENT : EISDIR);
    checkTargetIsWritable(target, path);
    const mode_t mode = target.exists ? (target.info.st_mode & 07777) : modeForNewFile();

    Outcome outcome = saveThroughUnnamedFile(target, path, content, mode);
    if (outcome == Outcome::Unsupported)
        outcome = saveThroughNamedFile(target, path, content, mode);
    if (outcome == Outcome::FolderRefuses)
        saveInPlace(target, path, content);
}
