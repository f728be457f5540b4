#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// The drawing-surface conventions that the owner-drawn controls share: a fresh surface writes in
// 8-point "MS Sans Serif" in the system's window-text colour, a font is given by its signed
// character height, and text goes out as one line on an opaque background.
namespace Canvas {

// The font of a fresh drawing surface: 8-point "MS Sans Serif" at the screen's resolution, with
// every setting fixed (see ownedFont).
[[nodiscard]] QFont defaultFont();

// A copy of the font with every setting fixed, so that no widget's or parent's font fills in a
// setting that the copy leaves open when it is drawn with.
[[nodiscard]] QFont ownedFont(const QFont& font);

// The font's signed height: minus its character height in pixels.
[[nodiscard]] int signedHeight(const QFont& font);

// The system's window-text colour, in which the controls write their text.
[[nodiscard]] QColor windowTextColor();

// Writes `text` as one line in the painter's font and the window-text colour, its text cell's
// top-left corner at (x, y), on an opaque background: the cell (the text's width by the font's
// height) is first filled with `background`. Nothing is clipped beyond the painter's own clip.
void textOut(QPainter& painter, int x, int y, const QString& text, const QColor& background);

} // namespace Canvas
