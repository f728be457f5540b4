#pragma once

#include <QObject>
#include <string>

class QWidget;

// Lets the user pick a folder, or make one and pick it, in a modal dialog (FolderChooserDialog),
// and hands it back as a path ending in "/". The dialog exists only while execute() runs.
class FolderChooser : public QObject {
    Q_OBJECT

public:
    explicit FolderChooser(QObject* parent = nullptr);

    // Before execute(): the folder the dialog starts at; empty for the process's current working
    // folder. After a confirmed call: the chosen folder, ending in exactly one "/". The chooser
    // never clears it, so each call starts where the last confirmed one ended. The file system's
    // bytes, which the dialog shows as readable text (platform/FileName.h).
    std::string folder;

    // Shows the dialog modally at `folder`, above `parent` (by default the chooser's parent when
    // it is a widget). True after "OK", with `folder` set; false after "Abbruch" or the close box,
    // with `folder` unchanged. A `folder` that cannot be opened (it has gone away since) starts
    // the dialog at the nearest folder above it that can, so that no remembered folder locks it.
    bool execute(QWidget* parent = nullptr);
};
