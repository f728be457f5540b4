#pragma once

#include "editor/FixedDialog.h"

#include <QString>

#include <string>

class FolderChooser;
class HotTrackButton;
class QCheckBox;
class QLabel;
class QLineEdit;

// File, Preferences: the client's installation folder, typed, chosen with the folder chooser or
// detected from the client's entry in the registry of its Wine prefix, and whether the account box
// is shown. The caller sets the two values before exec(); every showing fills the edit and the
// check box from them. After OK (result 1) they hold what the dialog showed; after Cancel (result
// 2) they are unchanged. Enter and Escape end nothing.
class PreferencesDialog : public FixedDialog {
    Q_OBJECT

public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // The client's installation folder as the file system's bytes, taken as typed: no "/" is added
    // and the folder need not exist. It cannot hold a line break or a NUL: the settings file keeps
    // it on one line. The edit shows it as readable text; while that text is left as it was put
    // there (by the showing, the chooser or Detect), OK keeps the folder's bytes. A folder too long
    // to edit there is shown by its start, read-only, and kept whole until the chooser or Detect
    // puts another one there.
    std::string clientFolder;
    bool multipleAccounts = false;

    QLabel* pathLabel = nullptr;
    QLineEdit* pathEdit = nullptr;
    // Shown while the edit holds a folder too long to edit there.
    QLabel* longPathNote = nullptr;
    HotTrackButton* chooseFolderButton = nullptr;
    HotTrackButton* detectButton = nullptr;
    QCheckBox* multipleAccountsCheck = nullptr;
    HotTrackButton* okButton = nullptr;
    HotTrackButton* cancelButton = nullptr;
    // Kept for the whole run, so that each choice starts where the last confirmed one ended.
    FolderChooser* folderChooser = nullptr;

    void chooseFolder();
    void detect();
    void acceptPreferences();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Puts `folder` into the edit as readable text and keeps its bytes for OK.
    void showFolder(const std::string& folder);

    // The folder whose readable text the program last put into the edit.
    std::string shownFolder_;
    // The edit shows only the start of shownFolder_, read-only.
    bool folderHeld_ = false;
};
