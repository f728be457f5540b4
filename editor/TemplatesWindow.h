#pragma once

#include "core/Template.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QTreeWidget;

// The template library: a normal window that lists the template files of the templates folder,
// shows the ten lines of one template, renames and deletes templates, and takes macro rows dropped
// from the macro list as new templates. Closing it hides it; every showing rebuilds the list.
class TemplatesWindow : public QWidget {
    Q_OBJECT

public:
    // `macroList` is the main window's macro list: the source whose rows may be dropped here, one
    // hotkey cell and ten command cells a row.
    explicit TemplatesWindow(const QTreeWidget* macroList, QWidget* parent = nullptr);

    // The template list, the popup of its rows, and the ten labels that show a template's lines
    // (lineLabels[0] the first line).
    QListWidget* templateList = nullptr;
    QMenu* templateMenu = nullptr;
    QAction* renameAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* clearAllAction = nullptr;
    QFrame* detailPanel = nullptr;
    std::array<QLabel*, CommandsPerMacro> lineLabels{};

    // The template of the selected row: the one that the user's last selection in the list loaded,
    // or the macro row just saved as a template. A template dropped on the macro list inserts it.
    [[nodiscard]] const Template& selectedTemplate() const { return selectedTemplate_; }

    // Rebuilds the list from the templates folder; no row is selected afterwards.
    void refreshList();

    // Event handlers.
    void loadSelectedTemplate();
    void renameTemplate();
    void deleteTemplate();
    void clearAllTemplates();
    // A drop on the template list, from `source`, the widget where the drag started (the drop
    // event's source); runs guarded like every handler. Only a macro row from the macro list acts:
    // it is saved as a new template under a name that the user types.
    void dropOnTemplateList(const QObject* source);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void saveDroppedMacro(const QObject* source);
    void showLines(const Template& shown);
    // Sets the dropped template's lines from the command cells of the macro list's row `row`;
    // false when the list has no such row.
    bool takeMacroFromList(int row);
    // The template name of the selected row, as the file system's bytes; nothing when no row is
    // selected. Each row shows its name as readable text and keeps the bytes as its data.
    [[nodiscard]] std::optional<std::string> selectedName() const;
    // Shows the name rule and returns true when `name` cannot name a template file.
    [[nodiscard]] bool refuseInvalidName(const std::string& name) const;

    const QTreeWidget* macroList_;
    // The commands of the macro row last dropped on the list.
    Template dropTemplate_;
    // The templates folder, ending in "/", as the file system names it.
    std::string templateDir_;
    Template selectedTemplate_;
};
