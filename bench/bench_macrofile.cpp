// Load and save of a full macro table (400 macros of 10 commands) against its floor, what the two
// must do at the least: read the file's bytes, split them into lines at CR (LF after CR skipped),
// keep each line in a string of a table of lines (strings kept from run to run), join the lines
// again with CR LF, and write the bytes to a temporary file that is flushed to the disk (fsync) and
// renamed over the target, the file system work that the atomic save does. A second line shows
// the bytes alone against it (read, write, fsync, rename: no lines), for reference.
//
//   bench_macrofile [folder] [pairs]
//
// The files go to a new folder below `folder` (the system's temporary folder when none is given),
// which is removed at the end. A folder on tmpfs shows the processor's share; one on a disk adds
// the disk's flush to both sides.

#include "bench/FullTable.h"
#include "bench/PairedRuns.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const std::string& path)
{
    std::fprintf(stderr, "bench_macrofile: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::exit(1);
}

// The floor's read: the whole file into a buffer made once.
std::size_t plainRead(const std::string& path, std::vector<char>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open", path);
    std::size_t size = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (count < 0)
            fail("cannot read", path);
        if (count == 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    ::close(fd);
    return size;
}

// The floor's write: a new file beside the target, written, flushed, closed and renamed over it.
void plainWrite(const std::string& path, const std::string& temporary, const char* bytes, std::size_t size)
{
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail("cannot create", temporary);
    if (::write(fd, bytes, size) != static_cast<ssize_t>(size) || ::fsync(fd) != 0 || ::close(fd) != 0)
        fail("cannot write", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        fail("cannot rename", temporary);
}

std::string fileBytes(const std::string& path)
{
    std::vector<char> buffer(1 << 20);
    return std::string(buffer.data(), plainRead(path, buffer));
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
    const int pairs = argc > 2 ? std::atoi(argv[2]) : 401;
    std::string pattern = base + "/hlvn-bench-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        fail("cannot make a folder in", base);
    const std::string folder = pattern;
    const std::string source = folder + "/source.txt";
    const std::string editorTarget = folder + "/macros.txt";
    const std::string floorTarget = folder + "/floor.txt";

    {
        auto table = std::make_unique<MacroTable>();
        fillFullTable(*table);
        table->saveMacroFile(source);
    }
    const std::string sourceBytes = fileBytes(source);

    auto table = std::make_unique<MacroTable>();
    auto editor = [&] {
        table->clearMacros();
        (void)table->loadMacroFile(source);
        table->saveMacroFile(editorTarget);
    };
    std::vector<char> buffer(sourceBytes.size() + 4096);
    std::vector<std::string> lines(MaxMacros * (CommandsPerMacro + 2));
    std::string joined;
    const std::string floorTemporary = folder + "/.floor.txt.tmp";
    auto floor = [&] {
        std::size_t size = plainRead(source, buffer);
        const char* next = buffer.data();
        if (const void* ctrlZ = std::memchr(next, 0x1A, size))
            size = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - next);
        const char* const end = next + size;
        std::size_t count = 0;
        while (next != end && count < lines.size()) {
            const void* found = std::memchr(next, '\r', static_cast<std::size_t>(end - next));
            const char* const stop = found ? static_cast<const char*>(found) : end;
            lines[count++].assign(next, stop);
            next = stop == end ? end : stop + 1;
            if (next != end && *next == '\n')
                ++next;
        }
        joined.clear();
        for (std::size_t i = 0; i < count; ++i) {
            joined += lines[i];
            joined += "\r\n";
        }
        plainWrite(floorTarget, floorTemporary, joined.data(), joined.size());
    };
    auto bytesOnly = [&] {
        const std::size_t size = plainRead(source, buffer);
        plainWrite(floorTarget, floorTemporary, buffer.data(), size);
    };

    const PairedResult result = runPairs(pairs, 20, editor, floor);
    // Both sides must have written the same bytes, and the table must hold what the file holds.
    if (fileBytes(editorTarget) != sourceBytes || fileBytes(floorTarget) != sourceBytes || table->macroCount != MaxMacros) {
        std::fprintf(stderr, "bench_macrofile: the saved files differ from the source\n");
        return 1;
    }
    const PairedResult bytesResult = runPairs(pairs, 20, editor, bytesOnly);

    std::printf("file: %ju bytes in %s\n", static_cast<std::uintmax_t>(sourceBytes.size()), base.c_str());
    printPaired("load + save / lines read, joined, written", result, 1.3, pairs);
    printPaired("  for reference: / bytes read and written", bytesResult, 0, pairs);
    std::filesystem::remove_all(folder);
    return 0;
}
