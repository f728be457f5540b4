#include "editor/MAin.h"

#include "core/FolderListing.h"
#include "core/NameCase.h"
#include "core/SettingsFile.h"
#include "editor/FormKit.h"
#include "editor/SaveReminder.h"
#include "editor/instemp.h"
#include "editor/sMakro.h"
#include "components/KeyExaminer.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/ProgramDir.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <array>
#include <stdexcept>
#include <string>

THalvornWizardMain* HalvornWizardMain = nullptr;

namespace {

// The save prompt's answers.
constexpr int kYes = ModalResult::Ok;
constexpr int kNo = ModalResult::Cancel;
constexpr int kCancel = ModalResult::PromptCancel;

// Entry 0 of every folder box.
QString NoneEntry()
{
    return QStringLiteral("--None--");
}

QString DesktopFolder()
{
    return QStringLiteral("desktop/");
}

// Captions and widths (design pixels) of the macro list's columns.
struct Column {
    const char16_t* caption;
    int width;
};
constexpr std::array<Column, 11> kColumns = {{
    {u"Hotkey", 85},
    {u"1.Command", 211},
    {u"2.Command", 211},
    {u"3.Command", 211},
    {u"4.Command", 100},
    {u"5.Command", 100},
    {u"6.Command", 100},
    {u"7.Command", 100},
    {u"8.Command", 100},
    {u"9.Command", 100},
    {u"10.Command", 100},
}};

// The columns whose widths the settings file keeps ("Col1" to "Col10").
constexpr int kStoredColumns = 10;

std::string ColumnKey(int column)
{
    return "Col" + std::to_string(column + 1);
}

// The folder part of a file name: everything up to and including its last "/".
QString FolderOf(const QString& fileName)
{
    return fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1);
}

QString SettingsFileName()
{
    return ProgramDir() + QStringLiteral("HLVN.ini");
}

// Selects an entry without raising the box's change event, as a selection made by the program.
void SelectEntry(QComboBox* box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

// Empties the box, adds "--None--" and the sub-folders of `folder`; no entry is selected.
void FillFolderBox(QComboBox* box, const QString& folder)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(NoneEntry());
    for (const std::string& name : ListSubFolders(FileName::ToPath(folder)))
        box->addItem(FileName::FromPath(name));
    box->setCurrentIndex(-1);
}

// The macro list's rows can be dragged out but never leave the list: a drag only copies.
class MacroListView final : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};

QComboBox* AddFolderBox(QWidget* row, QHBoxLayout* layout, const QString& objectName)
{
    auto* box = new QComboBox(row);
    box->setObjectName(objectName);
    box->setFixedWidth(DesignScale::Px(145));
    layout->addWidget(box);
    return box;
}

QLabel* AddToolBarLabel(QWidget* row, QHBoxLayout* layout, const QString& objectName, const QString& text)
{
    auto* label = new QLabel(text, row);
    label->setObjectName(objectName);
    layout->addWidget(label);
    return label;
}

} // namespace

THalvornWizardMain::THalvornWizardMain(QWidget* parent)
    : QMainWindow(parent)
    , FTemplatesBounds(DesignScale::Rect(817, 171, 237, 543))
    , OpenDialog1(FileDialog::Kind::Open, QStringLiteral("Open File"),
                  {QStringLiteral("Macros.txt (Macros.txt)"), QStringLiteral("Alle Dateien (*)")}, QStringLiteral("txt"),
                  QStringLiteral("Macros.txt"))
    , SaveDialog1(FileDialog::Kind::Save, QStringLiteral("Save File"),
                  {QStringLiteral("Macros.txt (Macros.txt)"), QStringLiteral("Alle Dateien (*)")}, QStringLiteral("txt"),
                  QStringLiteral("Macros.txt"))
{
    setObjectName(QStringLiteral("HalvornWizardMain"));
    setWindowTitle(QStringLiteral("Halvorn Wizard"));
    setFont(FormKit::FormFont(QStringLiteral("Verdana"), 13));
    move(DesignScale::Px(128), DesignScale::Px(178));
    resize(DesignScale::Size(691, 537));

    CreateMenus();
    CreateToolBar();
    CreateMacroList();

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(DesignScale::Px(19));
    // One simple text panel. A label of its own keeps the text when menus send their status tips.
    SimplePanel = new QLabel(StatusBar1);
    SimplePanel->setObjectName(QStringLiteral("SimplePanel"));
    StatusBar1->addWidget(SimplePanel, 1);
}

