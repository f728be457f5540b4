#pragma once

// Runs a piece of a test in a forked child process, for the cases that the test process itself
// must not go through: running as an ordinary user while the tests run as root, a process that is
// killed in the middle of a save, a file system that cannot make unnamed files, a read that could
// hang or fill the memory. The child reports the message of the exception that its body threw.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildSettings {
    // Run as the user "nobody" (65534) when the tests run as root; as the tests' own user else.
    bool asOrdinaryUser = false;
    // A folder that the child must be able to enter (every folder above it open to others); the
    // test is skipped when it cannot, say because the temporary folder lies in a private home.
    std::string mustReach {};
    // Every open with O_TMPFILE fails with EOPNOTSUPP, as on a file system without unnamed files.
    bool withoutUnnamedFiles = false;
    // A file size limit: a write beyond it fails with EFBIG, or, with dieAtFileSizeLimit, kills
    // the process with SIGXFSZ in the middle of the write.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool dieAtFileSizeLimit = false;
    // The child is killed with SIGALRM after this time and may use this much memory.
    unsigned timeLimitSeconds = 10;
    rlim_t memoryLimit = rlim_t(2) << 30;
};

struct ChildOutcome {
    std::string skipReason; // the child could not be set up as asked: the test should skip
    bool exited = false;    // ended by returning from its body (else killed by `signal`)
    int signal = 0;
    bool threw = false;     // its body threw; `message` is the exception's
    std::string message;
};

namespace childprocess {

constexpr int SkipExitCode = 77;

inline bool userIsRoot()
{
    return ::geteuid() == 0;
}

// Makes every open and openat with O_TMPFILE fail with EOPNOTSUPP.
inline bool refuseUnnamedFiles()
{
#if defined(__x86_64__)
    constexpr __u32 arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr __u32 arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    constexpr __u32 tmpfileBit = O_TMPFILE & ~O_DIRECTORY;
    const auto argLow = [](int index) {
        return static_cast<__u32>(offsetof(seccomp_data, args) + sizeof(__u64) * static_cast<std::size_t>(index));
    };
    sock_filter program[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 0, 8),
        /* 2 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 3 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 2, 0),
#ifdef __NR_open
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 3, 0),
#else
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0xFFFFFFFF, 3, 0),
#endif
        /* 5 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 6 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argLow(2)), // openat's flags
        /* 7 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 3, 2),
        /* 8 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argLow(1)), // open's flags
        /* 9 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 1, 0),
        /* 10 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
    };
    sock_fprog filter {static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

inline void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count <= 0)
            return;
        done += static_cast<std::size_t>(count);
    }
}

[[noreturn]] inline void runChild(int out, const ChildSettings& settings, const std::function<void()>& body)
{
    ::alarm(settings.timeLimitSeconds);
    const rlimit memory {settings.memoryLimit, settings.memoryLimit};
    ::setrlimit(RLIMIT_AS, &memory);
    if (settings.asOrdinaryUser && userIsRoot()) {
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            writeAll(out, "cannot become the user nobody (65534)");
            ::_exit(SkipExitCode);
        }
    }
    if (!settings.mustReach.empty() && ::access(settings.mustReach.c_str(), X_OK) != 0) {
        writeAll(out, "the user of the child cannot enter " + settings.mustReach);
        ::_exit(SkipExitCode);
    }
    if (settings.withoutUnnamedFiles && !refuseUnnamedFiles()) {
        writeAll(out, "cannot install a seccomp filter against O_TMPFILE on this system");
        ::_exit(SkipExitCode);
    }
    if (settings.fileSizeLimit != RLIM_INFINITY) {
        std::signal(SIGXFSZ, settings.dieAtFileSizeLimit ? SIG_DFL : SIG_IGN);
        rlimit size {};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = settings.fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    try {
        body();
    } catch (const std::exception& error) {
        writeAll(out, error.what());
        ::_exit(1);
    }
    ::_exit(0);
}

} // namespace childprocess

// Runs `body` in a child process set up as `settings` asks, and tells how it ended.
inline ChildOutcome runInChild(const ChildSettings& settings, const std::function<void()>& body)
{
    ChildOutcome outcome;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        outcome.skipReason = "cannot make a pipe";
        return outcome;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.skipReason = "cannot fork";
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        childprocess::runChild(pipeEnds[1], settings, body);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == childprocess::SkipExitCode) {
        outcome.skipReason = text;
        return outcome;
    }
    outcome.exited = WIFEXITED(status);
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.threw = outcome.exited && WEXITSTATUS(status) == 1;
    outcome.message = text;
    return outcome;
}
