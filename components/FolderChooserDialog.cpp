/*
 * A modal dialog for picking a folder. It has a drive box, and a list that shows the path from the
 * chosen drive's root down to the current folder as indented entries, with the current folder's
 * subfolders below it. It also has the start and current folders in two group boxes, and a button
 * that makes a new folder. fillDrives builds drives_ once. After that, setCurrentFolder is the
 * only step that changes the current folder: it picks the drive, remembers the folder for that
 * drive, rebuilds the list and the label, and renews the hints. A folder that cannot be opened
 * comes out as an IoError, which setNearestFolder catches to walk up to a parent that opens.
 */
#include "components/FolderChooserDialog.h"

#include "core/FolderListing.h"
#include "core/IoError.h"
#include "core/WinePrefix.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/FileName.h"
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
#include <string_view>
#include <sys/stat.h>
#include <system_error>

namespace {

// Each list entry keeps its folder's full path as file-system bytes under this role, so opening an
// entry does not depend on the readable text it shows.
constexpr int FolderRole = Qt::UserRole;

std::string RootFolder()
{
    return "/";
}

// `name` inside `folder`.
std::string Joined(const std::string& folder, std::string_view name)
{
    // Joined("/home", "a") gives "/home/a" and Joined("/", "a") gives "/a". With an empty name it
    // gives the folder with one trailing "/".
    std::string path = folder;
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

// `folder` is `root` or lies below it.
bool Contains(const std::string& root, const std::string& folder)
{
    // Comparing against the root plus "/" keeps "/homework" from counting as below "/home". With
    // the root "/", every absolute folder passes.
    return folder == root || folder.starts_with(Joined(root, {}));
}

// `folder` as an absolute path, taken from the working folder when relative, with "." and ".."
// worked out by its names, and no trailing "/" but for the root.
std::string AbsoluteFolder(const std::string& folder)
{
    std::filesystem::path path(folder);
    if (path.is_relative()) {
        std::error_code error;
        // If the working folder cannot be read, current_path gives an empty path and the folder
        // stays relative.
        path = std::filesystem::current_path(error) / path;
    }
    // "/a/b/../c/" becomes "/a/c/" and then "/a/c". "/" keeps its slash because the loop stops at
    // one character. An empty result becomes the root.
    std::string cleaned = path.lexically_normal().native();
    while (cleaned.size() > 1 && cleaned.ends_with('/'))
        cleaned.pop_back();
    return cleaned.empty() ? RootFolder() : cleaned;
}

// A hint that shows `text` as it is, also where Qt would take it for rich text.
QString PlainHint(const QString& text)
{
    // A path holding "<" could be shown as markup. It is escaped instead, and kept on one line
    // with its spaces as they are.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Plain text, so that file names are shown as they are and never as markup.
    label->setTextFormat(Qt::PlainText);
    label->move(DesignScale::px(left), DesignScale::px(top));
    label->adjustSize();
    return label;
}

QGroupBox* AddGroupBox(QWidget* parent, const QString& objectName, const QString& title, int top)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    // Positions and sizes are given in design units, which DesignScale turns into pixels.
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
    // The button never takes the focus, so Tab and the arrow keys pass it over.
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
    // The filter lets Return and Enter open the list's current entry (see eventFilter).
    folderList_->installEventFilter(this);

    startFolderBox_ = AddGroupBox(this, QStringLiteral("startFolderBox"), QStringLiteral("Momentanes Verzeichnis:"), 284);
    startFolderLabel_ = AddLabel(startFolderBox_, QStringLiteral("startFolderLabel"), QString(), 8, 20);
    currentFolderBox_ =
        AddGroupBox(this, QStringLiteral("currentFolderBox"), QStringLiteral("Gew\u00e4hltes Verzeichnis:"), 336);
    currentFolderLabel_ = AddLabel(currentFolderBox_, QStringLiteral("currentFolderLabel"), QString(), 8, 20);

    okButton_ = AddPushButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 192);
    cancelButton_ = AddPushButton(this, QStringLiteral("cancelButton"), QStringLiteral("Abbruch"), 278);

