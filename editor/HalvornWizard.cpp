// The program's main block: the application's title, the windows, the message loop.

#include "editor/MAin.h"

#include <QApplication>

#include <cstdio>

namespace {

// Qt aborts when it finds no display; say plainly what is missing instead.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs("Halvorn Wizard is a desktop program and needs a graphical display, but none was found\n"
                   "(DISPLAY and WAYLAND_DISPLAY are not set). Start it from a desktop session, or under\n"
                   "a virtual display with:  xvfb-run -a bash scripts/run.sh\n",
                   stderr);
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvorn Wizard"));

    HalvornWizardMain = new THalvornWizardMain;
    HalvornWizardMain->show();
    const int result = QApplication::exec();
    delete HalvornWizardMain;
    HalvornWizardMain = nullptr;
    return result;
}
