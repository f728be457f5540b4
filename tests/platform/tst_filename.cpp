// The one rule for file names between the file system's bytes and the windows' text.

#include "platform/FileName.h"
#include "support/ByteNames.h"

#include <QTest>

namespace {

std::string Bytes(const QByteArray& bytes)
{
    return bytes.toStdString();
}

} // namespace

class TestFileName : public QObject {
    Q_OBJECT

private slots:
    // What a name shows, and that the name left as shown gives back its own bytes, while any
    // other text is the typed name in UTF-8.
    void namesShowReadablyAndKeepTheirBytes_data()
    {
        addByteNameRows();
        QTest::newRow("cut-short sequence") << QByteArray("caf\xC3") << "caf\u00c3";
    }

    void namesShowReadablyAndKeepTheirBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QCOMPARE(FileName::readable(Bytes(name)), shown);
        QCOMPARE(QByteArray::fromStdString(FileName::fromShown(shown, Bytes(name))), name);
        QCOMPARE(QByteArray::fromStdString(FileName::fromShown(shown + "x", Bytes(name))), (shown + "x").toUtf8());
        QCOMPARE(QByteArray::fromStdString(FileName::fromData(FileName::toData(Bytes(name)))), name);
    }

    // Qt spells names as UTF-8: a folder below a name that is not gives the deepest folder above it.
    void theFolderQtCanReach_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QString>("reachable");
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("UTF-8 throughout") << QByteArray("/home/caf\xC3\xA9/Char/") << "/home/caf\u00e9/Char/";
        QTest::newRow("last name not UTF-8") << QByteArray("/uo/Char\xE9/") << "/uo/";
        QTest::newRow("a name on the way") << QByteArray("/uo/caf\xE9/Char/") << "/uo/";
        QTest::newRow("no trailing /") << QByteArray("/uo/Char\xE9") << "/uo/";
        QTest::newRow("relative") << QByteArray("caf\xE9/x/") << "";
    }

    void theFolderQtCanReach()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QString, reachable);
        QCOMPARE(FileName::reachableByQt(Bytes(folder)), reachable);
    }
};

QTEST_MAIN(TestFileName)
#include "tst_filename.moc"
