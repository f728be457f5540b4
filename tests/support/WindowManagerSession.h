#pragma once

// An X server of the test's own (Xvfb, on a display that no other server uses) with the openbox
// window manager on it, for the tests that read what a window manager makes of the windows: their
// frames, their places and the hints they give it. Both run as long as the session does; they end
// with it, or with the test process if that dies first. Xlib helpers read and ask what the tests
// need of the window manager.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Xlib's headers define macros (None, Bool, Status, ...) that clash with Qt's names: they come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

class WindowManagerSession {
public:
    // Starts Xvfb, then openbox on its display, and waits until openbox has taken the screen. On
    // failure `error` says why and nothing is left running.
    WindowManagerSession()
    {
        // In the temporary folder that the test runs with (TMPDIR), like every other test's files.
        std::error_code noTemporaryFolder;
        std::string folder = (std::filesystem::temp_directory_path(noTemporaryFolder) / "hlvn-wm-XXXXXX").string();
        if (noTemporaryFolder || ::mkdtemp(folder.data()) == nullptr) {
            error = QStringLiteral("cannot make a folder for openbox's files");
            return;
        }
        home_ = folder;
        if (!startServer() || !startWindowManager())
            stop();
    }

    ~WindowManagerSession() { stop(); }

    // Ends openbox and Xvfb, each given a time to end after SIGTERM and killed after that. False
    // when one of them had to be killed or did not end: `error` then says which.
    bool stop()
    {
        const bool managerEnded = end(manager_, "openbox");
        const bool serverEnded = end(server_, "Xvfb");
        if (!home_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(home_, ignored);
            home_.clear();
        }
        return managerEnded && serverEnded;
    }

    WindowManagerSession(const WindowManagerSession&) = delete;
    WindowManagerSession& operator=(const WindowManagerSession&) = delete;

    QString display; // ":N"
    QString error;

