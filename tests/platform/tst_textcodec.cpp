// The one codec between file bytes and window text.

#include "platform/TextCodec.h"

#include <QTest>

// Converts between bytes and text with the Windows-1252 code page, one character per byte. toText
// maps each byte, and bytes the code page leaves open keep their own number as a control
// character. toBytes reverses the mapping and writes '?' for characters outside the code page.
// charactersOutsideCodePage names those characters once each, in order of first appearance. The
// cases check every byte's round trip, sample byte-to-character pairs in both directions, and that
// a text survives toBytes then toText exactly when nothing lies outside.
class TestTextCodec : public QObject {
    Q_OBJECT

private slots:
    // 256 distinct characters that map back to the same 256 bytes show the mapping is one-to-one
    // over all bytes.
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
        // An open byte such as 0x81 becomes U+0081, so even bytes without a printable character
        // survive the round trip.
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
        // The CJK character becomes '?' while the euro sign becomes 0x80; the literal is split so
        // that the hex escape does not swallow the 'b'.
        QCOMPARE(TextCodec::toBytes(QString::fromUtf8("a\u4e2d\u20acb")), std::string("a?\x80" "b"));
    }

    // The characters that toBytes would turn into '?', each named once.
    void charactersOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("outside");
        QTest::newRow("ASCII") << "Say hello" << QStringList();
        QTest::newRow("the code page's own") << QString::fromUtf8("Gr\u00fc\u00dfe \u20ac \u0153 \u0081") << QStringList();
        // ó has a byte in the code page and is not listed, while Ł and ź, outside it, are.
        QTest::newRow("Cyrillic and Polish") << QString::fromUtf8("Say \u041f\u0440\u0438\u0432\u0435\u0442 \u0141\u00f3d\u017a")
                                            << QStringList{QString::fromUtf8("\u041f"), QString::fromUtf8("\u0440"),
                                                           QString::fromUtf8("\u0438"), QString::fromUtf8("\u0432"),
                                                           QString::fromUtf8("\u0435"), QString::fromUtf8("\u0442"),
                                                           QString::fromUtf8("\u0141"), QString::fromUtf8("\u017a")};
        QTest::newRow("each once") << QString::fromUtf8("\u4e2da\u4e2d") << QStringList{QString::fromUtf8("\u4e2d")};
        // A character beyond U+FFFF is named as one entry holding its surrogate pair, not as two
        // halves.
        QTest::newRow("beyond the first 65,536") << QString::fromUtf8("a\U0001F600b\U0001F600")
                                                 << QStringList{QString::fromUtf8("\U0001F600")};
        // An unpaired surrogate cannot be encoded and is named by itself.
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) << QStringList{QString(QChar(0xD800))};
    }
    void charactersOutsideTheCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, outside);
        QCOMPARE(TextCodec::charactersOutsideCodePage(text), outside);
        // The round trip gives back the same text exactly when no character is outside the code
        // page.
        QCOMPARE(TextCodec::toText(TextCodec::toBytes(text)) == text, outside.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
