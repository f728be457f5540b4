// Draws the editor's splash picture, resources/splash.jpg: a night sky with a wizard's hat over
// three keys, 460 x 406 pixels, written as a baseline JPEG with three colour components. The
// splash screen writes the program's name and version over its bottom, so the picture holds no
// text of its own besides the key caps. Build and run it with scripts/draw-splash.sh.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>

#include <cstdint>
#include <cstdio>

namespace {

// The picture's size, used for the image, the sky gradient and fill, the star spread and the
// hills' right and bottom edges; the other shapes are placed at fixed pixel coordinates and do not
// move with it.
constexpr int Width = 460;
constexpr int Height = 406;

// A small fixed pseudo-random sequence, so that every run draws the same stars.
class Sequence {
public:
    // One step of a 64-bit linear congruential recurrence, wrapping modulo 2^64 as unsigned
    // arithmetic does. The top 53 bits, divided by 2^53, give a double in [0, 1) that never
    // reaches 1.
    double next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }

private:
    // Every Sequence starts from this same state, so each new Sequence yields the same numbers
    // from the start.
    std::uint64_t state_ = 0x5eed5eedULL;
};

void drawSky(QPainter& painter)
{
    // A vertical gradient from the top edge (y 0) to the bottom edge (y Height).
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0.0, QColor(0x07, 0x0b, 0x24));
    sky.setColorAt(0.55, QColor(0x1c, 0x1a, 0x52));
    sky.setColorAt(0.85, QColor(0x3b, 0x1f, 0x5e));
    sky.setColorAt(1.0, QColor(0x12, 0x08, 0x1c));
    painter.fillRect(0, 0, Width, Height, sky);

    Sequence random;
    painter.setPen(Qt::NoPen);
    // Each star takes five numbers in a fixed order: x, y, radius, lightness, opacity. Adding a
    // draw or changing the order moves every later star. y stays in the top 72 % of the picture
    // (below about 292 px), above the hill lines drawn next. Radii run from 0.6 to 2.2 px,
    // lightness from 150 to 254, opacity from 120 to 254.
    for (int i = 0; i < 140; ++i) {
        const double x = random.next() * Width;
        const double y = random.next() * Height * 0.72;
        const double size = 0.6 + random.next() * 1.6;
        const int light = 150 + static_cast<int>(random.next() * 105);
        // Red and green follow the lightness while blue stays at 255, so the stars range from blue
        // to white.
        painter.setBrush(QColor(light, light, 255, 120 + static_cast<int>(random.next() * 135)));
        painter.drawEllipse(QPointF(x, y), size, size);
    }
}

void drawMoon(QPainter& painter)
{
    const QPointF centre(392, 62);
    // The glow's radius matches the ellipse it fills, so it fades to fully transparent at the
    // ellipse's edge.
    QRadialGradient glow(centre, 70);
    glow.setColorAt(0.0, QColor(255, 244, 200, 90));
    glow.setColorAt(1.0, QColor(255, 244, 200, 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, 70, 70);

    QPainterPath disc;
    // A crescent: a disc of radius 30 less a disc of radius 27 shifted 13 px left and 7 px up.
    // Only the lower right rim stays lit.
    disc.addEllipse(centre, 30, 30);
    QPainterPath shadow;
    shadow.addEllipse(centre + QPointF(-13, -7), 27, 27);
    painter.setBrush(QColor(0xff, 0xf1, 0xc4));
    painter.drawPath(disc.subtracted(shadow));
}

// A hill line from the left edge over two curves to the right edge, filled down to the bottom.
void drawHill(QPainter& painter, const QList<QPointF>& line, const QColor& colour)
{
    QPainterPath hill;
    // `line` needs at least seven points: a start point and two cubic curves of three points each.
    // The fill closes the path from the bottom left corner back to line[0].
    hill.moveTo(line[0]);
    hill.cubicTo(line[1], line[2], line[3]);
    hill.cubicTo(line[4], line[5], line[6]);
    hill.lineTo(Width, Height);
    hill.lineTo(0, Height);
    painter.setBrush(colour);
    painter.drawPath(hill);
}

void drawHills(QPainter& painter)
{
    // The farther, lighter hill comes first; the nearer, darker one is drawn over its lower part.
    drawHill(painter, {{0, 320}, {90, 270}, {160, 300}, {230, 285}, {310, 268}, {380, 300}, {Width, 280}},
             QColor(0x24, 0x15, 0x3d));
    drawHill(painter, {{0, 350}, {120, 320}, {200, 345}, {300, 330}, {380, 318}, {420, 340}, {Width, 335}},
             QColor(0x14, 0x0b, 0x22));
}

void drawStar(QPainter& painter, QPointF centre, double outer, const QColor& colour)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between the outer radius and 0.42 of it. They start at -90 degrees,
        // straight up, since y grows downwards, and step 36 degrees.
        const double radius = (i % 2 == 0) ? outer : outer * 0.42;
        const double angle = -90.0 + i * 36.0;
        const QPointF point = centre + QPointF(radius * qCos(qDegreesToRadians(angle)), radius * qSin(qDegreesToRadians(angle)));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setBrush(colour);
    painter.drawPath(star);
}

