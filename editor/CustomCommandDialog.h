#pragma once

#include "editor/FixedDialog.h"

#include <QString>

class QLineEdit;
class HotTrackButton;

// Asks for a whole command line that the command catalogue lacks. The edit keeps its text from one
// showing to the next.
class CustomCommandDialog : public FixedDialog {
    Q_OBJECT

public:
    explicit CustomCommandDialog(QWidget* parent = nullptr);

    // The line typed, exactly as typed; valid after result 1.
    QString command;

    QLineEdit* commandEdit = nullptr;
    HotTrackButton* okButton = nullptr;
    HotTrackButton* cancelButton = nullptr;

    void acceptCommand();
    void cancel();
};
