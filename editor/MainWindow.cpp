#include "editor/MainWindow.h"

#include "core/FolderListing.h"
#include "core/NameCase.h"
#include "core/SettingsFile.h"
#include "editor/DropTargetList.h"
#include "editor/FormKit.h"
#include "editor/ListEntryText.h"
#include "components/JpegDecoder.h"
#include "components/KeyCaptureBox.h"
#include "components/SplashScreen.h"
#include "platform/AppFolders.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/FileName.h"
#include "platform/Fonts.h"
#include "platform/FramePlace.h"
#include "platform/ModalResult.h"
#include "platform/ScreenBounds.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The save prompt's answers.
constexpr int kYes = ModalResult::Ok;
constexpr int kNo = ModalResult::Cancel;
constexpr int kCancel = ModalResult::PromptCancel;

// Entry 0 of every folder box.
QString noneEntry()
{
    return QStringLiteral("--None--");
}

std::string desktopFolder()
{
    return "desktop/";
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

// Whether new main windows run their splash screen (MainWindow::setSplashAutoStart).
bool splashAutoStart = true;

std::string columnKey(int column)
{
    return "Col" + std::to_string(column + 1);
}

// The folder part of a file name: everything up to and including its last "/".
QString folderOf(const QString& fileName)
{
    return fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1);
}

std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

// The name part of a path: everything after its last "/".
std::string nameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// Whether `file` names the file at `path`, through whatever name; false for an empty `file`.
bool isSameFile(const std::string& file, const std::string& path)
{
    std::error_code error;
    return !file.empty() && std::filesystem::equivalent(file, path, error);
}

