#include "components/FolderChooserDialog.h"

#include "core/FolderListing.h"
#include "core/IoError.h"
#include "core/WinePrefix.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/Fonts.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

constexpr int FolderRole = Qt::UserRole;

QString RootFolder()
{
    return QStringLiteral("/");
}

// `name` inside `folder`.
QString Joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// `folder` is `root` or lies below it.
bool Contains(const QString& root, const QString& folder)
{
    return folder == root || folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// A hint that shows `text` as it is, also where Qt would take it for rich text.
QString PlainHint(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->move(DesignScale::px(left), DesignScale::px(top));
    label->adjustSize();
    return label;
}

QGroupBox* AddGroupBox(QWidget* parent, const QString& objectName, const QString& title, int top)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    box->setGeometry(DesignScale::rect(16, top, 337, 46));
    return box;
}

QPushButton* AddPushButton(QWidget* parent, const QString& objectName, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(DesignScale::rect(left, 392, 75, 25));
    return button;
}

} // namespace

FolderChooserDialog::FolderChooserDialog(QWidget* parent)
    : ModalDialog(parent, CloseBox::Shown)
{
    setObjectName(QStringLiteral("FolderChooserDialog"));
    setWindowTitle(QStringLiteral("Verzeichnis w\u00e4hlen"));
    setDesignClientSize(369, 429);
    setFont(fontOf(QStringLiteral("MS Sans Serif"), DesignScale::px(13)));
    move(DesignScale::px(181), DesignScale::px(112));

    driveLabel_ = AddLabel(this, QStringLiteral("driveLabel"), QStringLiteral("Laufwerk:"), 16, 8);
    driveBox_ = new QComboBox(this);
    driveBox_->setObjectName(QStringLiteral("driveBox"));
    driveBox_->setGeometry(DesignScale::rect(16, 26, 305, 24));

    newFolderButton_ = new QToolButton(this);
    newFolderButton_->setObjectName(QStringLiteral("newFolderButton"));
    newFolderButton_->setGeometry(DesignScale::rect(328, 25, 25, 25));
    newFolderButton_->setAutoRaise(true);
    newFolderButton_->setFocusPolicy(Qt::NoFocus);
    newFolderButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    newFolderButton_->setToolTip(QStringLiteral("Neues Verzeichnis erstellen"));

    folderLabel_ = AddLabel(this, QStringLiteral("folderLabel"), QStringLiteral("Verzeichnis:"), 16, 58);
    folderList_ = new QTreeWidget(this);
    folderList_->setObjectName(QStringLiteral("folderList"));
    folderList_->setGeometry(DesignScale::rect(16, 76, 337, 200));
    folderList_->setHeaderHidden(true);
    folderList_->setRootIsDecorated(false);
    folderList_->setItemsExpandable(false);
    folderList_->setExpandsOnDoubleClick(false);
    folderList_->setIndentation(DesignScale::px(12));
    // Every entry stays open: the list shows the path as indented folders, with no branch marks.
    folderList_->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    folderList_->installEventFilter(this);

    startFolderBox_ = AddGroupBox(this, QStringLiteral("startFolderBox"), QStringLiteral("Momentanes Verzeichnis:"), 284);
    startFolderLabel_ = AddLabel(startFolderBox_, QStringLiteral("startFolderLabel"), QString(), 8, 20);
    currentFolderBox_ =
        AddGroupBox(this, QStringLiteral("currentFolderBox"), QStringLiteral("Gew\u00e4hltes Verzeichnis:"), 336);
    currentFolderLabel_ = AddLabel(currentFolderBox_, QStringLiteral("currentFolderLabel"), QString(), 8, 20);

    okButton_ = AddPushButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 192);
    cancelButton_ = AddPushButton(this, QStringLiteral("cancelButton"), QStringLiteral("Abbruch"), 278);

    fillDrives();
    // The working folder may have been removed since the program started; the root is always there.
    try {
        setCurrentFolder(QDir::currentPath());
    } catch (const IoError&) {
        setCurrentFolder(RootFolder());
    }

    connectGuarded(newFolderButton_, &QToolButton::clicked, this, &FolderChooserDialog::createFolder);
    connectGuarded(driveBox_, &QComboBox::activated, this, &FolderChooserDialog::chooseDrive);
    connectGuarded(folderList_, &QTreeWidget::itemDoubleClicked, this, &FolderChooserDialog::openEntry);
    connect(okButton_, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

void FolderChooserDialog::fillDrives()
{
    drives_ = {{RootFolder(), RootFolder()}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir())
            continue;
        root = QDir::cleanPath(root);
        const bool known = std::any_of(drives_.cbegin(), drives_.cend(), [&](const Drive& d) { return d.folder == root; });
        if (!known)
            drives_.append({root, root});
    }
    const std::string prefix = WinePrefix::locate(qgetenv("WINEPREFIX").toStdString(), qgetenv("HOME").toStdString());
    if (!prefix.empty()) {
        for (const WineDrive& drive : WinePrefix(prefix).drives()) {
            const QString folder = FileName::fromPath(drive.folder);
            drives_.append({FileName::fromPath(drive.name) + QStringLiteral("  ") + folder, folder});
        }
    }
    for (const Drive& drive : drives_)
        driveBox_->addItem(drive.caption, drive.folder);
}

