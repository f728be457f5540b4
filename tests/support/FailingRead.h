#pragma once

// Reads of one file that fail part-way, as on a disk with a bad sector. The test program defines
// the C library's read() itself: at link time its definition comes before the library's, so the
// editor's code linked into the program calls it. Once armed with a file and a number of bytes,
// reads of that file give that many bytes in all and then fail with EIO; every other read goes to
// the system unchanged. Include it in one source file of a test program only.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <string>

#include <sys/syscall.h>
#include <unistd.h>

namespace failingread {

struct State {
    bool armed = false;
    std::string path; // the file as /proc/self/fd names it: its canonical path
    std::size_t goodBytes = 0;
    std::size_t delivered = 0;
};

inline State& state()
{
    static State state;
    return state;
}

inline bool isArmedFile(int fd)
{
    char target[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), target, sizeof target);
    return length > 0 && state().path == std::string(target, static_cast<std::size_t>(length));
}

} // namespace failingread

// Makes reads of the file at `path` fail after its first `goodBytes` bytes while it is in scope.
class FailingRead {
public:
    FailingRead(const std::string& path, std::size_t goodBytes)
    {
        failingread::state() = {true, std::filesystem::canonical(path).string(), goodBytes, 0};
    }
    ~FailingRead() { failingread::state().armed = false; }
    FailingRead(const FailingRead&) = delete;
    FailingRead& operator=(const FailingRead&) = delete;
};

extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    failingread::State& state = failingread::state();
    if (state.armed && failingread::isArmedFile(fd)) {
        if (state.delivered >= state.goodBytes) {
            errno = EIO;
            return -1;
        }
        count = std::min(count, state.goodBytes - state.delivered);
        const auto got = static_cast<ssize_t>(::syscall(SYS_read, fd, buffer, count));
        if (got > 0)
            state.delivered += static_cast<std::size_t>(got);
        return got;
    }
    return static_cast<ssize_t>(::syscall(SYS_read, fd, buffer, count));
}
