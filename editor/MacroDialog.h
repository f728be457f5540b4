#pragma once

#include "editor/FixedDialog.h"

class CommandBuilder;
class MacroTable;
class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class HotTrackButton;
class KeyCaptureBox;
class SpellBook;

// The macro dialog: the hotkey (a key box and Ctrl, Alt, Shift) and up to ten command lines of one
// macro. loadMacro prepares it for a new macro or for a record of the macro table it is given;
// OK refuses a hotkey that another record has and writes the macro into the table itself. Edit and
// Insert hand command lines to the command builder, spell lines to the spell book.
class MacroDialog : public FixedDialog {
    Q_OBJECT

public:
    MacroDialog(MacroTable& macros, CommandBuilder* commandBuilder, SpellBook* spellBook, QWidget* parent = nullptr);

    // The record (1 to 400) being changed, or 0 for a new macro. Only loadMacro sets it.
    int macroIndex = 0;

    KeyCaptureBox* keyBox = nullptr;
    QCheckBox* ctrlCheck = nullptr;
    QCheckBox* altCheck = nullptr;
    QCheckBox* shiftCheck = nullptr;
    QListWidget* commandList = nullptr;
    QMenu* commandMenu = nullptr;
    QAction* insertAction = nullptr;
    QAction* editAction = nullptr;
    QAction* deleteAction = nullptr;
    HotTrackButton* insertButton = nullptr;
    HotTrackButton* deleteButton = nullptr;
    HotTrackButton* okButton = nullptr;
    HotTrackButton* cancelButton = nullptr;
    HotTrackButton* editButton = nullptr;
    HotTrackButton* downButton = nullptr;
    HotTrackButton* upButton = nullptr;

    // Prepares the dialog for a new macro (0) or for changing table record `index` (1 to 400).
    void loadMacro(int index);

    void prepareForShow();
    // Insert (button and popup): adds a line from the command builder, at most ten.
    void insertCommand();
    // Delete (button and popup).
    void deleteCommand();
    // Edit (button, popup and double-click): changes the selected line in the builder or the spell book.
    void editCommand();
    void moveCommandUp();
    void moveCommandDown();
    // OK: checks the hotkey and writes the macro into the table.
    void acceptMacro();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] int selectedLine() const;
    void unselect();
    void replaceLine(int line, const QString& text);
    void moveLine(int from, int to);

    MacroTable& macros_;
    CommandBuilder* commandBuilder_;
    SpellBook* spellBook_;
};
