#pragma once

#include <QFont>
#include <QString>

class QLabel;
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

// A note beside an edit, hidden until showLine needs it: the edit shows a line too long to edit
// there. Word-wrapped in the given area (design pixels).
QLabel* addLongLineNote(QWidget* form, int left, int top, int width, int height);

// Puts `line` into `edit`. A line the edit holds whole (at most its maxLength and
// TextCodec::EditableLineLimit characters) is put there as it is, the edit editable and `note`
// hidden. A longer one is shown by its start as windows show a long line, read-only, with `note`
// shown: the caller keeps the line and gives it back whole, since the start is for showing only.
// Returns whether the edit holds the line whole.
bool showLine(QLineEdit* edit, QLabel* note, const QString& line);

} // namespace FormKit
