#include "core/TextFile.h"

#include "core/IoError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kCtrlZ = 0x1A;
constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

TextFileReader::TextFileReader(const std::string& path)
    : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throwIoError("Cannot open file", path_, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd_);
        fd_ = -1;
        throwIoError("Cannot open file", path_, error);
    }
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
    if (count == 0)
        ended_ = true;
    return count > 0;
}

bool TextFileReader::eof()
{
    return !fill() || buffer_[pos_] == kCtrlZ;
}

std::string TextFileReader::readLine()
{
    std::string line;
    while (fill()) {
        const char* const begin = buffer_.data() + pos_;
        const char* const end = buffer_.data() + len_;
        const char* stop = begin;
        while (stop != end && *stop != '\r' && *stop != kCtrlZ)
            ++stop;
        line.append(begin, stop);
        pos_ += static_cast<std::size_t>(stop - begin);
        if (stop == end)
            continue;
        if (*stop == kCtrlZ) {
            // Nothing after the first Ctrl-Z is read: the file ends here for good.
            ended_ = true;
            len_ = pos_;
            return line;
        }
        ++pos_; // the CR
        if (fill() && buffer_[pos_] == '\n')
            ++pos_;
        return line;
    }
    return line;
}

namespace {

// Follows a symbolic link at the target, so that the file it points to is replaced, not the link.
std::string resolveTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

mode_t modeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void writeFileAtomically(const std::string& path, std::string_view content)
{
    const std::string target = resolveTarget(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throwIoError("Cannot write file", path, EISDIR);

    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throwIoError("Cannot write file", path, errno);

    const mode_t mode = exists ? (existing.st_mode & 07777) : modeForNewFile();
    // Keep the old file's permissions; a file system that refuses them still gets the content.
    if (::fchmod(fd, mode) != 0) {
    }
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        throwIoError("Cannot write file", path, error);
    }
}
