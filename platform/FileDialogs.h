#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QWidget;

// An open or save dialog as the editor's commands use it: the caller sets the start folder, runs
// the dialog, and reads the chosen file name when execute() returns true. The object keeps its
// settings between runs; the name chosen last is offered again in the name box.
class FileDialog {
public:
    enum class Kind { Open, Save };

    FileDialog(Kind kind, QString title, QStringList nameFilters, QString defaultSuffix, QString fileName);

    // Shows the dialog modally. True when the user confirmed a file name, which is then in fileName.
    // The open dialog accepts the name of a file that does not exist; the save dialog replaces an
    // existing file without asking. A name typed without an extension gets the default suffix.
    bool execute(QWidget* parent = nullptr);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] const QStringList& nameFilters() const { return nameFilters_; }
    [[nodiscard]] const QString& defaultSuffix() const { return defaultSuffix_; }

    // The folder the dialog starts in, as the file system's bytes; empty means the process's
    // current working folder. Qt's dialog starts above the first name that is not UTF-8, the
    // deepest folder it can reach (FileName::reachableByQt).
    std::string initialDir;
    // The name offered when the dialog opens; after a confirmed run, the chosen file's full path.
    QString fileName;

    // Whether Qt's dialog opens in initialDir itself. It cannot enter a folder below a name that is
    // not UTF-8 and opens above it; a folder that is not there it replaces with the working folder.
    [[nodiscard]] bool startsInInitialDir() const;

private:
    Kind kind_;
    QString title_;
    QStringList nameFilters_;
    QString defaultSuffix_;
};

// Tests answer file dialogs through this hook instead of a window: it receives the dialog as the
// caller set it up and returns the chosen file's path, or nullopt for a cancelled dialog.
// An empty hook (the default) shows the real dialog.
using FileDialogAnswer = std::function<std::optional<QString>(const FileDialog&)>;
void setFileDialogAnswer(FileDialogAnswer answer);