// Selects an entry without raising the box's change event, as a selection made by the program.
void selectEntry(QComboBox* box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

// Empties the box, adds "--None--" and the sub-folders of `folder`; no entry is selected. A folder
// name need not be valid UTF-8: each entry shows its name as readable text and keeps the name's
// bytes as its data, from which the paths below it are made.
void fillFolderBox(QComboBox* box, const std::string& folder)
{
    auto entry = [](const QString& text, const std::string& name) {
        auto* item = new QStandardItem(text);
        item->setData(FileName::toData(name), Qt::UserRole);
        return item;
    };
    const std::vector<std::string> names = listSubFolders(folder);
    QList<QStandardItem*> entries;
    entries.reserve(static_cast<qsizetype>(names.size()) + 1);
    entries.append(entry(noneEntry(), FileName::toPath(noneEntry())));
    for (const std::string& name : names)
        entries.append(entry(FileName::readable(name), name));
    // All entries go into the box's own model (QComboBox makes a QStandardItemModel, and the folder
    // boxes keep it) with one insertion: the box and its list take one change, not one for each
    // entry and its data.
    const QSignalBlocker blocker(box);
    box->clear();
    static_cast<QStandardItemModel*>(box->model())->invisibleRootItem()->appendRows(entries);
    box->setCurrentIndex(-1);
}

// The folder name of the box's selected entry as the file system's bytes; empty when none is selected.
std::string folderName(const QComboBox* box)
{
    return FileName::fromData(box->currentData());
}

// The macro list: its rows can be dragged to the template list, and it takes templates dropped
// from there. It is made before the other windows, since the templates window is given it.
QTreeWidget* makeMacroList(MainWindow* window)
{
    auto* list = new DropTargetList<QTreeWidget>(window);
    list->onDrop = [window](const QObject* source) { window->dropOnMacroList(source); };
    return list;
}

QComboBox* addFolderBox(QWidget* row, QHBoxLayout* layout, const QString& objectName)
{
    auto* box = new QComboBox(row);
    box->setObjectName(objectName);
    box->setFixedWidth(DesignScale::px(145));
    layout->addWidget(box);
    return box;
}

QLabel* addToolBarLabel(QWidget* row, QHBoxLayout* layout, const QString& objectName, const QString& text)
{
    auto* label = new QLabel(text, row);
    label->setObjectName(objectName);
    layout->addWidget(label);
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , macroList(makeMacroList(this))
    , openDialog(FileDialog::Kind::Open, QStringLiteral("Open File"),
                  {QStringLiteral("Macros.txt (Macros.txt)"), QStringLiteral("Alle Dateien (*)")}, QStringLiteral("txt"),
                  QStringLiteral("Macros.txt"))
    , saveDialog(FileDialog::Kind::Save, QStringLiteral("Save File"),
                  {QStringLiteral("Macros.txt (Macros.txt)"), QStringLiteral("Alle Dateien (*)")}, QStringLiteral("txt"),
                  QStringLiteral("Macros.txt"))
    // The splash runs here, and start-up waits for it before the other windows are made.
    , splashScreen_(runSplashScreen())
    // The other windows, in the program's start-up order after the main window: each is given
    // what it uses when it is made.
    , spellBook_(this)
    , macroDialog_(macros, &commandBuilder_, &spellBook_, this)
    , commandBuilder_(&spellBook_, &customCommandDialog_, this)
    , customCommandDialog_(this)
    , savePrompt_(this)
    , aboutBox_(this)
    , preferencesDialog_(this)
    , templatesWindow_(macroList, this)
    , hotkeyDialog_(macros, this)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Halvorn Wizard"));
    setFont(FormKit::formFont(QStringLiteral("Verdana"), 13));
    FramePlace::resize(this, DesignScale::size(691, 537));
    FramePlace::move(this, {DesignScale::px(128), DesignScale::px(178)});

    createMenus();
    createToolBar();
    createMacroList();

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(DesignScale::px(19));
    // One simple text panel. A label of its own keeps the text when menus send their status tips.
    statusText = new QLabel(bar);
    statusText->setObjectName(QStringLiteral("statusText"));
    bar->addWidget(statusText, 1);
}

void MainWindow::setSplashAutoStart(bool autoStart)
{
    splashAutoStart = autoStart;
}

SplashScreen* MainWindow::runSplashScreen()
{
    auto* splash = new SplashScreen(this);
    splash->setShowOptions(SplashScreen::Orientation::Center);
    splash->setTextOrientation(SplashScreen::TextOrientation::Bottom);
    splash->setExitOnClick(true);
    splash->setWait(2.0);
    QFont font = fontOf(QStringLiteral("Verdana"), 20);
    font.setBold(true);
    splash->setFont(font);
    splash->setFontColor(Qt::red);
    splash->setTextBackgroundColor(Qt::black);
    // A picture that cannot be read or decoded is an empty one: the splash then shows nothing.
    QFile picture(QStringLiteral(":/splash.jpg"));
    splash->setPicture(JpegDecoder::decode(picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray()).image);
    splash->setText(QStringLiteral("Halvorn Wizard 1.0.0.0"));
    splash->setTextTransparent(false);
    splash->setAutoStart(splashAutoStart);
    splash->ownerCreated();
    return splash;
}

void MainWindow::createMenus()
{
    QMenuBar* mainMenu = menuBar();
    mainMenu->setObjectName(QStringLiteral("menuBar"));

    auto addItem = [this](QMenu* menu, const QString& objectName, const QString& text, void (MainWindow::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(objectName);
        connectGuarded(action, &QAction::triggered, this, handler);
        return action;
    };
    auto addSeparator = [](QMenu* menu, const QString& objectName) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(objectName);
        return separator;
    };

    fileMenu = mainMenu->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    newAction = addItem(fileMenu, QStringLiteral("newAction"), QStringLiteral("New"), &MainWindow::newFile);
    newSeparator = addSeparator(fileMenu, QStringLiteral("newSeparator"));
    openAction = addItem(fileMenu, QStringLiteral("openAction"), QStringLiteral("Open"), &MainWindow::openFile);
    saveAction = addItem(fileMenu, QStringLiteral("saveAction"), QStringLiteral("Save"), &MainWindow::saveFile);
    saveSeparator = addSeparator(fileMenu, QStringLiteral("saveSeparator"));
    preferencesAction = addItem(fileMenu, QStringLiteral("preferencesAction"), QStringLiteral("Preferences"),
                          &MainWindow::showPreferences);
    quitSeparator = addSeparator(fileMenu, QStringLiteral("quitSeparator"));
    quitAction = addItem(fileMenu, QStringLiteral("quitAction"), QStringLiteral("Quit"), &MainWindow::quit);

    viewMenu = mainMenu->addMenu(QStringLiteral("View"));
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    templatesAction = addItem(viewMenu, QStringLiteral("templatesAction"), QStringLiteral("Templates"),
                         &MainWindow::showTemplates);

    helpMenu = mainMenu->addMenu(QStringLiteral("Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    aboutAction = addItem(helpMenu, QStringLiteral("aboutAction"), QStringLiteral("About"), &MainWindow::showAbout);

    macroListMenu = new QMenu(this);
    macroListMenu->setObjectName(QStringLiteral("macroListMenu"));
    deleteMacroAction = addItem(macroListMenu, QStringLiteral("deleteMacroAction"), QStringLiteral("Delete Macro"),
                           &MainWindow::deleteMacro);
    insertMacroAction = addItem(macroListMenu, QStringLiteral("insertMacroAction"), QStringLiteral("Insert Macro"),
                           &MainWindow::insertMacro);
    changeMacroAction = addItem(macroListMenu, QStringLiteral("changeMacroAction"), QStringLiteral("Change Macro"),
                           &MainWindow::changeMacro);
    copyMacroAction = addItem(macroListMenu, QStringLiteral("copyMacroAction"), QStringLiteral("Copy Macro"),
                         &MainWindow::copyMacro);
    connectGuarded(macroListMenu, &QMenu::aboutToShow, this, &MainWindow::enableMacroListMenu);
}

void MainWindow::createToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar->setFixedHeight(DesignScale::px(29));
    addToolBar(Qt::TopToolBarArea, toolBar);

    // One row with the exact gaps of the layout; the account pair stands last, so hiding it leaves
    // the others where they are.
    auto* row = new QWidget(toolBar);
    row->setObjectName(QStringLiteral("toolBarRow"));
    QPalette black = row->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    row->setPalette(black);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(DesignScale::px(8));
    shardLabel = addToolBarLabel(row, layout, QStringLiteral("shardLabel"), QStringLiteral("Shard:"));
    layout->addSpacing(DesignScale::px(8));
    shardBox = addFolderBox(row, layout, QStringLiteral("shardBox"));
    layout->addSpacing(DesignScale::px(17));
    characterLabel = addToolBarLabel(row, layout, QStringLiteral("characterLabel"), QStringLiteral("Char:"));
    layout->addSpacing(DesignScale::px(8));
    characterBox = addFolderBox(row, layout, QStringLiteral("characterBox"));
    layout->addSpacing(DesignScale::px(14));
    accountLabel = addToolBarLabel(row, layout, QStringLiteral("accountLabel"), QStringLiteral("Account:"));
    layout->addSpacing(DesignScale::px(8));
    accountBox = addFolderBox(row, layout, QStringLiteral("accountBox"));
    layout->addStretch(1);
    toolBar->addWidget(row);

    // Every selection the user makes raises the change event; the program's own selections are
    // made with the signals blocked. The account and shard boxes count a change of the selection
    // only: the entry already shown, picked again, keeps the boxes below as they are. In the
    // character box every pick counts, the entry already shown included, so that a character left
    // chosen after a cancelled save can be picked again.
    connectGuarded(accountBox, &QComboBox::currentIndexChanged, this, &MainWindow::chooseAccount);
    connectGuarded(shardBox, &QComboBox::currentIndexChanged, this, &MainWindow::chooseShard);
    connectGuarded(characterBox, &QComboBox::activated, this, &MainWindow::chooseCharacter);
}

void MainWindow::createMacroList()
{
    macroList->setObjectName(QStringLiteral("macroList"));
    macroList->setColumnCount(static_cast<int>(kColumns.size()));
    QStringList captions;
    for (const Column& column : kColumns)
        captions << QString::fromUtf16(column.caption);
    macroList->setHeaderLabels(captions);
    macroList->header()->setStretchLastSection(false);
    macroList->header()->setSectionsMovable(false);
    for (int i = 0; i < static_cast<int>(kColumns.size()); ++i)
        macroList->header()->resizeSection(i, DesignScale::px(kColumns[static_cast<std::size_t>(i)].width));
    macroList->setRootIsDecorated(false);
    macroList->setItemsExpandable(false);
    macroList->setUniformRowHeights(true);
    macroList->setAllColumnsShowFocus(true);
    macroList->setSelectionBehavior(QAbstractItemView::SelectRows);
    macroList->setSelectionMode(QAbstractItemView::SingleSelection);
    macroList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette colours = macroList->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    macroList->setPalette(colours);
    // Pressing a row and moving the mouse starts a drag of the row (see makeMacroList).
    macroList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(macroList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { macroListMenu->popup(macroList->viewport()->mapToGlobal(pos)); });
    macroList->viewport()->setMouseTracking(true);
    macroList->viewport()->installEventFilter(this);
    setCentralWidget(macroList);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == macroList->viewport())
        runGuarded([this, event] { showHoveredHotkey(static_cast<QMouseEvent*>(event)); });
    return QMainWindow::eventFilter(watched, event);
}

// ---- The macro table and its list -------------------------------------------------------------

void MainWindow::clearMacros()
{
    macros.clearMacros();
    tableFile.clear();
    cutFile.clear();
}

int MainWindow::findMacroIndex(const QString& caption) const
{
    return macros.findMacroIndex(TextCodec::toBytes(caption));
}

void MainWindow::refreshMacroList()
{
    macroList->clear();
    // The rows may now show other macros: the next row under the mouse is named, whichever it is.
    hoverIndex = -1;
    // The rows are made straight from the table's texts and go into the list at once.
    QList<QTreeWidgetItem*> items;
    items.reserve(macros.macroCount);
    // A long text shows its start and keeps the whole text as the cell's data.
    const auto setCell = [](QTreeWidgetItem* item, int column, std::string_view text) {
        if (text.size() <= ListCellLimit) {
            item->setText(column, TextCodec::toText(text));
        } else {
            item->setText(column, TextCodec::toShownText(text));
            item->setData(column, ListEntryText::WholeTextRole, TextCodec::toText(text));
        }
    };
    macros.forEachListRow([&items, &setCell](std::string_view caption,
                                             const std::array<std::string, CommandsPerMacro>& cells) {
        auto* item = new QTreeWidgetItem;
        setCell(item, 0, caption);
        for (int k = 0; k < CommandsPerMacro; ++k)
            setCell(item, k + 1, cells[static_cast<std::size_t>(k)]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        items.append(item);
    });
    macroList->addTopLevelItems(items);
    macroList->clearSelection();
}

void MainWindow::loadMacroFile(const QString& fileName)
{
    loadMacroFile(FileName::toPath(fileName));
}

void MainWindow::loadMacroFile(const std::string& path)
{
    MacroLoadResult result;
    try {
        result = macros.loadMacroFile(path);
    } catch (...) {
        // The callers empty the table before a load. After a failed one the list shows what the
        // table holds now, so that File, Save never writes other macros than the list shows, and
        // no character's macros count as loaded, so that whichever character is picked next loads.
        refreshMacroList();
        lastCharacterIndex = 0;
        throw;
    }
    refreshMacroList();
    tableFile = path;
    cutFile = result.truncated ? path : std::string();
    if (result.truncated) {
        showMessage(QStringLiteral("This file holds more macros than the editor can hold (400). Only the first 400 "
                                   "were loaded: saving them would leave the others out of the file."));
    }
}

void MainWindow::saveMacroFile(const QString& fileName)
{
    saveMacroFile(FileName::toPath(fileName));
}

void MainWindow::saveMacroFile(const std::string& path)
{
    macros.saveMacroFile(path);
    tableFile = path;
    if (isSameFile(cutFile, path))
        cutFile.clear();
}

// ---- Account, shard and character boxes -------------------------------------------------------
// Folder paths are the names joined as they are: the client folder is expected to end in "/".

void MainWindow::fillAccounts()
{
    fillFolderBox(accountBox, clientFolder + desktopFolder());
    if (accountBox->count() > 1) {
        selectEntry(accountBox, 1);
        fillShards(folderName(accountBox));
    }
    accountLabel->setHidden(!multipleAccounts);
    accountBox->setHidden(!multipleAccounts);
}

void MainWindow::fillShards(const std::string& account)
{
    fillFolderBox(shardBox, clientFolder + desktopFolder() + account + '/');
    if (shardBox->count() > 1) {
        selectEntry(shardBox, 1);
        fillCharacters(account, folderName(shardBox));
    }
}

void MainWindow::fillCharacters(const std::string& account, const std::string& shard)
{
    fillFolderBox(characterBox, clientFolder + desktopFolder() + account + '/' + shard + '/');
    selectEntry(characterBox, 0);
    lastCharacterIndex = 0;
}

void MainWindow::resetAccountSelection()
{
    selectEntry(accountBox, 0);
    selectEntry(shardBox, 0);
    selectEntry(characterBox, 0);
    lastCharacterIndex = 0;
}

void MainWindow::chooseAccount()
{
    if (accountBox->currentText() == noneEntry())
        return;
    fillShards(folderName(accountBox));
}

void MainWindow::chooseShard()
{
    if (shardBox->currentText() == noneEntry())
        return;
    fillCharacters(folderName(accountBox), folderName(shardBox));
}

void MainWindow::chooseCharacter()
{
    if (characterBox->currentIndex() == lastCharacterIndex)
        return;
    if (characterBox->currentText() != noneEntry()) {
        switch (askToSave()) {
        case kYes:
            if (!saveThroughDialog())
                return;
            break;
        case kCancel:
            selectEntry(characterBox, lastCharacterIndex);
            return;
        default:
            break;
        }
        clearMacros();
        const std::string macroFile = clientFolder + desktopFolder() + folderName(accountBox) + '/'
            + folderName(shardBox) + '/' + folderName(characterBox) + "/macros.txt";
        // The client's folders may differ in letter case from these names; find them as Windows would.
        const std::string found = resolvePathIgnoringCase(macroFile);
        loadMacroFile(found);
        lastDir = folderOf(found);
    }
    if (characterBox->currentIndex() != 0)
        lastCharacterIndex = characterBox->currentIndex();
}

// ---- Settings ---------------------------------------------------------------------------------

void MainWindow::loadSettings()
{
    const std::string path = FileName::toPath(settingsFilePath());
    if (!SettingsFile::exists(path))
        return;
    const SettingsFile settings = SettingsFile::read(path);
    // From here on every value is taken in, a malformed number as its current value.
    settingsFileUnread_ = false;

    // A number that is missing or malformed (a file written by hand, or by an older version) keeps
    // the value the window has, its layout's, and every other value still applies, so that nothing
    // the user wrote is lost at the next close. The bad keys are reported together at the end.
    QStringList errors;
    const auto number = [&settings, &errors](std::string_view key, int fallback) {
        try {
            return settings.intValue(key);
        } catch (const ConversionError& error) {
            errors << QString::fromUtf8(error.what());
            return fallback;
        }
    };
    const QRect frame = FramePlace::frame(this);
    const QRect templatesFrame = FramePlace::frame(&templatesWindow_);
    const int left = number("XPos", frame.x());
    const int top = number("YPos", frame.y());
    const int width = number("Width", frame.width());
    const int height = number("Height", frame.height());
    const int templatesWidth = number("templwidth", templatesFrame.width());
    const int templatesHeight = number("templheight", templatesFrame.height());
    const int templatesLeft = number("templleft", templatesFrame.x());
    const int templatesTop = number("templtop", templatesFrame.y());

    // As for the main window: the place and the size of the frame. Showing the templates window
    // rebuilds its list.
    // Sizes are held to what the screens can show, and a window placed wholly off them, or with its
    // title bar off them, comes onto the primary screen; values that fit apply exactly as stored.
    const QSize templatesSize = ScreenBounds::heldSize({templatesWidth, templatesHeight});
    FramePlace::resize(&templatesWindow_, templatesSize);
    FramePlace::move(&templatesWindow_, ScreenBounds::visiblePlace({templatesLeft, templatesTop}, templatesSize));
    templatesWindow_.setVisible(settings.value("templvis") == "TRUE");

    std::array<int, kStoredColumns> columnWidths{};
    for (int i = 0; i < kStoredColumns; ++i)
        columnWidths[static_cast<std::size_t>(i)] = number(columnKey(i), macroList->header()->sectionSize(i));

    multipleAccounts = settings.value("MAcc") == "true";
    lastDir = settings.value("Path");
    clientFolder = settings.value("UOPath");

    // The window's place and size are those of the frame that the window manager adds. A window
    // closed maximised stored the maximised frame, which fits the screen: it comes back unmaximised
    // in that place and size.
    const QSize size = ScreenBounds::heldSize({width, height});
    FramePlace::resize(this, size);
    FramePlace::move(this, ScreenBounds::visiblePlace({left, top}, size));

    for (int i = 0; i < kStoredColumns; ++i)
        macroList->header()->resizeSection(i, ScreenBounds::heldWidth(columnWidths[static_cast<std::size_t>(i)]));

    openDialog.initialDir = lastDir;
    saveDialog.initialDir = lastDir;

    // One error box for the file, one line for each bad key.
    if (!errors.isEmpty())
        showErrorBox(errors.join(QLatin1Char('\n')));
}

void MainWindow::saveSettings()
{
    const QString fileName = settingsFilePath();
    // Replacing a file that was not read would lose every value in it for this run's, most of
    // them the layout's.
    if (settingsFileUnread_) {
        showMessage(QStringLiteral("The settings file \"%1\" was not read at start, so it is left as it was: the "
                                   "settings of this session are not saved.")
                        .arg(fileName));
        return;
    }
    const std::string path = FileName::toPath(fileName);
    SettingsFile settings;
    // The places and sizes of the frames, as they are read at the next start.
    const QRect frame = FramePlace::frame(this);
    settings.setInt("XPos", frame.x());
    settings.setInt("YPos", frame.y());
    settings.setInt("Width", frame.width());
    settings.setInt("Height", frame.height());
    for (int i = 0; i < kStoredColumns; ++i)
        settings.setInt(columnKey(i), macroList->header()->sectionSize(i));
    // A folder whose name holds a line break cannot be stored (the settings file refuses it): its
    // key keeps the line the file held before, none if none, and one message says which.
    std::optional<SettingsFile> stored;
    QStringList notStored;
    const auto setFolder = [&](const char* key, const std::string& folder) {
        if (settings.set(key, folder))
            return;
        if (!stored)
            stored = SettingsFile::exists(path) ? SettingsFile::read(path) : SettingsFile();
        const std::string kept = stored->value(key);
        settings.set(key, kept);
        const QString outcome = kept.empty()
            ? QStringLiteral("the file held no \"%2\" value, so its line is left out.")
            : QStringLiteral("\"%2\" keeps the value it had there.");
        notStored << (QStringLiteral("The folder \"%1\" holds a line break in its name, which the settings file "
                                     "cannot hold: ")
                      + outcome)
                         .arg(FileName::readable(folder), QString::fromLatin1(key));
    };
    setFolder("Path", lastDir);
    setFolder("UOPath", clientFolder);
    const QRect templatesFrame = FramePlace::frame(&templatesWindow_);
    settings.setInt("templwidth", templatesFrame.width());
    settings.setInt("templheight", templatesFrame.height());
    settings.setInt("templleft", templatesFrame.x());
    settings.setInt("templtop", templatesFrame.y());
    settings.set("templvis", templatesWindow_.isVisible() ? "TRUE" : "FALSE");
    settings.set("MAcc", multipleAccounts ? "true" : "false");
    // The user's configuration folder for the program is made on the first close.
    createFolder(folderOf(fileName));
    settings.write(path);
    if (!notStored.isEmpty())
        showMessage(notStored.join(QLatin1Char('\n')));
}

// ---- Start and the file commands --------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { prepareForShow(); });
}

void MainWindow::prepareForShow()
{
    // Until loadSettings has taken its values in, a close keeps the file as it is.
    settingsFileUnread_ = SettingsFile::exists(FileName::toPath(settingsFilePath()));
    createFolder(templatesFolder());
    loadSettings();
    fillAccounts();
}

int MainWindow::askToSave()
{
    if (!macros.modified)
        return 0;
    return savePrompt_.exec();
}

std::optional<std::string> MainWindow::runFileDialog(FileDialog& dialog)
{
    // Every caller starts in the folder of the table's file and offers that file's name, so that a
    // save confirmed as offered goes back where the macros came from. Where the dialog cannot open
    // in that folder, it opens in another, where the name would stand for another file: it then
    // offers none, so that nothing is written or read there unless the user names the file.
    dialog.initialDir = lastDir;
    if (!dialog.startsInInitialDir())
        dialog.fileName.clear();
    else
        dialog.fileName = tableFile.empty() ? QStringLiteral("Macros.txt") : FileName::readable(nameOf(tableFile));
    if (!dialog.execute(this))
        return std::nullopt;
    // The client's Windows file system takes a name in any letter case: a file that the folder
    // holds as "macros.txt" is the one named "Macros.txt", read and replaced under its own name.
    return resolvePathIgnoringCase(FileName::toPath(dialog.fileName));
}

bool MainWindow::saveThroughDialog()
{
    const std::optional<std::string> path = runFileDialog(saveDialog);
    if (!path)
        return false;
    // Another file of that name may be another character's macros: it is replaced only when the
    // user says so. The table's own file is saved without a question. The file that the table holds
    // only the first 400 macros of is replaced only when the user says so too, told what is lost.
    // No is the default answer of both questions: a Return pressed out of habit keeps the file.
    std::error_code error;
    if (std::filesystem::is_regular_file(*path, error)) {
        QString question;
        if (isSameFile(cutFile, *path))
            question = QStringLiteral("The file \"%1\" holds more macros than the editor could load (400).\nReplacing "
                                      "it keeps only the 400 loaded macros: the others are lost.\nDo you want to "
                                      "replace it?");
        else if (!isSameFile(tableFile, *path))
            question = QStringLiteral("The file \"%1\" already exists.\nDo you want to replace it?");
        if (!question.isEmpty() && !askYesNo(question.arg(FileName::readable(*path)), DefaultAnswer::No))
            return false;
    }
    saveMacroFile(*path);
    lastDir = folderOf(*path);
    return true;
}

void MainWindow::newFile()
{
    switch (askToSave()) {
    case 0:
    case kNo:
        break;
    case kYes:
        if (!saveThroughDialog())
            return;
        break;
    default:
        return;
    }
    clearMacros();
    refreshMacroList();
}

void MainWindow::openFile()
{
    // Every answer goes on to the open dialog: cancelling that one keeps the changes.
    if (askToSave() == kYes)
        saveThroughDialog();
    if (const std::optional<std::string> path = runFileDialog(openDialog)) {
        clearMacros();
        loadMacroFile(*path);
        lastDir = folderOf(*path);
    }
    resetAccountSelection();
}

void MainWindow::saveFile()
{
    saveThroughDialog();
}

void MainWindow::quit()
{
    close();
}

void MainWindow::queryClose(bool& canClose)
{
    // The settings are written only when the window closes. When they cannot be written (a
    // read-only folder, a full disk) the error is shown and the window closes all the same: the
    // macros have had their own prompt, and keeping the window open would leave no way to quit.
    const auto writeSettings = [this] { runGuarded([this] { saveSettings(); }); };
    switch (askToSave()) {
    case 0:
    case kNo:
        writeSettings();
        break;
    case kYes:
        if (saveThroughDialog())
            writeSettings();
        else
            canClose = false;
        break;
    default:
        canClose = false;
        break;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An error while saving the macros keeps the window open.
    bool canClose = false;
    runGuarded([this, &canClose] {
        bool allowed = true;
        queryClose(allowed);
        canClose = allowed;
    });
    event->setAccepted(canClose);
}

// ---- Handlers whose windows and list operations join later --------------------------------------

void MainWindow::showPreferences()
{
    preferencesDialog_.clientFolder = clientFolder;
    preferencesDialog_.multipleAccounts = multipleAccounts;
    if (preferencesDialog_.exec() != ModalResult::Ok)
        return;
    clientFolder = preferencesDialog_.clientFolder;
    multipleAccounts = preferencesDialog_.multipleAccounts;
    // The boxes start again from the client folder, also when nothing was changed.
    fillAccounts();
}

void MainWindow::showTemplates()
{
    // A minimised window comes back as it was before; show() alone would leave it minimised.
    templatesWindow_.setWindowState(templatesWindow_.windowState() & ~Qt::WindowMinimized);
    templatesWindow_.show();
    templatesWindow_.raise();
    templatesWindow_.activateWindow();
}

void MainWindow::showAbout()
{
    aboutBox_.showOrRaise();
}

QTreeWidgetItem* MainWindow::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = macroList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int MainWindow::recordOfRow(QTreeWidgetItem* row) const
{
    // By the row's place, not its caption: a file may hold two macros of one hotkey, each its row.
    const int index = macros.recordOfRow(macroList->indexOfTopLevelItem(row));
    if (index == 0 || macros[index].caption != TextCodec::toBytes(ListEntryText::wholeText(row, 0)))
        return 0;
    return index;
}

void MainWindow::enableMacroListMenu()
{
    const bool rowSelected = selectedRow() != nullptr;
    deleteMacroAction->setEnabled(rowSelected);
    changeMacroAction->setEnabled(rowSelected);
}

void MainWindow::deleteMacro()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const int index = recordOfRow(row);
    if (index == 0) {
        showMessage(QStringLiteral("Deletemakro Index Violation - Please Report this error!"));
        return;
    }
    // Only the key is emptied: the record stays counted and is never used again.
    macros[index].key.clear();
    macros.modified = true;
    refreshMacroList();
}

void MainWindow::insertMacro()
{
    if (!macros.canAddMacro()) {
        showMessage(TextCodec::toText(TableFullMessage));
        return;
    }
    macroDialog_.loadMacro(0);
    if (macroDialog_.exec() != ModalResult::Ok)
        return;
    // The dialog has written record macroCount + 1.
    macros.modified = true;
    ++macros.macroCount;
    refreshMacroList();
}

void MainWindow::changeMacro()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const int index = recordOfRow(row);
    if (index == 0) {
        showMessage(QStringLiteral("Changemakro Index Violation - Please Report this error!"));
        return;
    }
    macroDialog_.loadMacro(index);
    if (macroDialog_.exec() != ModalResult::Ok)
        return;
    macros.modified = true;
    refreshMacroList();
}

