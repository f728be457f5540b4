#pragma once

// Runs a program as a child process and waits for its end, for the benchmarks that measure a
// whole process (its time, its peak memory).

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `argv` (argv[0] the program, ended by a null pointer) with its standard error sent to
// /dev/null (Qt's notes about the offscreen platform would only hide the figures) and returns its
// peak resident memory in KiB. A child that does not exit with 0 ends the benchmark with a message
// that names `what`.
inline long runToEnd(const char* const argv[], const char* what)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stderr) == nullptr)
            std::_Exit(126);
        ::execv(argv[0], const_cast<char* const*>(argv));
        std::_Exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not run to its end\n", what);
        std::exit(1);
    }
    return usage.ru_maxrss;
}