void THalvornWizardMain::CreateMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    auto addItem = [this](QMenu* menu, const QString& objectName, const QString& text, void (THalvornWizardMain::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(objectName);
        ConnectGuarded(action, &QAction::triggered, this, handler);
        return action;
    };
    auto addSeparator = [](QMenu* menu, const QString& objectName) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(objectName);
        return separator;
    };

    Datei1 = MainMenu1->addMenu(QStringLiteral("File"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Neu1 = addItem(Datei1, QStringLiteral("Neu1"), QStringLiteral("New"), &THalvornWizardMain::Neu1Click);
    N2 = addSeparator(Datei1, QStringLiteral("N2"));
    ffnen1 = addItem(Datei1, QStringLiteral("ffnen1"), QStringLiteral("Open"), &THalvornWizardMain::ffnen1Click);
    Speichern1 = addItem(Datei1, QStringLiteral("Speichern1"), QStringLiteral("Save"), &THalvornWizardMain::Speichern1Click);
    N3 = addSeparator(Datei1, QStringLiteral("N3"));
    Prefernces1 = addItem(Datei1, QStringLiteral("Prefernces1"), QStringLiteral("Preferences"),
                          &THalvornWizardMain::Prefernces1Click);
    N1 = addSeparator(Datei1, QStringLiteral("N1"));
    Ende1 = addItem(Datei1, QStringLiteral("Ende1"), QStringLiteral("Quit"), &THalvornWizardMain::Ende1Click);

    Anzeige1 = MainMenu1->addMenu(QStringLiteral("View"));
    Anzeige1->setObjectName(QStringLiteral("Anzeige1"));
    Templates1 = addItem(Anzeige1, QStringLiteral("Templates1"), QStringLiteral("Templates"),
                         &THalvornWizardMain::Templates1Click);

    Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    About1 = addItem(Help1, QStringLiteral("About1"), QStringLiteral("About"), &THalvornWizardMain::About1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Makrolschen1 = addItem(PopupMenu1, QStringLiteral("Makrolschen1"), QStringLiteral("Delete Macro"),
                           &THalvornWizardMain::Makrolschen1Click);
    InsertMakro1 = addItem(PopupMenu1, QStringLiteral("InsertMakro1"), QStringLiteral("Insert Macro"),
                           &THalvornWizardMain::InsertMakro1Click);
    ChangeMakro1 = addItem(PopupMenu1, QStringLiteral("ChangeMakro1"), QStringLiteral("Change Macro"),
                           &THalvornWizardMain::ChangeMakro1Click);
    CopyMacro1 = addItem(PopupMenu1, QStringLiteral("CopyMacro1"), QStringLiteral("Copy Macro"),
                         &THalvornWizardMain::CopyMacro1Click);
    ConnectGuarded(PopupMenu1, &QMenu::aboutToShow, this, &THalvornWizardMain::PopupMenu1Popup);
}

void THalvornWizardMain::CreateToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setFixedHeight(DesignScale::Px(29));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // One row with the exact gaps of the layout; the account pair stands last, so hiding it leaves
    // the others where they are.
    auto* row = new QWidget(ToolBar1);
    row->setObjectName(QStringLiteral("ToolBarRow"));
    QPalette black = row->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    row->setPalette(black);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(DesignScale::Px(8));
    Label2 = AddToolBarLabel(row, layout, QStringLiteral("Label2"), QStringLiteral("Shard:"));
    layout->addSpacing(DesignScale::Px(8));
    ComboBox2 = AddFolderBox(row, layout, QStringLiteral("ComboBox2"));
    layout->addSpacing(DesignScale::Px(17));
    Label3 = AddToolBarLabel(row, layout, QStringLiteral("Label3"), QStringLiteral("Char:"));
    layout->addSpacing(DesignScale::Px(8));
    ComboBox3 = AddFolderBox(row, layout, QStringLiteral("ComboBox3"));
    layout->addSpacing(DesignScale::Px(14));
    Label1 = AddToolBarLabel(row, layout, QStringLiteral("Label1"), QStringLiteral("Account:"));
    layout->addSpacing(DesignScale::Px(8));
    ComboBox1 = AddFolderBox(row, layout, QStringLiteral("ComboBox1"));
    layout->addStretch(1);
    ToolBar1->addWidget(row);

    // Every selection the user makes raises the change event; the program's own selections are
    // made with the signals blocked.
    // Every pick of the user counts, the entry already shown included, so that a character left
    // chosen after a cancelled save can be picked again; the program's own selections do not.
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, &THalvornWizardMain::ComboBox1Change);
    ConnectGuarded(ComboBox2, &QComboBox::activated, this, &THalvornWizardMain::ComboBox2Change);
    ConnectGuarded(ComboBox3, &QComboBox::activated, this, &THalvornWizardMain::ComboBox3Change);
}

