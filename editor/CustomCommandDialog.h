#pragma once

#include "editor/FixedDialog.h"

#include <QString>

class QLineEdit;
class THotTrackButton;

// Asks for a whole command line that the command catalogue lacks. The edit keeps its text from one
// showing to the next.
class THLVNCustomCommand : public FixedDialog {
    Q_OBJECT

public:
    explicit THLVNCustomCommand(QWidget* parent = nullptr);

    // The line typed, exactly as typed; valid after result 1.
    QString FCommand;

    QLineEdit* Edit1 = nullptr;
    THotTrackButton* HotTrackButton1 = nullptr; // OK
    THotTrackButton* HotTrackButton2 = nullptr; // Cancel

    void HotTrackButton1Click(); // OK
    void HotTrackButton2Click(); // Cancel
};

// The custom-command dialog, created once at start and kept for the whole run.
extern THLVNCustomCommand* HLVNCustomCommand;
