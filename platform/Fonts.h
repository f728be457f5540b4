#pragma once

#include <QFont>
#include <QString>

// A font of the layouts ("Verdana", "MS Sans Serif", ...) with fallbacks that end in a font that
// Debian ships, so that text keeps its place on a machine without the Windows fonts.
[[nodiscard]] QFont DesignFont(const QString& family, int pointSize);
