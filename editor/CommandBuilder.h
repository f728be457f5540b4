#pragma once

#include "editor/FixedDialog.h"

#include <QString>

#include <optional>

class CustomCommandDialog;
class HotTrackButton;
class QComboBox;
class QLabel;
class SpellBook;

// The command builder: composes one command line of a macro from a catalogue command and its
// argument, showing the command's description. The caller sets commandIndex, editMode and
// argument, shows it with exec() and reads command after result 1. A spell goes through the
// spell book, a custom line through the custom-command dialog.
class CommandBuilder : public FixedDialog {
    Q_OBJECT

public:
    CommandBuilder(SpellBook* spellBook, CustomCommandDialog* customCommandDialog, QWidget* parent = nullptr);

    // The folder of the description files, ending in "/"; set once at creation.
    QString descriptionFolder;
    // The finished command line; valid after result 1.
    QString command;
    // True when command is a whole line that the user typed in the custom-command dialog, false
    // when the builder or the spell book composed it; valid after result 1.
    bool commandTyped = false;
    // True when an existing line is being changed; read only while the window opens.
    bool editMode = false;
    // The catalogue number of the command selected on opening; -1 selects none.
    int commandIndex = 0;
    // Where argument stands in the selected command's list; worked out on opening in edit mode.
    int argumentIndex = 0;
    // The argument of the line being changed (empty for a new command); also the spell that the
    // spell book preselects.
    QString argument;

    QLabel* commandLabel = nullptr;
    QComboBox* commandBox = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* descriptionText = nullptr;
    QComboBox* argumentBox = nullptr; // the argument box: a list, a text field or hidden
    // Shown while the text field holds an argument too long to edit there.
    QLabel* longLineNote = nullptr;
    HotTrackButton* okButton = nullptr;
    HotTrackButton* cancelButton = nullptr;

    // Runs the opening steps first. When they already end the builder (the spell book or the
    // custom-command dialog answered for it), the window is never shown and their result returns.
    int exec() override;

    // The text of one description file, or "No description available" when there is no such file.
    [[nodiscard]] QString readDescription(const QString& fileName) const;

    void prepareForShow();
    // Offers the argument box that the chosen command takes and shows its description.
    void chooseCommand();
    void acceptCommand();
    void cancel();

private:
    void initialise();
    // Ends the showing with `result`; while the window is still opening, as soon as it has opened.
    void closeWith(int result);
    void showSpellBook();
    void showCustomCommandDialog();
    void makeTextField();
    void setArgumentText(const QString& text);
    // Puts the argument of the line being changed into the text field: one too long to edit there
    // is shown by its start and held whole for OK.
    void offerArgument();
    // Ends holding a long argument: the text field is the user's again.
    void releaseArgument();

    bool opening_ = false;
    int openingResult_ = 0;
    // The argument that the text field shows only the start of, while it does.
    std::optional<QString> heldArgument_;
    SpellBook* spellBook_;
    CustomCommandDialog* customCommandDialog_;
};
