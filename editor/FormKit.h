#pragma once

#include <QFont>
#include <QString>

class QLineEdit;
class QWidget;
class HotTrackButton;

// Helpers that lay out the editor's windows from their designs (pixels at 120 dots per inch).
namespace FormKit {

// A font of the layouts at a character height in design pixels, scaled with the screen.
[[nodiscard]] QFont formFont(const QString& family, int designPixelHeight);

// A dialog button as every dialog of the editor has it: default colours and times, no help bubble,
// the caption font `fontFamily` at 13 pixels and the help font "MS Sans Serif" at 13 pixels. The
// button's own fonts are not scaled; its place and size are.
HotTrackButton* addButton(QWidget* form, const QString& objectName, const QString& caption,
                           int left, int top, int width, int height,
                           const QString& fontFamily = QStringLiteral("Verdana"));

// Sets up a one-line edit whose text becomes a line of the client's macro file: it holds a line of
// any length, and text pasted into it ends at its first CR or Ctrl-Z, where the file's reader
// would end the line or the whole file. So the edit shows what the file will read back.
void setUpCommandLineEdit(QLineEdit* edit);

} // namespace FormKit
