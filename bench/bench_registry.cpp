// Reading a Wine prefix's registry file through WineRegistry::read, at 1 MB and at 10 MB: the two
// sizes alternate in pairs, and the median of the pairs' ratios (10 MB / 1 MB) shows whether the
// time grows with the file's size alone (10) or faster. Two kinds of file:
// - ordinary keys: sections of keys with string, number, expandable and binary values, as Wine
//   writes them, a long binary value going on over a second line;
// - continued lines: one string value whose text goes on over lines of "\\\" (an escaped
//   backslash and the "\" that continues the line), the case where joining lines can grow with
//   the square of the file.
// Each measure also gives the time of the 10 MB file; ordinary keys must be read in under a
// second.
//
//   bench_registry [pairs]
//
// The files go to a new folder in the system's temporary folder, which is removed at the end.

#include "bench/PairedRuns.h"
#include "core/ClientDetection.h"
#include "core/WineRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr std::size_t OneMegabyte = 1 << 20;
const std::string ClientProgram = "C:\\Program Files\\Ultima Online\\client.exe";

std::string fileHead()
{
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
           "[Software\\\\Origin Worlds Online\\\\Ultima Online\\\\1.0] 1700000000\n"
           "\"StartExePath\"=\"C:\\\\Program Files\\\\Ultima Online\\\\client.exe\"\n\n";
}

// Keys of a few values each, up to `size` bytes.
std::string ordinaryKeys(std::size_t size)
{
    std::string text = fileHead();
    for (int key = 0; text.size() < size; ++key) {
        const std::string number = std::to_string(key);
        text += "[Software\\\\Vendor " + number + "\\\\Product\\\\Settings] 1700000000\n#time=1da1b2c3d4e5f60\n";
        text += "@=\"the default value of key " + number + "\"\n";
        text += "\"InstallPath\"=\"C:\\\\Program Files\\\\Vendor " + number + "\\\\Product\\\\\"\n";
        char version[32];
        std::snprintf(version, sizeof version, "\"Version\"=dword:%08x\n", static_cast<unsigned>(key));
        text += version;
        text += "\"DataPath\"=str(2):\"%ProgramFiles%\\\\Vendor " + number + "\\\\Data\\\\caf\\xe9\"\n";
        text += "\"Layout\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,18,\\\n"
                "  19,1a,1b,1c,1d,1e,1f,20\n\n";
    }
    return text;
}

// A value "x", then backslashes, then "y", over lines of "\\\" up to `size` bytes; its text holds
// `backslashes` backslashes.
std::string continuedLines(std::size_t size, std::size_t& backslashes)
{
    std::string text = fileHead() + "[Software\\\\Test] 1700000000\n\"Long\"=\"x\\\n";
    backslashes = 0;
    while (text.size() < size) {
        text += "\\\\\\\n";
        backslashes += 1;
    }
    text += "y\"\n";
    return text;
}

void write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "bench_registry: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

WineRegistry read(const std::string& path)
{
    std::optional<WineRegistry> registry = WineRegistry::read(path);
    if (!registry) {
        std::fprintf(stderr, "bench_registry: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return std::move(*registry);
}

// The reader must give the values that the file holds.
void check(bool good, const char* what)
{
    if (!good) {
        std::fprintf(stderr, "bench_registry: %s read wrongly\n", what);
        std::exit(1);
    }
}

void print(const char* measure, const PairedResult& result, int pairs, double largeGoalSeconds)
{
    constexpr double RatioGoal = 12;
    const double largeSeconds = result.medianEditorMicroseconds / 1e6;
    char timeVerdict[48] = "";
    if (largeGoalSeconds > 0)
        std::snprintf(timeVerdict, sizeof timeVerdict, " (goal < %.0f s%s)", largeGoalSeconds,
                      largeSeconds < largeGoalSeconds ? "" : ", MISSED");
    std::printf("%-44s ratio %5.2f (goal <= %.2f%s)  pairs %d, ratios %.2f..%.2f, 10 MB %.3f s%s, 1 MB %.3f s\n",
                measure, result.medianRatio, RatioGoal, result.medianRatio <= RatioGoal ? "" : ", MISSED", pairs,
                result.minRatio, result.maxRatio, largeSeconds, timeVerdict, result.medianFloorMicroseconds / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 9;
    std::string pattern = (std::filesystem::temp_directory_path() / "hlvn-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench_registry: cannot make a temporary folder\n");
        return 1;
    }
    const std::string folder = pattern;

    const std::string ordinarySmall = folder + "/ordinary-1.reg";
    const std::string ordinaryLarge = folder + "/ordinary-10.reg";
    write(ordinarySmall, ordinaryKeys(OneMegabyte));
    write(ordinaryLarge, ordinaryKeys(10 * OneMegabyte));
    const RegistryString program{RegistryString::Status::Found, ClientProgram};
    check(read(ordinaryLarge).readString(ClientRegistryKey, ClientProgramValue) == program, "the client's value");
    check(read(ordinaryLarge).readString("Software\\Vendor 1000\\Product\\Settings", "DataPath").value
              == "%ProgramFiles%\\Vendor 1000\\Data\\caf\xc3\xa9",
          "an expandable value");
    PairedResult result = runPairs(
        pairs, 1, [&] { (void)read(ordinaryLarge); }, [&] { (void)read(ordinarySmall); });
    print("registry, ordinary keys, 10 MB / 1 MB", result, pairs, 1);

    const std::string continuedSmall = folder + "/continued-1.reg";
    const std::string continuedLarge = folder + "/continued-10.reg";
    std::size_t backslashes = 0;
    write(continuedSmall, continuedLines(OneMegabyte, backslashes));
    write(continuedLarge, continuedLines(10 * OneMegabyte, backslashes));
    check(read(continuedLarge).readString("Software\\Test", "Long").value == "x" + std::string(backslashes, '\\') + "y",
          "the continued value");
    result = runPairs(
        pairs, 1, [&] { (void)read(continuedLarge); }, [&] { (void)read(continuedSmall); });
    print("registry, continued lines, 10 MB / 1 MB", result, pairs, 0);

    std::filesystem::remove_all(folder);
    return 0;
}
