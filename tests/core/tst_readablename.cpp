// File system names as readable text: valid UTF-8 stays, every other byte is its Windows-1252
// character.

#include "core/ReadableName.h"

#include <QTest>

class TestReadableName : public QObject {
    Q_OBJECT

private slots:
    // Valid UTF-8 is kept up to U+10FFFF. Any byte outside a valid sequence becomes its
    // Windows-1252 character on its own, and the five bytes Windows-1252 leaves unassigned become
    // the control characters with the same number. Over-long forms, surrogates and values past
    // U+10FFFF are split byte by byte. For example, "\xe0\x81\x82ob" gives à, U+0081 and ‚
    // followed by "ob". A cut-short sequence is split the same way, and the bytes after it are
    // read afresh, so "\xc3" "a\xc3\xa4" still yields "ä" at its end.
    void namesReadAsTheyWouldBeMeant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("/home/u/macros.txt") << "/home/u/macros.txt";
        QTest::newRow("control bytes stay") << QByteArray("a\tb\x7f", 4) << "a\tb\x7f";
        QTest::newRow("two-byte UTF-8") << QByteArray("Ren\xc3\xa9") << QStringLiteral("Ren\u00e9");
        QTest::newRow("three-byte UTF-8") << QByteArray("\xe2\x82\xac 5") << QStringLiteral("\u20ac 5");
        QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600");
        QTest::newRow("highest character") << QByteArray("\xf4\x8f\xbf\xbf") << QStringLiteral("\U0010FFFF");
        QTest::newRow("Latin-1 byte") << QByteArray("Ren\xe9") << QStringLiteral("Ren\u00e9");
        QTest::newRow("code page's own characters") << QByteArray("\x80\x8a\x99\x9f")
                                                    << QStringLiteral("\u20ac\u0160\u2122\u0178");
        QTest::newRow("bytes the code page leaves open") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                                         << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("over-long slash") << QByteArray("\xc0\xaf") << QStringLiteral("\u00c0\u00af");
        QTest::newRow("over-long, three bytes") << QByteArray("\xe0\x81\x82ob") << QStringLiteral("\u00e0\u0081\u201aob");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\u00ed\u00a0\u20ac");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("\u00f4\u0090\u20ac\u20ac");
        QTest::newRow("lead byte never used") << QByteArray("\xf5\xff") << QStringLiteral("\u00f5\u00ff");
        QTest::newRow("sequence cut short at the end") << QByteArray("a\xe2\x82") << QStringLiteral("a\u00e2\u201a");
        QTest::newRow("sequence cut short by ASCII") << QByteArray("\xc3" "a\xc3\xa4") << QStringLiteral("\u00c3a\u00e4");
        QTest::newRow("stray continuation byte") << QByteArray("\xa9\xc3\xa9") << QStringLiteral("\u00a9\u00e9");
    }

    void namesReadAsTheyWouldBeMeant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // readableName returns UTF-8 bytes in a std::string, which QString::fromUtf8 decodes for
        // the comparison.
        const std::string text = readableName(bytes.toStdString());
        QCOMPARE(QString::fromUtf8(text), shown);
        // Always valid UTF-8: decoding it again changes nothing.
        QCOMPARE(readableName(text), text);
    }
};

// These tests need no application object at all.
QTEST_APPLESS_MAIN(TestReadableName)
#include "tst_readablename.moc"
