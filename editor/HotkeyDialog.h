#pragma once

#include "platform/ModalDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class HotTrackButton;
class KeyCaptureBox;
class MacroTable;

// The key-combination dialog: asks for the hotkey of a macro about to be made (Copy Macro, a
// template dropped on the macro list). Callers set its caption, show it modally and, after result 1,
// read the key box and the three check boxes. OK refuses a hotkey that a record of the macro table
// has. Nothing here resets them between showings.
class HotkeyDialog : public ModalDialog {
    Q_OBJECT

public:
    explicit HotkeyDialog(const MacroTable& macros, QWidget* parent = nullptr);

    QGroupBox* keyGroup;
    QLabel* promptLabel;
    KeyCaptureBox* keyBox;
    QCheckBox* ctrlCheck; // "CTRL"
    QCheckBox* altCheck; // "ALT"
    QCheckBox* shiftCheck; // "Shift"
    HotTrackButton* okButton; // "OK"
    HotTrackButton* cancelButton; // "Cancel"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareForShow();
    void acceptHotkey();
    void cancel();

    const MacroTable& macros_;
};
