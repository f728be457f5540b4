#pragma once

#include "platform/ModalDialog.h"

#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;

// A modal dialog window as the editor lays most of them out: a fixed client area, a title bar
// without buttons, a place on the screen of its own and Verdana 13 for its controls, all in design
// pixels; with helpers for the controls these layouts share.
class FixedDialog : public ModalDialog {
    Q_OBJECT

public:
    FixedDialog(const QString& objectName, const QString& caption, int clientWidth, int clientHeight, int left,
                int top, QWidget* parent = nullptr);

protected:
    // A lowered frame, as the layouts use to group controls.
    QFrame* addBevel(const QString& objectName, int left, int top, int width, int height);
    // A label sized to its text, or to the given size when one is given.
    QLabel* addLabel(const QString& objectName, const QString& text, int left, int top, int width = 0,
                     int height = 0);
    // A single-selection list with rows 16 pixels high. As in the layouts' lists, the user cannot
    // clear the selection: neither a click below the entries, nor a Ctrl-click or Ctrl+Space on
    // the selected one.
    QListWidget* addListBox(const QString& objectName, int left, int top, int width, int height);
    // Runs `handler` guarded on every left double-click inside a list made by addListBox, on an
    // entry or below them.
    void onDoubleClick(QListWidget* list, std::function<void()> handler);
};
