// The editor's windows with huge values from its files: a macro file with a command line of 30 MB,
// one whose LF line ends make a key line of 30 MB, a template with a line of 4 MB, and a settings
// file with window sizes far beyond the screen and a malformed number of 2 MB. Each case runs in a
// process of its own on the offscreen platform and prints the time of each step (the step and the
// events it leaves, its layout and painting, handled); the peak memory of each process is set
// against that of the idle editor, a process that only opens and closes the main window.
//
//   bench_hugevalues
//
// The files are made by this program before the cases start, so that making them adds nothing to
// a case's peak memory. Every step should take well under a second, and a case's peak memory should
// grow over the idle one's by less than ten times its largest file.

#include "bench/ChildRun.h"
#include "editor/MainWindow.h"
#include "platform/AppFolders.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Runs `step` and the events that it leaves, and prints the time they took.
template <typename Step>
void timed(const char* what, Step&& step)
{
    const auto begin = Clock::now();
    step();
    QApplication::processEvents();
    std::printf("  %-56s %9.1f ms\n", what, millisecondsSince(begin));
    std::fflush(stdout);
}

// ---- The files -------------------------------------------------------------------------------

struct Folders {
    std::string root;
    [[nodiscard]] std::string config() const { return root + "/config"; }
    [[nodiscard]] std::string data() const { return root + "/data"; }
    [[nodiscard]] std::string commandFile() const { return root + "/command.txt"; }
    [[nodiscard]] std::string keyFile() const { return root + "/keyline.txt"; }
    [[nodiscard]] std::string templatesFolder() const { return data() + "/HalvornWizard/Templates"; }
    [[nodiscard]] std::string settingsFile() const { return config() + "/HalvornWizard/HLVN.ini"; }
};

void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "bench_hugevalues: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A line of `size` bytes made of `piece` over and over.
std::string repeated(std::string_view piece, std::size_t size)
{
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    text.resize(size);
    return text;
}

void makeFiles(const Folders& folders)
{
    // A macro whose first command is 30 MB long, and a short one after it.
    writeFile(folders.commandFile(), "A 0 0 0\r\nSay " + repeated("0123456789abcdefghij ", 30 * kMegabyte)
                                         + "\r\nBow\r\n########\r\nB 1 0 0\r\nBow\r\n########\r\n");
    // LF line ends: the first key line runs on over 30 MB of what were meant to be lines.
    writeFile(folders.keyFile(), repeated("A\nSay\xe4hello\n#########\n", 30 * kMegabyte) + " 0 0 0\r\nBow\r\n########\r\n");
    writeFile(folders.templatesFolder() + "/long.mcr", "Say " + repeated("abcdefghij", 4 * kMegabyte) + "\r\nBow\r\n");
    writeFile(folders.templatesFolder() + "/short.mcr", "Bow\r\nSalute\r\n");
}

// Settings that show the templates window and an error box for a malformed "XPos", with the
// sizes and the malformed value given.
std::string settingsText(const std::string& badValue, const std::string& size)
{
    return "XPos=" + badValue + "\r\nYPos=40\r\nWidth=" + size + "\r\nHeight=" + size + "\r\nCol1=" + size
        + "\r\ntemplwidth=" + size + "\r\ntemplheight=" + size
        + "\r\ntemplleft=10\r\ntempltop=10\r\ntemplvis=TRUE\r\nMAcc=false\r\n";
}

// ---- The cases, each in a process of its own ------------------------------------------------------

