#pragma once

#include "editor/FixedDialog.h"

class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class TKeyExaminer;
class THotTrackButton;

// The macro dialog: the hotkey (a key box and Ctrl, Alt, Shift) and up to ten command lines of one
// macro. LoadMacro prepares it for a new macro or for a record of the main window's macro table;
// OK refuses a hotkey that another record has and writes the macro into the table itself.
class THLVNShowMakro : public FixedDialog {
    Q_OBJECT

public:
    explicit THLVNShowMakro(QWidget* parent = nullptr);

    // The record (1 to 400) being changed, or 0 for a new macro. Only LoadMacro sets it.
    int FMacroIndex = 0;

    TKeyExaminer* KeyExaminer1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // Ctrl
    QCheckBox* CheckBox2 = nullptr; // Alt
    QCheckBox* CheckBox3 = nullptr; // Shift
    QListWidget* ListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Insert1 = nullptr;
    QAction* Edit1 = nullptr;
    QAction* Delete1 = nullptr;
    THotTrackButton* HotTrackButton1 = nullptr; // Insert
    THotTrackButton* HotTrackButton2 = nullptr; // Delete
    THotTrackButton* HotTrackButton3 = nullptr; // OK
    THotTrackButton* HotTrackButton4 = nullptr; // Cancel
    THotTrackButton* HotTrackButton5 = nullptr; // Edit
    THotTrackButton* HotTrackButton6 = nullptr; // Down
    THotTrackButton* HotTrackButton7 = nullptr; // Up

    // Prepares the dialog for a new macro (0) or for changing table record `index` (1 to 400).
    void LoadMacro(int index);

    void FormShow();
    void HotTrackButton1Click(); // Insert
    void HotTrackButton2Click(); // Delete
    void HotTrackButton3Click(); // OK
    void HotTrackButton4Click(); // Cancel
    void HotTrackButton5Click(); // Edit
    void HotTrackButton6Click(); // Down
    void HotTrackButton7Click(); // Up
    void Insert1Click();
    void Edit1Click();
    void Delete1Click();
    void ListBox1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] int SelectedLine() const;
    void Unselect();
    void ReplaceLine(int line, const QString& text);
    void MoveLine(int from, int to);
};

// The macro dialog, created once at start and kept for the whole run.
extern THLVNShowMakro* HLVNShowMakro;
