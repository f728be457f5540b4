#include "editor/MAin.h"

#include "platform/Dialogs.h"

THalvornWizardMain* HalvornWizardMain = nullptr;

THalvornWizardMain::THalvornWizardMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HalvornWizardMain"));
    setWindowTitle(ApplicationTitle());
}