// Shows the macro dialog for record `index` as the main window's Change Macro does, without its
// modal loop, and moves its first line down as the user would.
void openMacroDialog(MainWindow& window, int index)
{
    MacroDialog* dialog = window.macroDialog();
    timed("macro dialog opens", [&] {
        dialog->loadMacro(index);
        dialog->show();
    });
    QWidget* viewport = dialog->commandList->viewport();
    const QPoint inside = dialog->commandList->visualItemRect(dialog->commandList->item(0)).center();
    QHelpEvent help(QEvent::ToolTip, inside, viewport->mapToGlobal(inside));
    timed("  bubble over its first line", [&] { QApplication::sendEvent(viewport, &help); });
    // Edit opens the command builder (or the custom-command dialog) on the line, modally; it is
    // closed as soon as it is painted.
    timed("  Edit on its first line opens the command builder", [&] {
        QTimer::singleShot(0, [] {
            if (QWidget* builder = QApplication::activeModalWidget()) {
                QApplication::processEvents();
                builder->close();
            }
        });
        dialog->commandList->setCurrentRow(0);
        dialog->editCommand();
    });
    timed("  its first line selected and moved down", [&] {
        dialog->commandList->setCurrentRow(0);
        dialog->moveCommandDown();
    });
    dialog->hide();
}

void hoverFirstRow(MainWindow& window)
{
    const QPoint inside = window.macroList->visualItemRect(window.macroList->topLevelItem(0)).center();
    QMouseEvent move(QEvent::MouseMove, inside, window.macroList->viewport()->mapToGlobal(inside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    timed("pointer over the first row (status bar)", [&] { window.showHoveredHotkey(&move); });
}

void runMacroFileCase(MainWindow& window, const std::string& file)
{
    timed("main window opens", [&] { window.show(); });
    timed("macro file loaded and listed", [&] { window.loadMacroFile(QString::fromStdString(file)); });
    hoverFirstRow(window);
    timed("first row selected", [&] { window.macroList->setCurrentItem(window.macroList->topLevelItem(0)); });
    openMacroDialog(window, 1);
    timed("templates window opens", [&] { window.showTemplates(); });
}

void runTemplateCase(MainWindow& window)
{
    timed("main window opens", [&] { window.show(); });
    TemplatesWindow* templates = window.templatesWindow();
    timed("templates window opens", [&] { window.showTemplates(); });
    const auto rowOf = [templates](const char* name) {
        return templates->templateList->row(templates->templateList->findItems(QString::fromLatin1(name), Qt::MatchExactly).first());
    };
    for (int click = 1; click <= 3; ++click) {
        timed("click on the template with the 4 MB line", [&] { templates->templateList->setCurrentRow(rowOf("long")); });
        timed("click on a short template", [&] { templates->templateList->setCurrentRow(rowOf("short")); });
    }
    timed("click on the template with the 4 MB line", [&] { templates->templateList->setCurrentRow(rowOf("long")); });
    QLabel* label = templates->lineLabels[0];
    const QPoint inside = label->rect().center();
    QHelpEvent help(QEvent::ToolTip, inside, label->mapToGlobal(inside));
    timed("bubble over its first line", [&] { QApplication::sendEvent(label, &help); });

}

void runSettingsCase(MainWindow& window)
{
    // The malformed number's error box comes up inside the showing; it is closed as soon as it is
    // up, as a user would close it.
    const auto begin = Clock::now();
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        QApplication::processEvents();
        std::printf("  %-56s %9.1f ms\n", "main window opens until its error box is painted", millisecondsSince(begin));
        box->close();
        closer.stop();
    });
    closer.start();
    timed("main window opens (settings read and applied)", [&] { window.show(); });
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("  main window %dx%d, templates window %dx%d; screen %dx%d (%.1f MiB at 4 bytes a pixel)\n",
                window.width(), window.height(), window.templatesWindow()->width(),
                window.templatesWindow()->height(), screen.width(), screen.height(),
                4.0 * screen.width() * screen.height() / kMegabyte);
    timed("templates window: a click on its list", [&] { window.templatesWindow()->templateList->setCurrentRow(0); });
    timed("main window closes (settings written)", [&] { window.close(); });
    if (window.isVisible()) {
        std::fprintf(stderr, "bench_hugevalues: the main window did not close\n");
        std::exit(1);
    }
}

