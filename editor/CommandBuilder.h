#pragma once

#include "editor/FixedDialog.h"

#include <QString>

class QComboBox;
class QLabel;
class THotTrackButton;

// The command builder: composes one command line of a macro from a catalogue command and its
// argument, showing the command's description. The caller sets FCommandIndex, FEditMode and
// FArgument, shows it with exec() and reads FCommand after result 1.
class THLVNAddCommand : public FixedDialog {
    Q_OBJECT

public:
    explicit THLVNAddCommand(QWidget* parent = nullptr);

    // The folder of the description files, ending in "/"; set once at creation.
    QString FDescPath;
    // The finished command line; valid after result 1.
    QString FCommand;
    // True when an existing line is being changed; read only while the window opens.
    bool FEditMode = false;
    // The catalogue number of the command selected on opening; -1 selects none.
    int FCommandIndex = 0;
    // Where FArgument stands in the selected command's list; worked out on opening in edit mode.
    int FArgumentIndex = 0;
    // The argument of the line being changed (empty for a new command); also the spell that the
    // spell book preselects.
    QString FArgument;

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // the command box
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;       // the description
    QComboBox* ComboBox2 = nullptr; // the argument box: a list, a text field or hidden
    THotTrackButton* HotTrackButton1 = nullptr; // OK
    THotTrackButton* HotTrackButton2 = nullptr; // Cancel

    // Runs the opening steps first. When they already end the builder (the spell book or the
    // custom-command dialog answered for it), the window is never shown and their result returns.
    int exec() override;

    // The text of one description file, or "No description available" when there is no such file.
    [[nodiscard]] QString ReadDescription(const QString& fileName) const;

    void FormShow();
    void ComboBox1Change();
    void HotTrackButton1Click(); // OK
    void HotTrackButton2Click(); // Cancel

private:
    void FormCreate();
    // Ends the showing with `result`; while the window is still opening, as soon as it has opened.
    void CloseWith(int result);
    void ShowSpellBook();
    void ShowCustomCommand();
    void MakeTextField();
    void SetArgumentText(const QString& text);

    bool FOpening = false;
    int FOpeningResult = 0;
};

// The command builder, created once at start and kept for the whole run.
extern THLVNAddCommand* HLVNAddCommand;