void THalvornWizardMain::CreateMacroList()
{
    ListView1 = new MacroListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(static_cast<int>(kColumns.size()));
    QStringList captions;
    for (const Column& column : kColumns)
        captions << QString::fromUtf16(column.caption);
    ListView1->setHeaderLabels(captions);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsMovable(false);
    for (int i = 0; i < static_cast<int>(kColumns.size()); ++i)
        ListView1->header()->resizeSection(i, DesignScale::Px(kColumns[static_cast<std::size_t>(i)].width));
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette colours = ListView1->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    ListView1->setPalette(colours);
    // Pressing a row and moving the mouse starts a drag of the row.
    ListView1->setDragEnabled(true);
    ListView1->setDragDropMode(QAbstractItemView::DragOnly);
    ListView1->setDefaultDropAction(Qt::CopyAction);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(pos)); });
    ListView1->viewport()->setMouseTracking(true);
    ListView1->viewport()->installEventFilter(this);
    setCentralWidget(ListView1);
}

bool THalvornWizardMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == ListView1->viewport())
        RunGuarded([this, event] { ListView1MouseMove(static_cast<QMouseEvent*>(event)); });
    return QMainWindow::eventFilter(watched, event);
}

// ---- The macro table and its list -------------------------------------------------------------

void THalvornWizardMain::ClearMacros()
{
    FMacros.ClearMacros();
}

int THalvornWizardMain::FindMacroIndex(const QString& caption) const
{
    return FMacros.FindMacroIndex(TextCodec::ToBytes(caption));
}

void THalvornWizardMain::RefreshMacroList()
{
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    for (const MacroRow& row : FMacros.ListRows()) {
        QStringList cells{TextCodec::ToText(row.Caption)};
        for (const std::string& cell : row.Cells)
            cells << TextCodec::ToText(cell);
        auto* item = new QTreeWidgetItem(cells);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        items << item;
    }
    ListView1->addTopLevelItems(items);
    ListView1->clearSelection();
}

void THalvornWizardMain::LoadMacroFile(const QString& fileName)
{
    const MacroLoadResult result = FMacros.LoadMacroFile(FileName::ToPath(fileName));
    RefreshMacroList();
    if (result.Truncated) {
        ShowMessage(QStringLiteral("This file holds more macros than the editor can hold (400). Only the first 400 "
                                   "were loaded: saving them would leave the others out of the file."));
    }
}

void THalvornWizardMain::SaveMacroFile(const QString& fileName)
{
    FMacros.SaveMacroFile(FileName::ToPath(fileName));
}

// ---- Account, shard and character boxes -------------------------------------------------------
// Folder paths are the texts joined as they are: the client folder is expected to end in "/".