int FolderChooserDialog::driveOf(const QString& folder) const
{
    // The drive with the longest root that holds the folder; the chosen drive among equals.
    int best = 0;
    for (int i = 0; i < drives_.size(); ++i) {
        const QString& root = drives_[i].folder;
        if (!Contains(root, folder))
            continue;
        const qsizetype bestLength = drives_[best].folder.size();
        if (root.size() > bestLength || (root.size() == bestLength && i == driveBox_->currentIndex()))
            best = i;
    }
    return best;
}

void FolderChooserDialog::setCurrentFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QFileInfo info(path);
    if (!info.isDir())
        throwIoError("Cannot open folder", FileName::toPath(path), info.exists() ? ENOTDIR : ENOENT);
    currentFolder_ = path;
    const int drive = driveOf(path);
    driveBox_->setCurrentIndex(drive);
    driveFolders_[drive] = path;
    fillList();
    currentFolderLabel_->setText(shortenedFolder(path, currentFolderLabel_->fontMetrics(), folderList_->width()));
    currentFolderLabel_->adjustSize();
    renewHints();
}

void FolderChooserDialog::setStartFolder(const QString& folder)
{
    startFolderLabel_->setText(folder);
    startFolderLabel_->adjustSize();
    renewHints();
}

void FolderChooserDialog::rereadFolders()
{
    fillList();
}

void FolderChooserDialog::fillList()
{
    folderList_->clear();
    const QString root = drives_[driveBox_->currentIndex()].folder;
    auto* entry = new QTreeWidgetItem(folderList_, {root});
    entry->setData(0, FolderRole, root);
    QString path = root;
    const QStringList names = currentFolder_.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        path = Joined(path, name);
        entry = new QTreeWidgetItem(entry, {name});
        entry->setData(0, FolderRole, path);
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (QTreeWidgetItem* up = entry; up; up = up->parent())
        up->setIcon(0, openIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const std::string& name : listSubFolders(FileName::toPath(Joined(currentFolder_, QString())))) {
        auto* sub = new QTreeWidgetItem(entry, {FileName::fromPath(name)});
        sub->setData(0, FolderRole, Joined(currentFolder_, FileName::fromPath(name)));
        sub->setIcon(0, closedIcon);
    }
    folderList_->expandAll();
    folderList_->setCurrentItem(entry);
}

void FolderChooserDialog::renewHints()
{
    currentFolderLabel_->setToolTip(PlainHint(currentFolderLabel_->text()));
    startFolderLabel_->setToolTip(PlainHint(startFolderLabel_->text()));
}

QString FolderChooserDialog::shortenedFolder(const QString& folder, const QFontMetrics& metrics, int maxWidth)
{
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= maxWidth; };
    if (fits(folder))
        return folder;
    QStringList names = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return folder;
    const QString name = names.takeLast();
    const QString root = folder.startsWith(QLatin1Char('/')) ? RootFolder() : QString();
    const QString dots = QStringLiteral("...");
    while (!names.isEmpty()) {
        names.removeFirst();
        QStringList parts{dots};
        parts << names << name;
        const QString shortened = root + parts.join(QLatin1Char('/'));
        if (fits(shortened))
            return shortened;
    }
    const QString shortest = dots + QLatin1Char('/') + name;
    return fits(shortest) ? shortest : metrics.elidedText(shortest, Qt::ElideRight, maxWidth);
}

void FolderChooserDialog::createFolder()
{
    const std::optional<QString> name =
        inputBox(QStringLiteral("Verzeichnis erstellen"), QStringLiteral("Bitte einen Namen eingeben:"), QString());
    if (!name)
        return;
    const QString path = Joined(currentFolder_, *name);
    std::error_code made;
    std::filesystem::create_directory(FileName::toPath(path), made);
    rereadFolders();
    // A folder that could not be made is not entered; the error names the reason it was not made.
    if (made && !QFileInfo(path).isDir())
        throwIoError("Cannot create folder", FileName::toPath(path), made.value());
    setCurrentFolder(path);
}

void FolderChooserDialog::chooseDrive(int index)
{
    if (index < 0 || index >= drives_.size())
        return;
    // The box already shows the chosen drive; a folder that cannot be entered puts it back.
    const int shown = driveOf(currentFolder_);
    try {
        setCurrentFolder(driveFolders_.value(index, drives_[index].folder));
    } catch (...) {
        driveBox_->setCurrentIndex(shown);
        throw;
    }
}

void FolderChooserDialog::openEntry(QTreeWidgetItem* entry)
{
    if (entry)
        setCurrentFolder(entry->data(0, FolderRole).toString());
}

void FolderChooserDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    if (!event->spontaneous())
        renewHints();
}

bool FolderChooserDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == folderList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runGuarded([this] { openEntry(folderList_->currentItem()); });
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}
