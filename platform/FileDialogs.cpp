#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace {

FileDialogAnswer& Answer()
{
    static FileDialogAnswer answer;
    return answer;
}

} // namespace

FileDialog::FileDialog(Kind kind, QString title, QStringList nameFilters, QString defaultSuffix, QString fileName)
    : FileName(std::move(fileName))
    , FKind(kind)
    , FTitle(std::move(title))
    , FNameFilters(std::move(nameFilters))
    , FDefaultSuffix(std::move(defaultSuffix))
{
}

bool FileDialog::Execute(QWidget* parent)
{
    std::optional<QString> chosen;
    if (Answer()) {
        chosen = Answer()(*this);
    } else {
        // Qt's own dialog behaves alike everywhere: a native open dialog would refuse a name that
        // does not exist.
        QFileDialog dialog(parent, FTitle, InitialDir);
        dialog.setObjectName(FKind == Kind::Open ? QStringLiteral("OpenDialog") : QStringLiteral("SaveDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(FKind == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (FKind == Kind::Save)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(FNameFilters);
        dialog.setDefaultSuffix(FDefaultSuffix);
        dialog.selectFile(QFileInfo(FileName).fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (!chosen || chosen->isEmpty())
        return false;
    FileName = *chosen;
    return true;
}

void SetFileDialogAnswer(FileDialogAnswer answer)
{
    Answer() = std::move(answer);
}