void THalvornWizardMain::FillAccounts()
{
    FillFolderBox(ComboBox1, FUOPath + DesktopFolder());
    if (ComboBox1->count() > 1) {
        SelectEntry(ComboBox1, 1);
        FillShards(ComboBox1->currentText());
    }
    Label1->setHidden(!FMultiAccounts);
    ComboBox1->setHidden(!FMultiAccounts);
}

void THalvornWizardMain::FillShards(const QString& account)
{
    FillFolderBox(ComboBox2, FUOPath + DesktopFolder() + account + QLatin1Char('/'));
    if (ComboBox2->count() > 1) {
        SelectEntry(ComboBox2, 1);
        FillCharacters(account, ComboBox2->currentText());
    }
}

void THalvornWizardMain::FillCharacters(const QString& account, const QString& shard)
{
    FillFolderBox(ComboBox3, FUOPath + DesktopFolder() + account + QLatin1Char('/') + shard + QLatin1Char('/'));
    SelectEntry(ComboBox3, 0);
    FLastCharIndex = 0;
}

void THalvornWizardMain::ResetAccountSelection()
{
    SelectEntry(ComboBox1, 0);
    SelectEntry(ComboBox2, 0);
    SelectEntry(ComboBox3, 0);
    FLastCharIndex = 0;
}

void THalvornWizardMain::ComboBox1Change()
{
    if (ComboBox1->currentText() == NoneEntry())
        return;
    FillShards(ComboBox1->currentText());
}

void THalvornWizardMain::ComboBox2Change()
{
    if (ComboBox2->currentText() == NoneEntry())
        return;
    FillCharacters(ComboBox1->currentText(), ComboBox2->currentText());
}

void THalvornWizardMain::ComboBox3Change()
{
    if (ComboBox3->currentIndex() == FLastCharIndex)
        return;
    if (ComboBox3->currentText() != NoneEntry()) {
        switch (AskToSave()) {
        case kYes:
            SaveDialog1.InitialDir = FLastDir;
            if (!SaveThroughDialog())
                return;
            break;
        case kCancel:
            SelectEntry(ComboBox3, FLastCharIndex);
            return;
        default:
            break;
        }
        ClearMacros();
        const QString macroFile = FUOPath + DesktopFolder() + ComboBox1->currentText() + QLatin1Char('/')
            + ComboBox2->currentText() + QLatin1Char('/') + ComboBox3->currentText() + QStringLiteral("/macros.txt");
        // The client's folders may differ in letter case from these names; find them as Windows would.
        const QString found = FileName::FromPath(ResolvePathIgnoringCase(FileName::ToPath(macroFile)));
        LoadMacroFile(found);
        FLastDir = FolderOf(found);
    }
    if (ComboBox3->currentIndex() != 0)
        FLastCharIndex = ComboBox3->currentIndex();
}

// ---- Settings ---------------------------------------------------------------------------------

void THalvornWizardMain::LoadSettings()
{
    const std::string path = FileName::ToPath(SettingsFileName());
    if (!SettingsFile::Exists(path))
        return;
    const SettingsFile settings = SettingsFile::Read(path);

    // Each value is applied in its turn, so that a bad value leaves what came before it applied.
    const int left = settings.IntValue("XPos");
    const int top = settings.IntValue("YPos");
    const int width = settings.IntValue("Width");
    const int height = settings.IntValue("Height");
    const int templatesWidth = settings.IntValue("templwidth");
    const int templatesHeight = settings.IntValue("templheight");
    const int templatesLeft = settings.IntValue("templleft");
    const int templatesTop = settings.IntValue("templtop");

    FTemplatesBounds.setWidth(templatesWidth);
    FTemplatesBounds.setHeight(templatesHeight);
    FTemplatesBounds.moveLeft(templatesLeft);
    FTemplatesBounds.moveTop(templatesTop);
    FTemplatesVisible = settings.Value("templvis") == "TRUE";

    std::array<int, kStoredColumns> columnWidths{};
    for (int i = 0; i < kStoredColumns; ++i)
        columnWidths[static_cast<std::size_t>(i)] = settings.IntValue(ColumnKey(i));

    FMultiAccounts = settings.Value("MAcc") == "true";
    FLastDir = FileName::FromPath(settings.Value("Path"));
    FUOPath = FileName::FromPath(settings.Value("UOPath"));

    // The window's place is that of its frame; its size is that of the window inside the frame
    // that the window manager adds, which is the size the program can set exactly.
    move(left, top);
    resize(width, height);

    for (int i = 0; i < kStoredColumns; ++i)
        ListView1->header()->resizeSection(i, columnWidths[static_cast<std::size_t>(i)]);

    OpenDialog1.InitialDir = FLastDir;
    SaveDialog1.InitialDir = FLastDir;
}

