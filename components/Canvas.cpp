#include "components/Canvas.h"

#include "platform/DesignScale.h"
#include "platform/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

QFont Canvas::defaultFont()
{
    // A point is 1/72 inch: 8 points are 8 * dpi / 72 pixels at the screen's resolution, rounded to
    // the nearest whole pixel (halves away from zero), as Windows makes a point size a font height.
    return ownedFont(fontOf(QStringLiteral("MS Sans Serif"), DesignScale::pxFrom(8, 72)));
}

QFont Canvas::ownedFont(const QFont& font)
{
    QFont owned = font;
    owned.setResolveMask(QFont::AllPropertiesResolved);
    return owned;
}

int Canvas::signedHeight(const QFont& font)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return -pixels;
}

QColor Canvas::windowTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

void Canvas::textOut(QPainter& painter, int x, int y, const QString& text, const QColor& background)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.setPen(windowTextColor());
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}