void MainWindow::copyMacro()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    if (!macros.canAddMacro()) {
        showMessage(TextCodec::toText(TableFullMessage));
        return;
    }
    // The dialog changes neither the table nor the list: the row's record is the same after it.
    const int source = recordOfRow(row);
    const int n = macros.macroCount + 1;
    hotkeyDialog_.setWindowTitle(QStringLiteral("Copy Macro"));
    if (hotkeyDialog_.exec() != ModalResult::Ok)
        return;

    MacroRecord& copy = macros[n];
    takeHotkey(copy);

    if (source == 0) {
        showMessage(QStringLiteral("Copy Macro Index Violation - Please Report this error!"));
        copy = MacroRecord{};
        return;
    }
    // All ten commands, gaps included, so every command keeps its place.
    copy.commands = macros[source].commands;
    ++macros.macroCount;
    refreshMacroList();
    macros.modified = true;
}

void MainWindow::showHoveredHotkey(QMouseEvent* event)
{
    QTreeWidgetItem* row = macroList->itemAt(event->position().toPoint());
    if (!row)
        return;
    const int position = macroList->indexOfTopLevelItem(row);
    if (position == hoverIndex)
        return;
    statusText->setText(QStringLiteral("Key: ") + row->text(0));
    hoverIndex = position;
}

