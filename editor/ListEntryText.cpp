#include "editor/ListEntryText.h"

#include <QListWidgetItem>
#include <QTreeWidgetItem>
#include <QVariant>

QString ListEntryText::wholeText(const QVariant& whole, const QString& shown)
{
    return whole.isValid() ? whole.toString() : shown;
}

QString ListEntryText::wholeText(const QTreeWidgetItem* row, int column)
{
    return wholeText(row->data(column, WholeTextRole), row->text(column));
}

QString ListEntryText::wholeText(const QListWidgetItem* entry)
{
    return wholeText(entry->data(WholeTextRole), entry->text());
}
