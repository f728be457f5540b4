// The program's main block: the application's title, the windows, the message loop.

#include "editor/MAin.h"
#include "editor/SaveReminder.h"
#include "editor/acommand.h"
#include "editor/castspell.h"
#include "editor/customcommand.h"
#include "editor/sMakro.h"
#include "editor/instemp.h"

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

    // The windows, created once in this order and kept for the whole run. The first one is the
    // main window; the others are its children, so that they end with it. Closing the main window
    // ends the program.
    HalvornWizardMain = new THalvornWizardMain;
    HLVNCastSpell = new THLVNCastSpell(HalvornWizardMain);
    HLVNShowMakro = new THLVNShowMakro(HalvornWizardMain);
    HLVNAddCommand = new THLVNAddCommand(HalvornWizardMain);
    HLVNCustomCommand = new THLVNCustomCommand(HalvornWizardMain);
    HLVNSaveReminder = new THLVNSaveReminder(HalvornWizardMain);
    // The about box (HLVNAbout), the preferences dialog (HLVNOptions) and the templates window
    // (HLVNTemplates) are created here.
    HLVNinstemp = new THLVNinstemp(HalvornWizardMain);

    HalvornWizardMain->show();
    const int result = QApplication::exec();
    delete HalvornWizardMain;
    HalvornWizardMain = nullptr;
    HLVNCastSpell = nullptr;
    HLVNShowMakro = nullptr;
    HLVNAddCommand = nullptr;
    HLVNCustomCommand = nullptr;
    HLVNSaveReminder = nullptr;
    HLVNinstemp = nullptr;
    return result;
}
