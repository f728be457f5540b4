#pragma once

#include "core/MacroTable.h"
#include "platform/FileDialogs.h"

#include <QMainWindow>
#include <QRect>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TTempla;

// The editor's main window: the macro table and its list, the client's account, shard and
// character folders in the tool bar, the file commands, and the settings kept between runs.
class THalvornWizardMain : public QMainWindow {
    Q_OBJECT

public:
    explicit THalvornWizardMain(QWidget* parent = nullptr);

    // List row last shown in the status bar; -1 for none.
    int FHoverIndex = -1;
    // The client's installation folder, expected to end in "/"; empty means the working folder.
    QString FUOPath;
    // Folder of the macro file last opened, saved or loaded, ending in "/": the file dialogs' start.
    QString FLastDir;
    // The account box is shown.
    bool FMultiAccounts = false;
    // The template last dropped on the list, borrowed from the templates window; not owned.
    TTempla* FTemplate = nullptr;
    // Index in the character box of the character whose macros were loaded last; 0 for none.
    int FLastCharIndex = 0;
    // The macro table with its count (FMacros.FMacroCount) and its mark of unsaved changes
    // (FMacros.FModified).
    MacroTable FMacros;

    // The templates window's place, size and visibility as the settings file keeps them. They are
    // read at start and written back at the close unchanged until the templates window itself
    // takes them over.
    QRect FTemplatesBounds;
    bool FTemplatesVisible = false;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* N2 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Prefernces1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Ende1 = nullptr;
    QMenu* Anzeige1 = nullptr;
    QAction* Templates1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;

    QTreeWidget* ListView1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Makrolschen1 = nullptr;
    QAction* InsertMakro1 = nullptr;
    QAction* ChangeMakro1 = nullptr;
    QAction* CopyMacro1 = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    // The status bar's single text panel.
    QLabel* SimplePanel = nullptr;

    FileDialog OpenDialog1;
    FileDialog SaveDialog1;

    // The macro table and its list.
    void ClearMacros();
    [[nodiscard]] int FindMacroIndex(const QString& caption) const;
    void RefreshMacroList();
    void LoadMacroFile(const QString& fileName);
    void SaveMacroFile(const QString& fileName);

    // The account, shard and character boxes.
    void FillAccounts();
    void FillShards(const QString& account);
    void FillCharacters(const QString& account, const QString& shard);
    void ResetAccountSelection();

    // The settings file "HLVN.ini" beside the program.
    void LoadSettings();
    void SaveSettings();

    // Event handlers.
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void Neu1Click();
    void ffnen1Click();
    void Speichern1Click();
    void Ende1Click();
    void Prefernces1Click();
    void Templates1Click();
    void About1Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void PopupMenu1Popup();
    void Makrolschen1Click();
    void InsertMakro1Click();
    void ChangeMakro1Click();
    void CopyMacro1Click();
    void ListView1MouseMove(QMouseEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void CreateMacroList();

    // The selected row of the macro list, or nullptr.
    [[nodiscard]] QTreeWidgetItem* SelectedRow() const;

    // Shows the save prompt when the table has unsaved changes; 0 when nothing was asked.
    [[nodiscard]] int AskToSave();
    // Runs the save dialog and writes the table to the chosen file; false when it was cancelled.
    bool SaveThroughDialog();
};

// The main window, created first and kept for the whole run.
extern THalvornWizardMain* HalvornWizardMain;
