// The splash picture compiled into the program, and the JPEG decoder on it and on broken copies.

#include "components/JpegDecoder.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray splashJpeg()
{
    QFile file(":/splash.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The markers of a JPEG file's segments up to the start of its scan, each with its position.
struct Segment {
    quint8 marker;
    qsizetype position;
};

QList<Segment> segmentsUpToScan(const QByteArray& jpeg)
{
    QList<Segment> segments;
    qsizetype at = 2; // after the start-of-image marker
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const quint8 marker = quint8(jpeg[at + 1]);
        segments.append({marker, at});
        if (marker == 0xDA)
            break;
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
    }
    return segments;
}

qsizetype positionOf(const QByteArray& jpeg, quint8 marker)
{
    for (const Segment& segment : segmentsUpToScan(jpeg))
        if (segment.marker == marker)
            return segment.position;
    return -1;
}

// A copy whose frame header announces another size.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = positionOf(jpeg, 0xC0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

} // namespace

class TestSplashPicture : public QObject {
    Q_OBJECT

private slots:
    // A baseline JPEG: one frame of the baseline kind (SOF0), none progressive or extended, with
    // three colour components of 8 bits, 460 x 406 pixels.
    void isABaselineJpegOf460By406()
    {
        const QByteArray jpeg = splashJpeg();
        QVERIFY(jpeg.startsWith("\xFF\xD8"));
        const qsizetype frame = positionOf(jpeg, 0xC0);
        QVERIFY(frame > 0);
        for (quint8 other : {0xC1, 0xC2, 0xC3, 0xC9, 0xCA})
            QCOMPARE(positionOf(jpeg, other), qsizetype(-1));
        QCOMPARE(quint8(jpeg[frame + 4]), quint8(8));
        QCOMPARE(quint8(jpeg[frame + 9]), quint8(3));
        QVERIFY(positionOf(jpeg, 0xDA) > frame);
    }

    void decodesTheSplashPicture()
    {
        const JpegDecoder::Result result = JpegDecoder::decode(splashJpeg());
        QCOMPARE(result.image.size(), QSize(460, 406));
        QCOMPARE(result.components, 3);
        // Colours where the picture has them, in the right channels: the night sky in the top
        // left corner, the pale moon to the right, a light key cap.
        const QColor sky = result.image.pixelColor(4, 4);
        QVERIFY2(sky.blue() > sky.red() + 15 && sky.value() < 80, qPrintable(sky.name()));
        const QColor moon = result.image.pixelColor(412, 62);
        QVERIFY2(moon.red() > 220 && moon.green() > 200 && moon.blue() < moon.red() - 25, qPrintable(moon.name()));
        const QColor key = result.image.pixelColor(130, 282);
        QVERIFY2(key.red() > 200 && key.green() > 200 && key.blue() > 200, qPrintable(key.name()));
    }

    void brokenFileGivesNoPicture_data()
    {
        const QByteArray jpeg = splashJpeg();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("components");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("no JPEG") << QByteArray("Halvorn Wizard") << 0;
        QTest::newRow("start marker only") << jpeg.left(2) << 0;
        QTest::newRow("headers without the scan") << jpeg.left(positionOf(jpeg, 0xDA)) << 0;
        QTest::newRow("cut off in the scan") << jpeg.left(jpeg.size() / 2) << 3;
        QTest::newRow("no height") << withFrameSize(jpeg, 460, 0) << 0;
        QTest::newRow("huge size") << withFrameSize(jpeg, 65000, 65000) << 3;
    }

    // A picture that cannot be decoded is no picture, never a crash or a half-drawn one.
    void brokenFileGivesNoPicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, components);
        const JpegDecoder::Result result = JpegDecoder::decode(bytes);
        QVERIFY(result.image.isNull());
        QCOMPARE(result.components, components);
    }
};

QTEST_MAIN(TestSplashPicture)

#include "tst_splashpicture.moc"
