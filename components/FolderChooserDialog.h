#pragma once

#include "platform/ModalDialog.h"

#include <QList>
#include <QMap>
#include <QString>

#include <string>

class QComboBox;
class QFontMetrics;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The dialog of the folder chooser (German texts): a drive selector, a folder list with the path
// from the drive's root down to its current folder and that folder's sub-folders, a button that
// makes a sub-folder, the start folder and the current folder in two group boxes, "OK" and
// "Abbruch". It ends with ModalResult::Ok (OK) or ModalResult::Cancel ("Abbruch", the close box);
// Enter presses only a push button that has the focus, and Escape ends nothing.
//
// The drives of Linux: the file system's root "/", the mounted volumes, and the drives of the Wine
// prefix (WINEPREFIX, else ~/.wine) where one exists, "c:" standing for the folder that its entry
// in the prefix's "dosdevices" leads to. Choosing a drive moves the list to the folder it showed
// last on that drive in this dialog, at first to the drive's root.
//
// The folder list moves only when an entry is opened (double click or Enter), or by the program.
// After each move the current folder label shows the new folder, shortened to the list's width,
// and both folder labels' hints repeat their texts.
//
// Folders are the file system's bytes: each entry and label shows a folder's readable text and
// the list keeps the bytes (platform/FileName.h), so a name that is not UTF-8 opens as any other.
class FolderChooserDialog : public ModalDialog {
    Q_OBJECT

public:
    // The list starts at the process's current working folder.
    explicit FolderChooserDialog(QWidget* parent = nullptr);

    // The list's current folder: an absolute path without a trailing "/" ("/" for the root).
    [[nodiscard]] const std::string& currentFolder() const { return currentFolder_; }

    // Moves the list to `folder` (taken from the working folder when relative). Throws IoError when
    // it is no folder; the list then stays where it was.
    void setCurrentFolder(const std::string& folder);

    // Moves the list to `folder`, or, when it cannot be opened (it has gone away, or is no
    // folder), to the nearest folder above it that can, going no higher than `top`. Throws the
    // IoError of `top` when not even that opens; the list then stays where it was.
    void setNearestFolder(const std::string& folder, const std::string& top);

    // The start folder's box shows `folder` as readable text.
    void setStartFolder(const std::string& folder);

    // Reads the current folder's sub-folders from the disk again.
    void rereadFolders();

    // The current folder label's text for `folder` in at most `maxWidth` pixels: the folders after
    // the root give way to "..." one by one from the front ("/.../c/d") until it fits; then the
    // root goes too (".../d"), and last the name itself is cut.
    [[nodiscard]] static QString shortenedFolder(const QString& folder, const QFontMetrics& metrics, int maxWidth);

    // Handlers.
    void createFolder();
    void chooseDrive(int index);
    void openEntry(QTreeWidgetItem* entry);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drive {
        QString caption;
        std::string folder; // without a trailing "/", except "/"
    };

    void fillDrives();
    [[nodiscard]] int driveOf(const std::string& folder) const;
    void fillList();
    void renewHints();

    QList<Drive> drives_;
    // The folder each drive showed last, by its index in the drive box.
    QMap<int, std::string> driveFolders_;
    std::string currentFolder_;

    QLabel* driveLabel_ = nullptr;
    QComboBox* driveBox_ = nullptr;
    QToolButton* newFolderButton_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QTreeWidget* folderList_ = nullptr;
    QGroupBox* startFolderBox_ = nullptr;
    QLabel* startFolderLabel_ = nullptr;
    QGroupBox* currentFolderBox_ = nullptr;
    QLabel* currentFolderLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
