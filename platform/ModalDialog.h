#pragma once

#include <QDialog>

// A dialog of the editor, shown modally by its caller, that ends only through its own buttons
// (done(ModalResult::...)) or a close request of the window system, which gives
// ModalResult::Cancel. Its frame has a fixed size, and a title bar with or without a close box; one
// without a close box has no buttons, or a minimise button alone. Enter and Escape end no dialog
// of the editor.
class ModalDialog : public QDialog {
    Q_OBJECT

public:
    enum class CloseBox { Shown, Hidden };

    explicit ModalDialog(QWidget* parent = nullptr, CloseBox closeBox = CloseBox::Shown);

    // Fixes the client area at a size in design pixels, scaled to the screen.
    void setDesignClientSize(int width, int height);

    // Records that the showings from now on ask the window manager for a minimise button, the only
    // button of a title bar without a close box. A window already shown keeps the title bar it has.
    void requestMinimizeButton();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CloseBox closeBox_;
    bool minimizeButton_ = false;
};
