// Start-up time and peak memory of the editor against the smallest Qt Widgets program with a main
// window, each started as a process of its own on the offscreen platform and closed as soon as
// its message loop runs. The two start alternately in pairs; the figures are the medians of the
// pairs' ratios of wall time and of peak resident memory.
//
//   bench_startup [pairs]

#include "bench/ChildRun.h"
#include "bench/PairedRuns.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Run {
    double microseconds = 0;
    long peakKilobytes = 0;
};

Run start(const char* program)
{
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const char* const argv[] = {program, nullptr};
    const long peak = runToEnd(argv, program);
    return {std::chrono::duration<double, std::micro>(Clock::now() - begin).count(), peak};
}

} // namespace

int main(int argc, char* argv[])
{
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 31;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The settings and templates that the editor writes go to a temporary folder, not the user's.
    char userFolders[] = "/tmp/hlvn-bench-startup-XXXXXX";
    if (!::mkdtemp(userFolders)) {
        std::perror("bench_startup: cannot make a temporary folder");
        return 1;
    }
    ::setenv("XDG_CONFIG_HOME", (std::string(userFolders) + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (std::string(userFolders) + "/data").c_str(), 1);
    std::vector<double> timeRatios;
    std::vector<double> memoryRatios;
    std::vector<double> editorTimes;
    std::vector<double> editorPeaks;
    std::vector<double> minimalPeaks;
    for (int i = -2; i < pairs; ++i) {
        Run editor;
        Run minimal;
        if (i % 2 == 0) {
            editor = start(HLVN_EDITOR_START);
            minimal = start(HLVN_MINIMAL_START);
        } else {
            minimal = start(HLVN_MINIMAL_START);
            editor = start(HLVN_EDITOR_START);
        }
        if (i < 0)
            continue; // the first pairs fill the file system's caches
        timeRatios.push_back(editor.microseconds / minimal.microseconds);
        memoryRatios.push_back(static_cast<double>(editor.peakKilobytes) / static_cast<double>(minimal.peakKilobytes));
        editorTimes.push_back(editor.microseconds / 1000);
        editorPeaks.push_back(static_cast<double>(editor.peakKilobytes));
        minimalPeaks.push_back(static_cast<double>(minimal.peakKilobytes));
    }
    std::printf("start-up / minimal Qt program                ratio %5.2f  pairs %d, editor %.1f ms\n",
                paired::median(timeRatios), pairs, paired::median(editorTimes));
    std::printf("peak memory / minimal Qt program             ratio %5.2f  editor %.0f KiB, minimal %.0f KiB\n",
                paired::median(memoryRatios), paired::median(editorPeaks), paired::median(minimalPeaks));
    std::filesystem::remove_all(userFolders);
    return 0;
}
