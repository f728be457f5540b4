#pragma once

#include <QFont>
#include <QString>

class QWidget;
class THotTrackButton;

// Helpers that lay out the editor's windows from their designs (pixels at 120 dots per inch).
namespace FormKit {

// A font of the layouts at a character height in design pixels, scaled with the screen.
[[nodiscard]] QFont FormFont(const QString& family, int designPixelHeight);

// A dialog button as every dialog of the editor has it: default colours and times, no help bubble,
// the caption font `fontFamily` at 13 pixels and the help font "MS Sans Serif" at 13 pixels. The
// button's own fonts are not scaled; its place and size are.
THotTrackButton* AddButton(QWidget* form, const QString& objectName, const QString& caption,
                           int left, int top, int width, int height,
                           const QString& fontFamily = QStringLiteral("Verdana"));

} // namespace FormKit