void THalvornWizardMain::SaveSettings()
{
    SettingsFile settings;
    settings.SetInt("XPos", x());
    settings.SetInt("YPos", y());
    settings.SetInt("Width", width());
    settings.SetInt("Height", height());
    for (int i = 0; i < kStoredColumns; ++i)
        settings.SetInt(ColumnKey(i), ListView1->header()->sectionSize(i));
    settings.Set("Path", FileName::ToPath(FLastDir));
    settings.Set("UOPath", FileName::ToPath(FUOPath));
    settings.SetInt("templwidth", FTemplatesBounds.width());
    settings.SetInt("templheight", FTemplatesBounds.height());
    settings.SetInt("templleft", FTemplatesBounds.left());
    settings.SetInt("templtop", FTemplatesBounds.top());
    settings.Set("templvis", FTemplatesVisible ? "TRUE" : "FALSE");
    settings.Set("MAcc", FMultiAccounts ? "true" : "false");
    settings.Write(FileName::ToPath(SettingsFileName()));
}

// ---- Start and the file commands --------------------------------------------------------------

void THalvornWizardMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
}

void THalvornWizardMain::FormShow()
{
    const QString templates = ProgramDir() + QStringLiteral("Templates");
    if (!QFileInfo(templates).isDir() && !QDir().mkdir(templates)) {
        const QString message = QStringLiteral("Verzeichnis \"%1\" kann nicht erstellt werden").arg(templates);
        throw std::runtime_error(message.toStdString());
    }
    LoadSettings();
    FillAccounts();
}

int THalvornWizardMain::AskToSave()
{
    if (!FMacros.FModified)
        return 0;
    return HLVNSaveReminder->exec();
}

bool THalvornWizardMain::SaveThroughDialog()
{
    if (!SaveDialog1.Execute(this))
        return false;
    SaveMacroFile(SaveDialog1.FileName);
    FLastDir = FolderOf(SaveDialog1.FileName);
    return true;
}

void THalvornWizardMain::Neu1Click()
{
    switch (AskToSave()) {
    case 0:
    case kNo:
        break;
    case kYes:
        if (!SaveThroughDialog())
            return;
        break;
    default:
        return;
    }
    ClearMacros();
    RefreshMacroList();
}

void THalvornWizardMain::ffnen1Click()
{
    // Every answer goes on to the open dialog: cancelling that one keeps the changes.
    if (AskToSave() == kYes) {
        SaveDialog1.InitialDir = FLastDir;
        SaveThroughDialog();
    }
    OpenDialog1.InitialDir = FLastDir;
    if (OpenDialog1.Execute(this)) {
        ClearMacros();
        LoadMacroFile(OpenDialog1.FileName);
        FLastDir = FolderOf(OpenDialog1.FileName);
    }
    ResetAccountSelection();
}

void THalvornWizardMain::Speichern1Click()
{
    SaveDialog1.InitialDir = FLastDir;
    SaveThroughDialog();
}

void THalvornWizardMain::Ende1Click()
{
    close();
}

void THalvornWizardMain::FormCloseQuery(bool& canClose)
{
    switch (AskToSave()) {
    case 0:
    case kNo:
        SaveSettings();
        break;
    case kYes:
        if (SaveThroughDialog())
            SaveSettings();
        else
            canClose = false;
        break;
    default:
        canClose = false;
        break;
    }
}

