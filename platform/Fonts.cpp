#include "platform/Fonts.h"

#include <QStringList>

QFont fontOf(const QString& family, int pixelHeight)
{
    QFont font;
    QStringList families{family};
    if (family == QStringLiteral("MS Sans Serif"))
        families << QStringLiteral("Microsoft Sans Serif");
    families << QStringLiteral("DejaVu Sans");
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    return font;
}
