#pragma once

#include "editor/FixedDialog.h"

class QFrame;
class QLabel;
class THotTrackButton;

// The save prompt: asks whether the changed macros should be saved before they would be lost.
// Ends with 1 (Yes), 2 (No) or 3 (Cancel). It has no close box and Escape does nothing; a close
// request of the window system counts as Cancel.
class THLVNSaveReminder : public FixedDialog {
    Q_OBJECT

public:
    explicit THLVNSaveReminder(QWidget* parent = nullptr);

    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    THotTrackButton* HotTrackButton1 = nullptr;
    THotTrackButton* HotTrackButton2 = nullptr;
    THotTrackButton* HotTrackButton3 = nullptr;

    // Before every showing: the frame ends 10 pixels right of the first line's text and the window
    // 10 pixels right of the frame; then the window is centred on the screen.
    void FormShow();
    void HotTrackButton1Click();
    void HotTrackButton2Click();
    void HotTrackButton3Click();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The save prompt, created once at start and kept for the whole run.
extern THLVNSaveReminder* HLVNSaveReminder;