void THalvornWizardMain::closeEvent(QCloseEvent* event)
{
    // An error while saving keeps the window open.
    bool canClose = false;
    RunGuarded([this, &canClose] {
        bool allowed = true;
        FormCloseQuery(allowed);
        canClose = allowed;
    });
    event->setAccepted(canClose);
}

// ---- Handlers whose windows and list operations join later --------------------------------------

void THalvornWizardMain::Prefernces1Click()
{
}

void THalvornWizardMain::Templates1Click()
{
}

void THalvornWizardMain::About1Click()
{
}

QTreeWidgetItem* THalvornWizardMain::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void THalvornWizardMain::PopupMenu1Popup()
{
    const bool rowSelected = SelectedRow() != nullptr;
    Makrolschen1->setEnabled(rowSelected);
    ChangeMakro1->setEnabled(rowSelected);
}

void THalvornWizardMain::Makrolschen1Click()
{
    const QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    const int index = FindMacroIndex(row->text(0));
    if (index == 0) {
        ShowMessage(QStringLiteral("Deletemakro Index Violation - Please Report this error!"));
        return;
    }
    // Only the key is emptied: the record stays counted and is never used again.
    FMacros[index].Key.clear();
    FMacros.FModified = true;
    RefreshMacroList();
}

void THalvornWizardMain::InsertMakro1Click()
{
    if (!FMacros.CanAddMacro()) {
        ShowMessage(TextCodec::ToText(TableFullMessage));
        return;
    }
    HLVNShowMakro->LoadMacro(0);
    if (HLVNShowMakro->exec() != ModalResult::Ok)
        return;
    // The dialog has written record FMacroCount + 1.
    FMacros.FModified = true;
    ++FMacros.FMacroCount;
    RefreshMacroList();
}

void THalvornWizardMain::ChangeMakro1Click()
{
    const QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    const int index = FindMacroIndex(row->text(0));
    if (index == 0) {
        ShowMessage(QStringLiteral("Changemakro Index Violation - Please Report this error!"));
        return;
    }
    HLVNShowMakro->LoadMacro(index);
    if (HLVNShowMakro->exec() != ModalResult::Ok)
        return;
    FMacros.FModified = true;
    RefreshMacroList();
}

void THalvornWizardMain::CopyMacro1Click()
{
    const QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    if (!FMacros.CanAddMacro()) {
        ShowMessage(TextCodec::ToText(TableFullMessage));
        return;
    }
    const QString sourceCaption = row->text(0);
    const int n = FMacros.FMacroCount + 1;
    HLVNinstemp->setWindowTitle(QStringLiteral("Copy Macro"));
    if (HLVNinstemp->exec() != ModalResult::Ok)
        return;

    TMacroRecord& copy = FMacros[n];
    copy.Key = TextCodec::ToBytes(HLVNinstemp->KeyExaminer1->KeyName);
    copy.Shift = HLVNinstemp->CheckBox3->isChecked();
    copy.Alt = HLVNinstemp->CheckBox2->isChecked();
    copy.Ctrl = HLVNinstemp->CheckBox1->isChecked();
    copy.Caption = HotkeyCaption(copy.Key, copy.Ctrl, copy.Alt, copy.Shift);

    const int source = FindMacroIndex(sourceCaption);
    if (source == 0) {
        ShowMessage(QStringLiteral("Copy Macro Index Violation - Please Report this error!"));
        copy = TMacroRecord{};
        return;
    }
    // All ten commands, gaps included, so every command keeps its place.
    copy.Commands = FMacros[source].Commands;
    ++FMacros.FMacroCount;
    RefreshMacroList();
    FMacros.FModified = true;
}

void THalvornWizardMain::ListView1MouseMove(QMouseEvent* event)
{
    QTreeWidgetItem* row = ListView1->itemAt(event->position().toPoint());
    if (!row)
        return;
    const int position = ListView1->indexOfTopLevelItem(row);
    if (position == FHoverIndex)
        return;
    SimplePanel->setText(QStringLiteral("Key: ") + row->text(0));
    FHoverIndex = position;
}
