#pragma once

#include "core/MacroTable.h"

#include <QMainWindow>

// The editor's main window: it holds the macro table, the document of the program.
class THalvornWizardMain : public QMainWindow {
    Q_OBJECT

public:
    explicit THalvornWizardMain(QWidget* parent = nullptr);

    MacroTable FMacros;
};

// The main window, created first and kept for the whole run.
extern THalvornWizardMain* HalvornWizardMain;
