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

    // Gives a title bar without a close box a minimise button, its only button.
    void showMinimizeButton();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CloseBox closeBox_;
    bool minimizeButton_ = false;
};
