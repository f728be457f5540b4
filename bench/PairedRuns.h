#pragma once

// Times one of the editor's operations against its floor, the bare operations it is made of, in
// the same process: the two run alternately in pairs, the order switching from pair to pair, and
// each pair gives the ratio of the editor's time to the floor's. On a shared machine the load of
// others changes both times of a pair alike, so the median of those ratios is the figure to
// compare; the times themselves are shown only as a guide.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

struct PairedResult {
    double medianRatio = 0;
    double minRatio = 0;
    double maxRatio = 0;
    double medianEditorMicroseconds = 0;
    double medianFloorMicroseconds = 0;
};

namespace paired {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename F>
double microseconds(F& work)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

} // namespace paired

// Runs `warmUp` untimed pairs, then `pairs` timed ones.
template <typename Editor, typename Floor>
PairedResult runPairs(int pairs, int warmUp, Editor&& editor, Floor&& floor)
{
    for (int i = 0; i < warmUp; ++i) {
        editor();
        floor();
    }
    std::vector<double> ratios;
    std::vector<double> editorTimes;
    std::vector<double> floorTimes;
    for (int i = 0; i < pairs; ++i) {
        double editorTime = 0;
        double floorTime = 0;
        if (i % 2 == 0) {
            editorTime = paired::microseconds(editor);
            floorTime = paired::microseconds(floor);
        } else {
            floorTime = paired::microseconds(floor);
            editorTime = paired::microseconds(editor);
        }
        ratios.push_back(editorTime / floorTime);
        editorTimes.push_back(editorTime);
        floorTimes.push_back(floorTime);
    }
    PairedResult result;
    result.medianRatio = paired::median(ratios);
    result.minRatio = *std::min_element(ratios.begin(), ratios.end());
    result.maxRatio = *std::max_element(ratios.begin(), ratios.end());
    result.medianEditorMicroseconds = paired::median(editorTimes);
    result.medianFloorMicroseconds = paired::median(floorTimes);
    return result;
}

// One line: the measure, the median ratio and its goal (none when 0), the spread of the ratios,
// the times.
inline void printPaired(const char* measure, const PairedResult& result, double goal, int pairs)
{
    char verdict[32] = "no goal";
    if (goal > 0)
        std::snprintf(verdict, sizeof verdict, "goal <= %.2f%s", goal, result.medianRatio <= goal ? "" : ", MISSED");
    std::printf("%-44s ratio %5.2f (%s)  pairs %d, ratios %.2f..%.2f, editor %.1f us, floor %.1f us\n", measure,
                result.medianRatio, verdict, pairs, result.minRatio, result.maxRatio, result.medianEditorMicroseconds,
                result.medianFloorMicroseconds);
    std::fflush(stdout);
}
