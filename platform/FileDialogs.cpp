/*
 * Runs an open or save file dialog, or the answer function installed with setFileDialogAnswer in
 * its place, and writes the chosen path back into the dialog's fileName. The answer function is
 * kept in a function-local static. While it is set, execute calls it with the dialog and never
 * shows Qt's dialog.
 */
#include "platform/FileDialogs.h"

#include "platform/FileName.h"

#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

FileDialogAnswer& answerHook()
{
    static FileDialogAnswer answer;
    return answer;
}

} // namespace

FileDialog::FileDialog(Kind kind, QString title, QStringList nameFilters, QString defaultSuffix, QString fileName)
    : fileName(std::move(fileName))
    , kind_(kind)
    , title_(std::move(title))
    , nameFilters_(std::move(nameFilters))
    , defaultSuffix_(std::move(defaultSuffix))
{
}

bool FileDialog::execute(QWidget* parent)
{
    std::optional<QString> chosen;
    if (answerHook()) {
        // The hook sees the whole dialog (kind, title, filters, fileName) and answers with a path
        // or nothing.
        chosen = answerHook()(*this);
    } else {
        // Qt's own dialog behaves alike everywhere: a native open dialog would refuse a name that
        // does not exist.
        QFileDialog dialog(parent, title_, FileName::reachableByQt(initialDir));
        dialog.setObjectName(kind_ == Kind::Open ? QStringLiteral("OpenDialog") : QStringLiteral("SaveDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist, for opening as well as saving.
        dialog.setFileMode(QFileDialog::AnyFile);
        if (kind_ == Kind::Save)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The file types show by their names alone ("Macros.txt", "Alle Dateien"); each still
        // filters by its pattern.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(nameFilters_);
        dialog.setDefaultSuffix(defaultSuffix_);
        // Only the file part is preselected, so the folder shown comes from initialDir.
        dialog.selectFile(QFileInfo(fileName).fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    // Cancel or an empty answer returns false and leaves fileName as it was.
    if (!chosen || chosen->isEmpty())
        return false;
    fileName = *chosen;
    return true;
}

bool FileDialog::startsInInitialDir() const
{
    // With no initial folder the dialog opens where Qt chooses, which counts as true.
    if (initialDir.empty())
        return true;
    std::error_code error;
    // True only when the folder survives the round trip through a Qt path unchanged and exists as
    // a directory; the error_code form gives false instead of throwing.
    return FileName::toPath(FileName::reachableByQt(initialDir)) == initialDir
        && std::filesystem::is_directory(initialDir, error);
}

void setFileDialogAnswer(FileDialogAnswer answer)
{
    answerHook() = std::move(answer);
}