    // This must run before setCurrentFolder, because driveOf and fillList index drives_ and the
    // drive box.
    fillDrives();
    // The working folder may have been removed since the program started; the root is always there.
    try {
        // current_path with an error code does not throw. The IoError comes from setCurrentFolder
        // when the folder cannot be opened.
        std::error_code error;
        const std::filesystem::path working = std::filesystem::current_path(error);
        setCurrentFolder(error ? RootFolder() : working.native());
    } catch (const IoError&) {
        setCurrentFolder(RootFolder());
    }

    connectGuarded(newFolderButton_, &QToolButton::clicked, this, &FolderChooserDialog::createFolder);
    connectGuarded(driveBox_, &QComboBox::activated, this, &FolderChooserDialog::chooseDrive);
    connectGuarded(folderList_, &QTreeWidget::itemDoubleClicked, this, &FolderChooserDialog::openEntry);
    // exec returns the ModalResult passed to done, which FolderChooser compares with
    // ModalResult::Ok.
    connect(okButton_, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

void FolderChooserDialog::fillDrives()
{
    // The root is always drive 0. driveOf starts from it, so every absolute folder has a drive.
    drives_ = {{FileName::readable(RootFolder()), RootFolder()}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(volume.rootPath());
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir())
            continue;
        const std::string folder = FileName::toPath(root);
        // A volume whose root is already listed, such as the root itself, is not added a second
        // time.
        const bool known = std::any_of(drives_.cbegin(), drives_.cend(), [&](const Drive& d) { return d.folder == folder; });
        if (!known)
            drives_.append({root, folder});
    }
    // An empty result means no prefix was found, and then no Wine drives are listed. Each caption
    // is the drive's name, two spaces, then its folder.
    const std::string prefix = WinePrefix::locate(qgetenv("WINEPREFIX").toStdString(), qgetenv("HOME").toStdString());
    if (!prefix.empty()) {
        for (const WineDrive& drive : WinePrefix(prefix).drives())
            drives_.append({FileName::readable(drive.name) + QStringLiteral("  ") + FileName::readable(drive.folder), drive.folder});
    }
    for (const Drive& drive : drives_)
        driveBox_->addItem(drive.caption, FileName::toData(drive.folder));
}

int FolderChooserDialog::driveOf(const std::string& folder) const
{
    // The drive with the longest root that holds the folder; the chosen drive among equals.
    int best = 0;
    for (int i = 0; i < drives_.size(); ++i) {
        const std::string& root = drives_[i].folder;
        if (!Contains(root, folder))
            continue;
        const std::size_t bestLength = drives_[best].folder.size();
        // With the drives "/" and "/home", the folder "/home/u" gets "/home" because its root is
        // longer. If two drives share a root of the same length, the drive already shown wins, so
        // the user's choice stays in the box.
        if (root.size() > bestLength || (root.size() == bestLength && i == driveBox_->currentIndex()))
            best = i;
    }
    return best;
}

void FolderChooserDialog::setCurrentFolder(const std::string& folder)
{
    const std::string path = AbsoluteFolder(folder);
    struct stat info {};
    // stat follows links, so a link to a folder is accepted. Nothing is changed before these
    // checks, so a failure leaves the dialog as it was.
    if (::stat(path.c_str(), &info) != 0)
        throwIoError("Cannot open folder", path, errno);
    if (!S_ISDIR(info.st_mode))
        throwIoError("Cannot open folder", path, ENOTDIR);
    currentFolder_ = path;
    const int drive = driveOf(path);
    driveBox_->setCurrentIndex(drive);
    // The last folder entered on each drive is kept by the drive's index, and chooseDrive returns
    // to it.
    driveFolders_[drive] = path;
    fillList();
    // The label is shortened to the list's width (see shortenedFolder).
    currentFolderLabel_->setText(
        shortenedFolder(FileName::readable(path), currentFolderLabel_->fontMetrics(), folderList_->width()));
    currentFolderLabel_->adjustSize();
    renewHints();
}

void FolderChooserDialog::setNearestFolder(const std::string& folder, const std::string& top)
{
    const std::string limit = AbsoluteFolder(top);
    // parent_path takes "/mnt/x/gone" to "/mnt/x". With the top "/mnt/x", a failure at "/mnt/x"
    // itself, or at any folder outside it, passes the error on. Otherwise the loop tries the next
    // parent up.
    for (std::string candidate = AbsoluteFolder(folder);;
         candidate = std::filesystem::path(candidate).parent_path().native()) {
        try {
            setCurrentFolder(candidate);
            return;
        } catch (const IoError&) {
            if (candidate == limit || !Contains(limit, candidate))
                throw;
        }
    }
}

void FolderChooserDialog::setStartFolder(const std::string& folder)
{
    // Only the label changes. The start folder is shown, not entered.
    startFolderLabel_->setText(FileName::readable(folder));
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
    const std::string root = drives_[driveBox_->currentIndex()].folder;
    auto* entry = new QTreeWidgetItem(folderList_, {FileName::readable(root)});
    entry->setData(0, FolderRole, FileName::toData(root));
    std::string path = root;
    // One entry for each name on the way from the drive's root down to the current folder.
    const std::string_view below = std::string_view(currentFolder_).substr(root.size());
    for (std::size_t start = 0; start < below.size();) {
        const std::size_t end = std::min(below.find('/', start), below.size());
        const std::string name(below.substr(start, end - start));
        start = end + 1;
        if (name.empty())
            continue;
        path = Joined(path, name);
        entry = new QTreeWidgetItem(entry, {FileName::readable(name)});
        entry->setData(0, FolderRole, FileName::toData(path));
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // Every entry from the current folder up to the drive's root gets the open-folder icon.
    for (QTreeWidgetItem* up = entry; up; up = up->parent())
        up->setIcon(0, openIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The trailing "/" from Joined lists the folder's contents, and each subfolder's entry keeps
    // its full path.
    for (const std::string& name : listSubFolders(Joined(currentFolder_, {}))) {
        auto* sub = new QTreeWidgetItem(entry, {FileName::readable(name)});
        sub->setData(0, FolderRole, FileName::toData(Joined(currentFolder_, name)));
        sub->setIcon(0, closedIcon);
    }
    // The user cannot expand or fold entries, so everything is opened here.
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
    // Example: "/home/user/a/b/name" is too wide. The loop tries "/.../user/a/b/name", then
    // "/.../a/b/name", and so on down to "/.../name", dropping one name from the front each time.
    // After that comes ".../name", cut off on the right if it still does not fit.
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= maxWidth; };
    if (fits(folder))
        return folder;
    QStringList names = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A folder made only of slashes, such as "/", is returned as it is.
    if (names.isEmpty())
        return folder;
    const QString name = names.takeLast();
    const QString root = folder.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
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
    // The name is one folder's name: never a path that leads out of the current folder. An empty
    // name makes nothing and leaves the list where it is.
    const std::string typed = FileName::toPath(*name);
    // isSingleName decides what counts as one folder's name. Anything else shows the rule's
    // message and makes nothing.
    if (!typed.empty() && !isSingleName(typed)) {
        showMessage(TextCodec::toText(FolderNameRuleMessage));
        return;
    }
    const std::string path = Joined(currentFolder_, typed);
    std::error_code made;
    // With an error code, create_directory does not throw. An error is raised below only when no
    // folder stands at the path afterwards.
    std::filesystem::create_directory(path, made);
    // The list is read again before any error is raised, so it matches the disk either way.
    rereadFolders();
    // A folder that could not be made is not entered; the error names the reason it was not made.
    std::error_code isFolderError;
    if (made && !std::filesystem::is_directory(path, isFolderError))
        throwIoError("Cannot create folder", path, made.value());
    setCurrentFolder(path);
}

void FolderChooserDialog::chooseDrive(int index)
{
    // An index outside the drives is ignored.
    if (index < 0 || index >= drives_.size())
        return;
    // The box already shows the chosen drive; a folder that cannot be entered puts it back.
    const int shown = driveOf(currentFolder_);
    try {
        // The dialog goes to the last folder entered on that drive, or to its root the first time.
        // It walks up no higher than the drive's root.
        setNearestFolder(driveFolders_.value(index, drives_[index].folder), drives_[index].folder);
    } catch (...) {
        driveBox_->setCurrentIndex(shown);
        throw;
    }
}

void FolderChooserDialog::openEntry(QTreeWidgetItem* entry)
{
    if (entry)
        setCurrentFolder(FileName::fromData(entry->data(0, FolderRole)));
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
            // Enter opens the entry as a double click does. Returning true keeps the key from
            // going on to the list or the dialog.
            runGuarded([this] { openEntry(folderList_->currentItem()); });
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}
