// Draws the program's icon, 32 x 32 pixels: a wizard's hat with a star on a keyboard key.
// Run by the build, which compiles the picture into the program as a resource:
//   make_icon <output.png>
// It draws with shapes only (no text, no fonts), so it needs no display.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A five-pointed star around `centre`, its points `outer` pixels from the centre.
QPolygonF star(QPointF centre, double outer, double inner)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

void drawKey(QPainter& painter)
{
    // The key's sides, then its top face, lit from the top left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2E, 0x34, 0x40));
    painter.drawRoundedRect(QRectF(1, 2, 30, 29), 5, 5);
    QLinearGradient face(QPointF(4, 3), QPointF(26, 27));
    face.setColorAt(0, QColor(0xF1, 0xEC, 0xDF));
    face.setColorAt(1, QColor(0xB9, 0xB2, 0xA2));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(3.5, 3, 25, 23), 4, 4);
}

void drawHat(QPainter& painter)
{
    const QColor purple(0x4B, 0x23, 0x80);
    const QColor gold(0xE8, 0xB4, 0x2A);

    // The brim: a flat ellipse across the key.
    painter.setPen(Qt::NoPen);
    painter.setBrush(purple.darker(130));
    painter.drawEllipse(QRectF(6, 19, 20, 5.5));

    // The cone, its tip bent over to the right.
    QPainterPath cone;
    cone.moveTo(10, 21.5);
    cone.cubicTo(12, 15, 13, 9, 15.5, 5);
    cone.cubicTo(17.5, 3.5, 21, 4.5, 23, 7.5);
    cone.cubicTo(20.5, 6.5, 19, 7.5, 18.5, 9.5);
    cone.cubicTo(19.5, 13, 21, 17.5, 22, 21.5);
    cone.closeSubpath();
    QLinearGradient shade(QPointF(10, 10), QPointF(22, 18));
    shade.setColorAt(0, purple.lighter(150));
    shade.setColorAt(1, purple);
    painter.setBrush(shade);
    painter.drawPath(cone);

    // The band above the brim.
    QPainterPath band;
    band.moveTo(10.6, 19.5);
    band.lineTo(21.4, 19.5);
    band.lineTo(22, 21.5);
    band.lineTo(10, 21.5);
    band.closeSubpath();
    painter.setBrush(gold);
    painter.drawPath(band);

    // A star on the cone and a spark at its tip.
    painter.setBrush(gold);
    painter.drawPolygon(star(QPointF(15.8, 14.2), 3.2, 1.3));
    painter.drawPolygon(star(QPointF(24, 8.5), 2.0, 0.8));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: make_icon <output.png>\n", stderr);
        return 2;
    }
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        drawKey(painter);
        drawHat(painter);
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!icon.save(path, "PNG")) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
