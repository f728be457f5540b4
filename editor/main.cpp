// The program's main block: the application's title, the windows, the message loop.

#include "editor/MainWindow.h"
#include "platform/FileSizeSignal.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

namespace {

// Qt aborts when it finds no display; say plainly what is missing instead.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!hasDisplay()) {
        std::fputs("Halvorn Wizard is a desktop program and needs a graphical display, but none was found\n"
                   "(DISPLAY and WAYLAND_DISPLAY are not set). Start it from a desktop session, or under\n"
                   "a virtual display with:  xvfb-run -a bash scripts/run.sh\n",
                   stderr);
        return 1;
    }

    // A save beyond the file size limit fails with an error instead of ending the program.
    catchFileSizeSignal();

    QApplication application(argc, argv);
    // The application's name names the user's folders for the program (~/.config/HalvornWizard,
    // ~/.local/share/HalvornWizard); the title that message boxes show is "Halvorn Wizard".
    QApplication::setApplicationName(QStringLiteral("HalvornWizard"));
    // The program's icon, drawn by the build and compiled in (resources/icon).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/HalvornWizard.png")));

    // The main window creates the other windows as its children, so that they end with it, and
    // keeps them for the whole run. Closing the main window ends the program.
    MainWindow mainWindow;
    mainWindow.show();
    const int result = QApplication::exec();
    return result;
}
