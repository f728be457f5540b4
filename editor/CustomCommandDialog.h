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

    // The line typed, exactly as typed (a line offered and left as it was: that line whole); valid
    // after result 1.
    QString command;

    QLineEdit* commandEdit = nullptr;
    HotTrackButton* okButton = nullptr;
    HotTrackButton* cancelButton = nullptr;

    // Fills the edit with a line to change: a long one (from a file) by its start, which OK turns
    // back into the whole line unless the user changed it.
    void offerLine(const QString& line);

    void acceptCommand();
    void cancel();

private:
    QString offeredLine_;
};
