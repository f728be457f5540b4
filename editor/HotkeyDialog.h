#pragma once

#include "platform/ModalDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class THotTrackButton;
class TKeyExaminer;

// The key-combination dialog: asks for the hotkey of a macro about to be made (Copy Macro, a
// template dropped on the macro list). Callers set its caption, show it modally and, after result 1,
// read the key box and the three check boxes. Nothing here resets them between showings.
class THLVNinstemp : public TModalDialog {
    Q_OBJECT

public:
    explicit THLVNinstemp(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    TKeyExaminer* KeyExaminer1;
    QCheckBox* CheckBox1; // "CTRL"
    QCheckBox* CheckBox2; // "ALT"
    QCheckBox* CheckBox3; // "Shift"
    THotTrackButton* HotTrackButton1; // "OK"
    THotTrackButton* HotTrackButton2; // "Cancel"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void HotTrackButton1Click();
    void HotTrackButton2Click();
};

extern THLVNinstemp* HLVNinstemp;