int runCase(const std::string& name, const Folders& folders, int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HalvornWizard"));
    MainWindow::setSplashAutoStart(false);
    MainWindow window;
    if (name == "idle") {
        timed("main window opens", [&] { window.show(); });
        timed("main window closes", [&] { window.close(); });
    } else if (name == "command") {
        runMacroFileCase(window, folders.commandFile());
    } else if (name == "keyline") {
        runMacroFileCase(window, folders.keyFile());
    } else if (name == "template") {
        runTemplateCase(window);
    } else if (name == "settings") {
        runSettingsCase(window);
    }
    return 0;
}

// ---- The driver ------------------------------------------------------------------------------

// Runs one case in a child process and returns its peak resident memory in KiB.
long runChild(const char* self, const char* name, const Folders& folders)
{
    const std::string what = std::string("bench_hugevalues: the case \"") + name + "\"";
    const char* const argv[] = {self, "--case", name, folders.root.c_str(), nullptr};
    return runToEnd(argv, what.c_str());
}

void printPeak(long peak, long idle, double largestFileMegabytes)
{
    const double growth = static_cast<double>(peak - idle) / 1024.0;
    const double limit = 10 * largestFileMegabytes;
    std::printf("  peak memory %.1f MiB, %.1f MiB over the idle editor; goal: under %.0f MiB (10 x %.0f MB) %s\n",
                static_cast<double>(peak) / 1024.0, growth, limit, largestFileMegabytes,
                growth < limit ? "- met" : "- MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "--case") {
        const Folders folders{argv[3]};
        ::setenv("XDG_CONFIG_HOME", folders.config().c_str(), 1);
        ::setenv("XDG_DATA_HOME", folders.data().c_str(), 1);
        return runCase(argv[2], folders, argc, argv);
    }

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char root[] = "/tmp/hlvn-bench-hugevalues-XXXXXX";
    if (!::mkdtemp(root)) {
        std::perror("bench_hugevalues: cannot make a temporary folder");
        return 1;
    }
    const Folders folders{root};
    makeFiles(folders);
    // Each case runs this program again.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();

    std::printf("huge values: the idle editor (main window opened and closed)\n");
    const long idle = runChild(program.c_str(), "idle", folders);
    std::printf("  peak memory %.1f MiB\n", static_cast<double>(idle) / 1024.0);

    std::printf("huge values: a macro file with a command line of 30 MB\n");
    printPeak(runChild(program.c_str(), "command", folders), idle, 30);
    std::printf("huge values: a macro file with LF line ends, a key line of 30 MB\n");
    printPeak(runChild(program.c_str(), "keyline", folders), idle, 30);
    std::printf("huge values: a template with a line of 4 MB\n");
    printPeak(runChild(program.c_str(), "template", folders), idle, 4);

    // The same windows and error box from ordinary settings, to tell what the huge values add.
    std::printf("huge values: for reference, settings of ordinary sizes and a malformed number of one byte\n");
    writeFile(folders.settingsFile(), settingsText("x", "300"));
    const long ordinaryPeak = runChild(program.c_str(), "settings", folders);
    std::printf("  peak memory %.1f MiB, %.1f MiB over the idle editor\n", static_cast<double>(ordinaryPeak) / 1024.0,
                static_cast<double>(ordinaryPeak - idle) / 1024.0);
    std::printf("huge values: settings with sizes of 2147483647 and a malformed number of 2 MB\n");
    writeFile(folders.settingsFile(), settingsText(repeated("1x", 2 * kMegabyte), "2147483647"));
    const long hugePeak = runChild(program.c_str(), "settings", folders);
    printPeak(hugePeak, idle, 2);
    std::printf("  %.1f MiB over the ordinary settings' peak\n", static_cast<double>(hugePeak - ordinaryPeak) / 1024.0);
    std::filesystem::remove_all(root);
    return 0;
}