void drawHat(QPainter& painter)
{
    const QColor gold(0xf2, 0xc1, 0x4e);

    // The cone, its tip bent over to the right.
    QPainterPath cone;
    // The outline runs from the brim's left end up to the bent tip at (292, 52), where the pale
    // star is drawn further down.
    cone.moveTo(168, 228);
    cone.cubicTo(190, 170, 205, 110, 228, 62);
    cone.cubicTo(246, 30, 272, 34, 292, 52);
    cone.cubicTo(270, 50, 256, 62, 252, 92);
    cone.cubicTo(258, 140, 274, 190, 292, 228);
    cone.closeSubpath();
    // A horizontal gradient spanning the cone from its left end (x 168) to its right end (x 292).
    QLinearGradient cloth(168, 0, 292, 0);
    cloth.setColorAt(0.0, QColor(0x2a, 0x3f, 0xa8));
    cloth.setColorAt(1.0, QColor(0x16, 0x1f, 0x66));
    painter.setBrush(cloth);
    painter.drawPath(cone);

    // The band above the brim.
    QPainterPath band;
    // The band is drawn after the cone so that it covers it. It lies between y 206 and about 229.
    band.moveTo(170, 222);
    band.cubicTo(210, 232, 250, 232, 290, 222);
    band.lineTo(286, 206);
    band.cubicTo(250, 215, 212, 215, 176, 206);
    band.closeSubpath();
    painter.setBrush(gold);
    painter.drawPath(band);

    // The brim.
    QLinearGradient brim(0, 220, 0, 250);
    brim.setColorAt(0.0, QColor(0x23, 0x33, 0x8f));
    brim.setColorAt(1.0, QColor(0x10, 0x17, 0x4d));
    painter.setBrush(brim);
    // The brim ellipse (y 222 to 254) comes last among the hat's shapes, so it covers the lower
    // ends of the cone and the band.
    painter.drawEllipse(QRectF(120, 222, 220, 32));

    drawStar(painter, QPointF(214, 168), 11, gold);
    drawStar(painter, QPointF(240, 118), 7, gold);
    drawStar(painter, QPointF(256, 186), 6, gold);
    drawStar(painter, QPointF(292, 52), 9, QColor(0xff, 0xe9, 0x9a));

    // Sparks falling from the tip.
    Sequence random;
    for (int i = 0; i < 26; ++i) {
        const double t = i / 26.0;
        const QPointF spark(300 + t * 70 + random.next() * 14, 60 + t * 120 + random.next() * 18);
        painter.setBrush(QColor(0xff, 0xe0, 0x8a, 230 - static_cast<int>(t * 170)));
        const double size = 2.6 - t * 1.8;
        painter.drawEllipse(spark, size, size);
    }
}

void drawKey(QPainter& painter, const QRectF& cap, const QString& label)
{
    painter.setBrush(QColor(0x0d, 0x0f, 0x1c));
    // The dark cap shifted 4 px down, drawn before the face, shows as the key's side below it.
    painter.drawRoundedRect(cap.translated(0, 4), 7, 7);
    QLinearGradient face(0, cap.top(), 0, cap.bottom());
    face.setColorAt(0.0, QColor(0xee, 0xea, 0xf6));
    face.setColorAt(1.0, QColor(0xb4, 0xae, 0xc8));
    painter.setBrush(face);
    painter.drawRoundedRect(cap, 7, 7);

    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x2a, 0x22, 0x44));
    // Text needs a pen. The pen is reset to none afterwards so that later fills get no outline.
    painter.drawText(cap, Qt::AlignCenter, label);
    painter.setPen(Qt::NoPen);
}

void drawKeys(QPainter& painter)
{
    drawKey(painter, QRectF(120, 276, 76, 40), QStringLiteral("Ctrl"));
    drawKey(painter, QRectF(206, 276, 60, 40), QStringLiteral("Alt"));
    drawKey(painter, QRectF(276, 276, 60, 40), QStringLiteral("F1"));

    // Short gold dashes between the keys, in the middle of each 10 px gap and at the caps'
    // vertical middle (276 + 20 = 296).
    painter.setPen(QPen(QColor(0xf2, 0xc1, 0x4e), 2.5));
    painter.drawLine(QPointF(199, 296), QPointF(203, 296));
    painter.drawLine(QPointF(269, 296), QPointF(273, 296));
    painter.setPen(Qt::NoPen);
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing text with QFont needs a QGuiApplication. The arguments are read from it after
    // construction.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // The list includes the program's name, so two entries mean one output path.
    if (arguments.size() != 2) {
        std::fputs("usage: draw-splash OUTPUT.jpg\n", stderr);
        return 2;
    }

    // An opaque format; the sky fills every pixel first, so the image needs no fill of its own.
    QImage picture(Width, Height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    drawSky(painter);
    drawMoon(painter);
    drawHills(painter);
    drawHat(painter);
    drawKeys(painter);
    // Painting is finished before the image is handed to the writer.
    painter.end();

    // Qt's JPEG writer writes a baseline (sequential, Huffman-coded) JFIF file; a colour image
    // gets three components.
    QImageWriter writer(arguments.at(1), "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    // A failed write prints the writer's reason and returns 1; a usage error returns 2.
    if (!writer.write(picture)) {
        std::fprintf(stderr, "draw-splash: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
