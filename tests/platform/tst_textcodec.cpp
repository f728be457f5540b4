// The one codec between file bytes and window text.

#include "platform/TextCodec.h"

#include <QTest>

class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    void everyByteSurvivesTheRoundTrip()
    {
        std::string all;
        for (int byte = 0; byte < 256; ++byte)
            all.push_back(static_cast<char>(byte));
        const QString text = TextCodec::toText(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(TextCodec::toBytes(text), all);
        // Every byte has a character of its own.
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    }

    void windows1252Characters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("acute accent") << 0xB4 << 0x00B4;
        QTest::newRow("e acute") << 0xE9 << 0x00E9;
        QTest::newRow("open byte 0x81") << 0x81 << 0x0081;
        QTest::newRow("open byte 0x9D") << 0x9D << 0x009D;
        QTest::newRow("left double quote") << 0x93 << 0x201C;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("NUL") << 0x00 << 0x0000;
    }

    void windows1252Characters()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const std::string bytes(1, static_cast<char>(byte));
        QCOMPARE(TextCodec::toText(bytes), QString(QChar(unicode)));
        QCOMPARE(TextCodec::toBytes(QString(QChar(unicode))), bytes);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        QCOMPARE(TextCodec::toBytes(QString::fromUtf8("a\u4e2d\u20acb")), std::string("a?\x80" "b"));
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
