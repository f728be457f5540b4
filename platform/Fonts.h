#pragma once

#include <QFont>
#include <QString>

// A font of the layouts ("Verdana", "MS Sans Serif", ...) with a character height in pixels, and
// fallbacks that end in a font Debian ships, so that text keeps its place on a machine without the
// Windows fonts. The height is taken as given: scale it first where the layout scales.
[[nodiscard]] QFont fontOf(const QString& family, int pixelHeight);
