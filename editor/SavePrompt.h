#pragma once

#include "editor/FixedDialog.h"

class QFrame;
class QLabel;
class HotTrackButton;

// The save prompt: asks whether the changed macros should be saved before they would be lost.
// Ends with 1 (Yes), 2 (No) or 3 (Cancel). It has no close box and Escape does nothing; a close
// request of the window system counts as Cancel.
class SavePrompt : public FixedDialog {
    Q_OBJECT

public:
    explicit SavePrompt(QWidget* parent = nullptr);

    QFrame* bevel = nullptr;
    QLabel* changedLabel = nullptr;
    QLabel* questionLabel = nullptr;
    HotTrackButton* yesButton = nullptr;
    HotTrackButton* noButton = nullptr;
    HotTrackButton* cancelButton = nullptr;

    // Before every showing: the frame ends 10 pixels right of the first line's text and the window
    // 10 pixels right of the frame; then the window is centred on the screen.
    void prepareForShow();
    void answerYes();
    void answerNo();
    void answerCancel();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};
