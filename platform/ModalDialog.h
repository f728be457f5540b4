#pragma once

#include <QDialog>

// A dialog of the editor, shown modally by its caller, that ends only through its own buttons
// (done(ModalResult::...)) or its close box, which gives ModalResult::Cancel. Enter and Escape
// end no dialog of the editor.
class TModalDialog : public QDialog {
    Q_OBJECT

public:
    explicit TModalDialog(QWidget* parent = nullptr);

    // Fixes the client area at a size in design pixels, scaled to the screen.
    void SetDesignClientSize(int width, int height);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
