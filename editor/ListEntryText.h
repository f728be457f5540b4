#pragma once

#include <QString>
#include <Qt>

class QListWidgetItem;
class QTreeWidgetItem;
class QVariant;

// A list entry (a cell of a tree's row, an entry of a list) that shows only the start of a long
// line keeps the whole line as its data in WholeTextRole, so that whoever takes the entry's text
// (a macro's commands, a template's lines, the look-up of a row's macro by its caption) gets the
// whole line and not the part that the list lays out.
namespace ListEntryText {

inline constexpr int WholeTextRole = Qt::UserRole;

// The whole text that an entry stands for: the text kept as its data `whole` where it has one,
// else the text `shown` that it shows.
[[nodiscard]] QString wholeText(const QVariant& whole, const QString& shown);

[[nodiscard]] QString wholeText(const QTreeWidgetItem* row, int column);
[[nodiscard]] QString wholeText(const QListWidgetItem* entry);

} // namespace ListEntryText
