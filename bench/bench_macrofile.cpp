// Times loading and saving a full macro table (400 macros of 10 commands) and building its list
// rows, against reading and writing the same bytes with plain buffered I/O in the same run.

#include "core/MacroTable.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double microsecondsPerRun(int runs, F&& work)
{
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}

} // namespace

int main()
{
    const auto folder = std::filesystem::temp_directory_path() / "hlvn-bench";
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "source.txt").string();
    const std::string target = (folder / "target.txt").string();

    {
        auto table = std::make_unique<MacroTable>();
        for (int i = 1; i <= MaxMacros; ++i) {
            MacroRecord& record = (*table)[i];
            record.key = "F" + std::to_string(i);
            record.ctrl = i % 2;
            for (int k = 0; k < CommandsPerMacro; ++k)
                record.commands[static_cast<std::size_t>(k)] = "Say macro " + std::to_string(i) + " line " + std::to_string(k);
        }
        table->macroCount = MaxMacros;
        table->saveMacroFile(source);
    }
    const auto bytes = std::filesystem::file_size(source);

    const int runs = 300;
    auto table = std::make_unique<MacroTable>();
    std::size_t rows = 0;
    const double load = microsecondsPerRun(runs, [&] {
        table->clearMacros();
        (void)table->loadMacroFile(source);
    });
    const double list = microsecondsPerRun(runs, [&] { rows += table->listRows().size(); });
    const double save = microsecondsPerRun(runs, [&] { table->saveMacroFile(target); });

    // The baseline reads the bytes line by line with a buffered stream and writes them back in one
    // go through a temporary file and a rename, the same file system work a safe save does.
    std::size_t lines = 0;
    const double plainRead = microsecondsPerRun(runs, [&] {
        std::ifstream in(source, std::ios::binary);
        std::string line;
        while (std::getline(in, line, '\r'))
            ++lines;
    });
    std::string content;
    {
        std::ifstream in(source, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    const double plainWrite = microsecondsPerRun(runs, [&] {
        const std::string temporary = target + ".plain";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << content;
        }
        std::filesystem::rename(temporary, target);
    });

    std::printf("full table: %d macros x %d commands, %ju bytes, %d runs each\n", MaxMacros, CommandsPerMacro,
                static_cast<std::uintmax_t>(bytes), runs);
    std::printf("load             %9.1f us\n", load);
    std::printf("list rows        %9.1f us\n", list);
    std::printf("save (atomic)    %9.1f us\n", save);
    std::printf("plain read       %9.1f us\n", plainRead);
    std::printf("plain write      %9.1f us  (temporary file and rename, no fsync)\n", plainWrite);
    std::printf("load+save / plain read+write: %.2f\n", (load + save) / (plainRead + plainWrite));
    std::printf("(checks: %zu rows, %zu lines)\n", rows / runs, lines / runs);
    std::filesystem::remove_all(folder);
    return 0;
}
