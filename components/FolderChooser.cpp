#include "components/FolderChooser.h"

#include "components/FolderChooserDialog.h"
#include "platform/ModalResult.h"

FolderChooser::FolderChooser(QObject* parent)
    : QObject(parent)
{
}

bool FolderChooser::execute(QWidget* parent)
{
    FolderChooserDialog dialog(parent ? parent : qobject_cast<QWidget*>(this->parent()));
    dialog.setStartFolder(folder);
    if (!folder.isEmpty())
        dialog.setCurrentFolder(folder);
    if (dialog.exec() != ModalResult::Ok)
        return false;
    folder = dialog.currentFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return true;
}
