#include "platform/Fonts.h"

#include <QStringList>

QFont DesignFont(const QString& family, int pointSize)
{
    QFont font;
    QStringList families{family};
    if (family == QStringLiteral("MS Sans Serif"))
        families << QStringLiteral("Microsoft Sans Serif");
    families << QStringLiteral("DejaVu Sans");
    font.setFamilies(families);
    font.setPointSize(pointSize);
    return font;
}