void MainWindow::takeHotkey(MacroRecord& record) const
{
    record.key = TextCodec::toBytes(hotkeyDialog_.keyBox->keyName);
    record.shift = hotkeyDialog_.shiftCheck->isChecked();
    record.alt = hotkeyDialog_.altCheck->isChecked();
    record.ctrl = hotkeyDialog_.ctrlCheck->isChecked();
    record.caption = hotkeyCaption(record.key, record.ctrl, record.alt, record.shift);
}

void MainWindow::dropOnMacroList(const QObject* source)
{
    runGuarded([this, source] { insertDroppedTemplate(source); });
}

void MainWindow::insertDroppedTemplate(const QObject* source)
{
    if (source == nullptr || source != templatesWindow_.templateList)
        return;
    if (!macros.canAddMacro()) {
        showMessage(TextCodec::toText(TableFullMessage));
        return;
    }
    // The template that the user's last selection in the template list loaded; no file is read.
    const Template& dropped = templatesWindow_.selectedTemplate();
    const int n = macros.macroCount + 1;
    hotkeyDialog_.setWindowTitle(QStringLiteral("Insert Template"));
    if (hotkeyDialog_.exec() != ModalResult::Ok)
        return;

    MacroRecord& record = macros[n];
    takeHotkey(record);
    record.commands = dropped.lines;
    ++macros.macroCount;
    refreshMacroList();
    macros.modified = true;
}
