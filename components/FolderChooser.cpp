#include "components/FolderChooser.h"

#include "components/FolderChooserDialog.h"
#include "core/IoError.h"
#include "platform/ModalResult.h"

FolderChooser::FolderChooser(QObject* parent)
    : QObject(parent)
{
}

bool FolderChooser::execute(QWidget* parent)
{
    FolderChooserDialog dialog(parent ? parent : qobject_cast<QWidget*>(this->parent()));
    dialog.setStartFolder(folder);
    if (!folder.empty()) {
        try {
            dialog.setNearestFolder(folder, "/");
        } catch (const IoError&) {
            // Not even the root opens: the list stays at the working folder, where it started.
        }
    }
    if (dialog.exec() != ModalResult::Ok)
        return false;
    folder = dialog.currentFolder();
    if (!folder.ends_with('/'))
        folder += '/';
    return true;
}
