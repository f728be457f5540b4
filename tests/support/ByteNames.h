#pragma once

// A table of file names whose bytes a window must keep: a plain name, a UTF-8 name, one holding a
// Windows-1252 byte that is no UTF-8 (as names copied from Windows tools do), and one whose bytes
// are the UTF-8 of U+FFFD, the character a lossy decoder makes of that byte. The last three read
// alike or nearly so, so that a window that names files by their text picks the wrong one.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTest>

// Adds the columns "name" (the bytes) and "shown" (the readable text a window shows for them) and
// one row for each name.
inline void addByteNameRows()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("caf") << QString("caf");
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << QString("caf\u00e9");
    QTest::newRow("Windows-1252 byte") << QByteArray("caf\xE9") << QString("caf\u00e9");
    QTest::newRow("UTF-8 of U+FFFD") << QByteArray("caf\xEF\xBF\xBD") << QString("caf\ufffd");
}

// All the names of the table, to lay side by side.
inline QByteArrayList byteNames()
{
    return {"caf", "caf\xC3\xA9", "caf\xE9", "caf\xEF\xBF\xBD"};
}
