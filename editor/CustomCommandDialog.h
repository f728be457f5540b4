#pragma once

#include "editor/FixedDialog.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class HotTrackButton;

// Asks for a whole command line that the command catalogue lacks. The edit keeps its text from one
// showing to the next.
class CustomCommandDialog : public FixedDialog {
    Q_OBJECT

public:
    explicit CustomCommandDialog(QWidget* parent = nullptr);

    // The line typed, exactly as typed (a line offered too long to edit: that line whole); valid
    // after result 1.
    QString command;

    QLineEdit* commandEdit = nullptr;
    // Shown while the edit holds a line too long to edit there.
    QLabel* longLineNote = nullptr;
    HotTrackButton* okButton = nullptr;
    HotTrackButton* cancelButton = nullptr;

    // Fills the edit with a line to change. One too long to edit there (from a file) is shown by its
    // start, read-only, and held whole for OK, until releaseLongLine or the next offer.
    void offerLine(const QString& line);
    // Empties the edit when it holds a line too long to edit, so that a line can be typed again; a
    // line it holds whole stays for the next showing.
    void releaseLongLine();

    void acceptCommand();
    void cancel();

private:
    std::optional<QString> heldLine_;
};