    // The _MOTIF_WM_HINTS that `window` gives the window manager: flags, functions, decorations
    // (empty when it gives none).
    static std::vector<unsigned long> motifHints(const QWidget* window)
    {
        Display* x = openDisplay();
        std::vector<unsigned long> hints;
        if (x == nullptr)
            return hints;
        const Atom atom = XInternAtom(x, "_MOTIF_WM_HINTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, static_cast<::Window>(window->winId()), atom, 0, 5, False, AnyPropertyType, &type,
                               &format, &count, &after, &data)
                == Success
            && data != nullptr && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            hints.assign(values, values + std::min<unsigned long>(count, 3));
        }
        if (data != nullptr)
            XFree(data);
        XCloseDisplay(x);
        return hints;
    }

    // The frame of `window` as the X server has it, in screen coordinates: the window and the
    // margins that the window manager gives in _NET_FRAME_EXTENTS. A null rectangle until the
    // window manager has framed the window. openbox rewrites a window's extents for a moment when it
    // reads the window's hints again at a showing, so a frame counts once two reads 20 ms apart
    // agree; a frame that does not hold still within 200 ms is a null rectangle too.
    static QRect frame(const QWidget* window)
    {
        QRect last = frameNow(window);
        for (int read = 0; read < 10; ++read) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const QRect next = frameNow(window);
            if (next == last)
                return next;
            last = next;
        }
        return {};
    }

    // Asks the window manager to close `window`, as Alt+F4 or a close box does.
    static void requestClose(const QWidget* window)
    {
        Display* x = openDisplay();
        if (x == nullptr)
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<::Window>(window->winId());
        event.xclient.message_type = XInternAtom(x, "_NET_CLOSE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // from a pager or the user's own action
        XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XCloseDisplay(x);
    }

private:
    // The frame of `window` as the X server has it at this moment.
    static QRect frameNow(const QWidget* window)
    {
        Display* x = openDisplay();
        if (x == nullptr)
            return {};
        const auto id = static_cast<::Window>(window->winId());
        XWindowAttributes attributes{};
        int left = 0;
        int top = 0;
        ::Window child = 0;
        QRect frame;
        if (XGetWindowAttributes(x, id, &attributes) != 0
            && XTranslateCoordinates(x, id, DefaultRootWindow(x), 0, 0, &left, &top, &child) != 0) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(x, id, XInternAtom(x, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                                   &type, &format, &count, &after, &data)
                    == Success
                && data != nullptr && format == 32 && count == 4) {
                // left, right, top, bottom
                const auto* extents = reinterpret_cast<const unsigned long*>(data);
                frame = QRect(left, top, attributes.width, attributes.height)
                            .adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
            }
            if (data != nullptr)
                XFree(data);
        }
        XCloseDisplay(x);
        return frame;
    }

    static Display* openDisplay() { return XOpenDisplay(nullptr); }

    // A child process that ends with the test process; its output goes nowhere.
    static pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                       int keepFd = -1)
    {
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        const int nowhere = ::open("/dev/null", O_RDWR);
        ::dup2(nowhere, STDIN_FILENO);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        if (keepFd >= 0)
            ::fcntl(keepFd, F_SETFD, 0);
        for (const std::string& setting : environment)
            ::putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }

    bool startServer()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            error = QStringLiteral("cannot make a pipe for Xvfb");
            return false;
        }
        server_ = spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp"},
                        {}, ends[1]);
        ::close(ends[1]);
        const std::string number = readDisplayNumber(ends[0]);
        ::close(ends[0]);
        if (server_ <= 0 || number.empty()) {
            if (error.isEmpty())
                error = QStringLiteral("Xvfb did not start (is the package xvfb installed? scripts/setup.sh installs it)");
            return false;
        }
        display = QStringLiteral(":") + QString::fromStdString(number);
        ::setenv("DISPLAY", display.toLocal8Bit().constData(), 1);
        return true;
    }

    // The display number that Xvfb writes on `fd` when it is ready for clients; empty when it ends
    // without one, or has written none within its time (`error` then says so).
    std::string readDisplayNumber(int fd)
    {
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + kServerStartLimit;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            const int ready = left.count() > 0 ? ::poll(&readable, 1, static_cast<int>(left.count())) : 0;
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                return {};
            }
            if (ready == 0) {
                error = QStringLiteral("Xvfb did not write its display number within %1 s")
                            .arg(std::chrono::duration_cast<std::chrono::seconds>(kServerStartLimit).count());
                return {};
            }
            char c = 0;
            const ssize_t got = ::read(fd, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got != 1)
                return {};
            if (c == '\n')
                return number;
            number += c;
        }
    }

    bool startWindowManager()
    {
        const std::string folders = "XDG_CONFIG_HOME=" + home_ + "/config";
        manager_ = spawn({"openbox", "--sm-disable"},
                         {"HOME=" + home_, folders, "XDG_CACHE_HOME=" + home_ + "/cache",
                          "XDG_DATA_HOME=" + home_ + "/data"});
        Display* x = openDisplay();
        if (x == nullptr) {
            error = QStringLiteral("cannot open the display %1").arg(display);
            return false;
        }
        const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
        bool running = false;
        const auto deadline = std::chrono::steady_clock::now() + kManagerStartLimit;
        while (!running && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (manager_ <= 0 || ::waitpid(manager_, &status, WNOHANG) == manager_) {
                manager_ = 0;
                break;
            }
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            running = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format,
                                         &count, &after, &data)
                    == Success
                && count == 1;
            if (data != nullptr)
                XFree(data);
            if (!running)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        XCloseDisplay(x);
        if (!running)
            error = QStringLiteral("openbox did not take the screen within %1 s (is the package openbox installed? "
                                   "scripts/setup.sh installs it)")
                        .arg(std::chrono::duration_cast<std::chrono::seconds>(kManagerStartLimit).count());
        return running;
    }

    // Whether `process` has ended within `limit`; it is then reaped.
    static bool endsWithin(pid_t process, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            const pid_t ended = ::waitpid(process, &status, WNOHANG);
            if (ended == process || (ended < 0 && errno != EINTR))
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Ends `process` (`name` says which) with SIGTERM, or with SIGKILL when it has not ended within
    // its time; false, with `error` saying so, when it had to be killed or did not end at all. An
    // error from before (the start's) is kept.
    bool end(pid_t& process, const char* name)
    {
        if (process <= 0)
            return true;
        ::kill(process, SIGTERM);
        const bool ended = endsWithin(process, kEndLimit);
        if (!ended) {
            ::kill(process, SIGKILL);
            const bool killed = endsWithin(process, kEndLimit);
            if (error.isEmpty()) {
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kEndLimit).count();
                error = killed ? QStringLiteral("%1 did not end within %2 s of SIGTERM; it was killed")
                                     .arg(QLatin1String(name))
                                     .arg(seconds)
                               : QStringLiteral("%1 did not end within %2 s of SIGTERM nor within %2 s of SIGKILL")
                                     .arg(QLatin1String(name))
                                     .arg(seconds);
            }
        }
        process = 0;
        return ended;
    }

    // How long Xvfb may take to be ready, openbox to take the screen, and each to end.
    static constexpr std::chrono::milliseconds kServerStartLimit{20000};
    static constexpr std::chrono::milliseconds kManagerStartLimit{10000};
    static constexpr std::chrono::milliseconds kEndLimit{5000};

    pid_t server_ = 0;
    pid_t manager_ = 0;
    std::string home_;
};

// A test main like QTEST_MAIN's, on the xcb platform with a window manager of the test's own.
#define HLVN_TEST_MAIN_WITH_WINDOW_MANAGER(TestObject)                                                   \
    int main(int argc, char* argv[])                                                                     \
    {                                                                                                    \
        WindowManagerSession session;                                                                    \
        if (!session.error.isEmpty()) {                                                                  \
            qCritical("%s", qPrintable(session.error));                                                  \
            return 1;                                                                                    \
        }                                                                                                \
        qputenv("QT_QPA_PLATFORM", "xcb");                                                               \
        int result = 0;                                                                                  \
        {                                                                                                \
            QApplication application(argc, argv);                                                       \
            TestObject test;                                                                             \
            result = QTest::qExec(&test, argc, argv);                                                    \
        }                                                                                                \
        if (!session.stop()) {                                                                           \
            qCritical("%s", qPrintable(session.error));                                                  \
            return result != 0 ? result : 1;                                                             \
        }                                                                                                \
        return result;                                                                                   \
    }
