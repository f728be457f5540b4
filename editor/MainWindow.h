#pragma once

#include "core/MacroTable.h"
#include "editor/AboutBox.h"
#include "editor/CommandBuilder.h"
#include "editor/CustomCommandDialog.h"
#include "editor/HotkeyDialog.h"
#include "editor/MacroDialog.h"
#include "editor/PreferencesDialog.h"
#include "editor/SavePrompt.h"
#include "editor/SpellBook.h"
#include "editor/TemplatesWindow.h"
#include "platform/FileDialogs.h"

#include <QMainWindow>
#include <QString>

#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMouseEvent;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class SplashScreen;

// The editor's main window: the macro table and its list, the client's account, shard and
// character folders in the tool bar, the file commands, and the settings kept between runs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Whether the main windows made from now on run their splash screen while they are being
    // created (on from the start). Tests switch it off, so that making a main window does not wait
    // for the splash.
    static void setSplashAutoStart(bool autoStart);

    // List row last shown in the status bar; -1 for none.
    int hoverIndex = -1;
    // The client's installation folder, expected to end in "/"; empty means the working folder.
    // Like every path the window keeps, it is the file system's bytes (platform/FileName.h).
    std::string clientFolder;
    // Folder of the macro file last opened, saved or loaded, ending in "/": the file dialogs' start.
    std::string lastDir;
    // The macro file that the table was read from or last saved to; empty when the table holds no
    // file's macros (at start, after File, New, after a failed load). The file dialogs offer its
    // name, and saving to it asks nothing unless it is the cut file (below).
    std::string tableFile;
    // The file that the table was loaded from when it held more macros than the table could take:
    // the table holds only its first 400. It does not count as the table's own file, and replacing
    // it asks first, saying what would be lost. Empty when there is none; emptied when the table is
    // saved over it, cleared or loaded again.
    std::string cutFile;
    // The account box is shown.
    bool multipleAccounts = false;
    // Index in the character box of the character whose macros were loaded last; 0 for none.
    int lastCharacterIndex = 0;
    // The macro table with its count (macros.macroCount) and its mark of unsaved changes
    // (macros.modified).
    MacroTable macros;

    QMenu* fileMenu = nullptr;
    QAction* newAction = nullptr;
    QAction* newSeparator = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveSeparator = nullptr;
    QAction* preferencesAction = nullptr;
    QAction* quitSeparator = nullptr;
    QAction* quitAction = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* templatesAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* aboutAction = nullptr;

    QToolBar* toolBar = nullptr;
    QLabel* shardLabel = nullptr;
    QComboBox* shardBox = nullptr;
    QLabel* characterLabel = nullptr;
    QComboBox* characterBox = nullptr;
    QLabel* accountLabel = nullptr;
    QComboBox* accountBox = nullptr;

    QTreeWidget* macroList = nullptr;
    QMenu* macroListMenu = nullptr;
    QAction* deleteMacroAction = nullptr;
    QAction* insertMacroAction = nullptr;
    QAction* changeMacroAction = nullptr;
    QAction* copyMacroAction = nullptr;

    // The status bar's single text panel.
    QLabel* statusText = nullptr;

    FileDialog openDialog;
    FileDialog saveDialog;

    // The other windows, created with the main window and owned by it.
    [[nodiscard]] SpellBook* spellBook() { return &spellBook_; }
    [[nodiscard]] MacroDialog* macroDialog() { return &macroDialog_; }
    [[nodiscard]] CommandBuilder* commandBuilder() { return &commandBuilder_; }
    [[nodiscard]] CustomCommandDialog* customCommandDialog() { return &customCommandDialog_; }
    [[nodiscard]] SavePrompt* savePrompt() { return &savePrompt_; }
    [[nodiscard]] AboutBox* aboutBox() { return &aboutBox_; }
    [[nodiscard]] PreferencesDialog* preferencesDialog() { return &preferencesDialog_; }
    [[nodiscard]] TemplatesWindow* templatesWindow() { return &templatesWindow_; }
    [[nodiscard]] HotkeyDialog* hotkeyDialog() { return &hotkeyDialog_; }
    [[nodiscard]] SplashScreen* splashScreen() { return splashScreen_; }

    // The macro table and its list.
    void clearMacros();
    [[nodiscard]] int findMacroIndex(const QString& caption) const;
    void refreshMacroList();
    void loadMacroFile(const QString& fileName);
    void saveMacroFile(const QString& fileName);

    // The account, shard and character boxes. Folder names are the file system's bytes: each entry
    // shows its name as readable text and keeps the bytes as its data.
    void fillAccounts();
    void fillShards(const std::string& account);
    void fillCharacters(const std::string& account, const std::string& shard);
    void resetAccountSelection();

    // The settings file "HLVN.ini" in the user's configuration folder (platform/AppFolders.h).
    // A missing or malformed number keeps its current value and is reported in one error box after
    // every other value has been applied. A file that existed at the start but was not read then
    // (the start ended early, or the read failed) is not replaced: saveSettings says so and keeps it.
    void loadSettings();
    void saveSettings();

    // Event handlers.
    void prepareForShow();
    void queryClose(bool& canClose);
    void newFile();
    void openFile();
    void saveFile();
    void quit();
    void showPreferences();
    void showTemplates();
    void showAbout();
    void chooseAccount();
    void chooseShard();
    void chooseCharacter();
    void enableMacroListMenu();
    void deleteMacro();
    void insertMacro();
    void changeMacro();
    void copyMacro();
    void showHoveredHotkey(QMouseEvent* event);
    // A drop on the macro list, from `source`, the widget where the drag started; runs guarded.
    // Only a template from the template list acts: it becomes a new macro.
    void dropOnMacroList(const QObject* source);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the macro file at `path`, the file system's bytes of its name.
    void loadMacroFile(const std::string& path);
    void saveMacroFile(const std::string& path);

    void createMenus();
    void createToolBar();
    void createMacroList();

    // The selected row of the macro list, or nullptr.
    [[nodiscard]] QTreeWidgetItem* selectedRow() const;
    // The record that `row` of the macro list shows; 0 when the table has no record in use at that
    // row's place with its caption (the list and the table disagree).
    [[nodiscard]] int recordOfRow(QTreeWidgetItem* row) const;

    // Shows the save prompt when the table has unsaved changes; 0 when nothing was asked.
    [[nodiscard]] int askToSave();
    // Runs the save dialog from lastDir and writes the table to the chosen file; false when it was
    // cancelled, or when the user would not replace another existing file.
    bool saveThroughDialog();
    // Sets up `dialog` to offer the table's file name, runs it and gives the chosen file as the
    // file system's bytes, found as Windows finds it; nothing when it was cancelled.
    [[nodiscard]] std::optional<std::string> runFileDialog(FileDialog& dialog);
    // Key, flags and caption of `record` from the hotkey dialog's answer.
    void takeHotkey(MacroRecord& record) const;
    void insertDroppedTemplate(const QObject* source);

    // The settings file existed when the start came to it, and its values have not been taken in.
    bool settingsFileUnread_ = false;

    // Makes the splash screen with the program's picture and text, and runs it when it starts by
    // itself: start-up waits here until the splash has closed.
    SplashScreen* runSplashScreen();
    // The splash runs while the main window is being created, before the other windows are made:
    // it comes before them in the member order.
    SplashScreen* splashScreen_;

    // The other windows as the program creates them, in this order, right after the main window
    // itself (the member order is the creation order). Each is given, when it is made, what it
    // uses: a window it opens may come later in the order, so it gets only the window's address.
    SpellBook spellBook_;
    MacroDialog macroDialog_;
    CommandBuilder commandBuilder_;
    CustomCommandDialog customCommandDialog_;
    SavePrompt savePrompt_;
    AboutBox aboutBox_;
    PreferencesDialog preferencesDialog_;
    TemplatesWindow templatesWindow_;
    HotkeyDialog hotkeyDialog_;
};
