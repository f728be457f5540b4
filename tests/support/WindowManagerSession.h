#pragma once

// An X server of the test's own (Xvfb, on a display that no other server uses) with the openbox
// window manager on it, for the tests that read what a window manager makes of the windows: their
// frames, their places and the hints they give it. Both run as long as the session does; they end
// with it, or with the test process if that dies first. Xlib helpers read and ask what the tests
// need of the window manager.

#include <QByteArray>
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

#include <csignal>
#include <fcntl.h>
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
        // Xvfb writes its display number when it is ready for clients; nothing when it fails.
        std::string number;
        char c = 0;
        while (::read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ends[0]);
        if (server_ <= 0 || number.empty()) {
            error = QStringLiteral("Xvfb did not start (is the package xvfb installed? scripts/setup.sh installs it)");
            return false;
        }
        display = QStringLiteral(":") + QString::fromStdString(number);
        ::setenv("DISPLAY", display.toLocal8Bit().constData(), 1);
        return true;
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
        for (int i = 0; i < 200 && !running; ++i) {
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
            error = QStringLiteral("openbox did not take the screen (is the package openbox installed? "
                                   "scripts/setup.sh installs it)");
        return running;
    }

    static void end(pid_t& process)
    {
        if (process <= 0)
            return;
        ::kill(process, SIGTERM);
        int status = 0;
        ::waitpid(process, &status, 0);
        process = 0;
    }

    void stop()
    {
        end(manager_);
        end(server_);
        if (!home_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(home_, ignored);
            home_.clear();
        }
    }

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
        return result;                                                                                   \
    }
