// The case-insensitive look-up of a deep path through resolvePathIgnoringCase, 1,000 and 10,000
// folders deep: the two depths alternate in pairs, and the median of the pairs' ratios
// (10,000 / 1,000) shows whether the time grows with the path's length alone (10) or faster. The
// folders are named "ab" (about 30 KB of path at 10,000 folders), asked three ways:
// - as spelled: each part exists as written;
// - in another letter case, "AB": each part is found by listing its folder, the slowest way to a
//   match;
// - below a missing folder: nothing there exists, and the rest is taken as written.
// Each measure also gives the time at 10,000 folders, whose goal is under 0.1 s. Last, Detect
// (detectClientFolder) on a client's entry of 10,000 folders in a Wine prefix whose drive holds
// them, once, whose goal is under 1 s.
//
//   bench_deeppath [pairs]
//
// The folders go to a new folder in the system's temporary folder, which is removed at the end.

#include "bench/PairedRuns.h"
#include "core/ClientDetection.h"
#include "core/NameCase.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int SmallDepth = 1000;
constexpr int LargeDepth = 10000;

// The bench's temporary folder, removed also when a check fails.
std::string benchFolder;

void removeBenchFolder();

void fail(const char* what)
{
    std::fprintf(stderr, "bench_deeppath: %s\n", what);
    removeBenchFolder();
    std::exit(1);
}

// `depth` folders "ab", each in the one before, below `folder`. Made one step at a time from the
// folder above, as a path of that length is more than the system takes at once.
void makeDeepFolders(const std::string& folder, int depth)
{
    int parent = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < depth && parent >= 0; ++i) {
        if (::mkdirat(parent, "ab", 0755) != 0)
            fail("cannot make the deep folders");
        const int child = ::openat(parent, "ab", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(parent);
        parent = child;
    }
    if (parent < 0)
        fail("cannot make the deep folders");
    ::close(parent);
}

// Removes the folders "ab", each in the one before, below `folder`, from the deepest up: a path
// to the deepest is more than the system takes at once.
void removeDeepFolders(const std::string& folder)
{
    int current = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int depth = 0;
    while (current >= 0) {
        const int child = ::openat(current, "ab", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (child < 0)
            break;
        ::close(current);
        current = child;
        ++depth;
    }
    for (; depth > 0 && current >= 0; --depth) {
        const int parent = ::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        current = parent;
        if (current >= 0)
            ::unlinkat(current, "ab", AT_REMOVEDIR);
    }
    if (current >= 0)
        ::close(current);
}

void removeBenchFolder()
{
    if (benchFolder.empty())
        return;
    removeDeepFolders(benchFolder + "/prefix/drive_c");
    std::error_code error;
    std::filesystem::remove_all(benchFolder, error);
    benchFolder.clear();
}

std::string repeated(const std::string& part, int count)
{
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

void print(const char* measure, const PairedResult& result, int pairs)
{
    constexpr double RatioGoal = 12;
    constexpr double LargeGoalSeconds = 0.1;
    const double largeSeconds = result.medianEditorMicroseconds / 1e6;
    std::printf("%-44s ratio %5.2f (goal <= %.2f%s)  pairs %d, ratios %.2f..%.2f, 10,000 deep %.4f s (goal < %.1f s%s), "
                "1,000 deep %.4f s\n",
                measure, result.medianRatio, RatioGoal, result.medianRatio <= RatioGoal ? "" : ", MISSED", pairs,
                result.minRatio, result.maxRatio, largeSeconds, LargeGoalSeconds,
                largeSeconds < LargeGoalSeconds ? "" : ", MISSED", result.medianFloorMicroseconds / 1e6);
    std::fflush(stdout);
}

// Times the look-up of `asked` below `base` at both depths, after checking that it gives `found`.
void measure(const char* name, const std::string& base, const std::string& asked, const std::string& found, int pairs)
{
    const std::string small = base + repeated(asked, SmallDepth);
    const std::string large = base + repeated(asked, LargeDepth);
    if (resolvePathIgnoringCase(large) != base + repeated(found, LargeDepth)
        || resolvePathIgnoringCase(small) != base + repeated(found, SmallDepth))
        fail("the deep path resolved wrongly");
    const PairedResult result = runPairs(
        pairs, 1, [&] { (void)resolvePathIgnoringCase(large); }, [&] { (void)resolvePathIgnoringCase(small); });
    print(name, result, pairs);
}

} // namespace

int main(int argc, char* argv[])
{
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 9;
    std::string pattern = (std::filesystem::temp_directory_path() / "hlvn-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        fail("cannot make a temporary folder");
    benchFolder = pattern;
    const std::string& folder = benchFolder;

    // A Wine prefix whose drive C holds the deep folders, and whose client entry names a program
    // at their bottom, written in upper case.
    const std::string prefix = folder + "/prefix";
    const std::string drive = prefix + "/drive_c";
    std::filesystem::create_directories(drive);
    std::filesystem::create_directories(prefix + "/dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", prefix + "/dosdevices/c:");
    makeDeepFolders(drive, LargeDepth);

    measure("deep path, as spelled, 10,000 / 1,000", drive + "/", "ab/", "ab/", pairs);
    measure("deep path, other letter case, 10,000 / 1,000", drive + "/", "AB/", "ab/", pairs);
    measure("deep path, below a missing folder, 10,000 / 1,000", drive + "/Missing/", "AB/", "AB/", pairs);

    const std::string entry = "C:\\" + repeated("AB\\", LargeDepth) + "client.exe";
    std::ofstream(prefix + "/system.reg", std::ios::binary)
        << "WINE REGISTRY Version 2\n#arch=win32\n\n[Software\\\\Origin Worlds Online\\\\Ultima Online\\\\1.0] 1700000000\n"
           "\"StartExePath\"=\""
        << "C:\\\\" << repeated("AB\\\\", LargeDepth) << "client.exe\"\n";
    const auto start = std::chrono::steady_clock::now();
    const std::string detected = detectClientFolder(prefix);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (detected != drive + "/" + repeated("ab/", LargeDepth))
        fail("Detect found another folder");
    std::printf("%-44s %.4f s (goal < 1 s%s), an entry of %zu bytes\n", "Detect, entry 10,000 folders deep", seconds,
                seconds < 1 ? "" : ", MISSED", entry.size());
    std::fflush(stdout);

    removeBenchFolder();
    return 0;
}
