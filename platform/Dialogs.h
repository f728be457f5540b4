#pragma once

#include <QString>

#include <optional>

class QWidget;

// The application's title: the caption of every message box.
[[nodiscard]] QString applicationTitle();

// A plain message: the application's title as caption, the text, no icon, one OK button.
void showMessage(const QString& text);

// The application's default error box: the application's title, the message, one OK button.
void showErrorBox(const QString& message);

// An input box: the caption, a prompt, an edit holding `text`, OK and Cancel. Returns the edit's
// text when the user confirms it with OK (Enter), nothing on Cancel (Escape, the close box).
[[nodiscard]] std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& text);

// A warning that asks a question: the application's title as caption, a warning icon, the text,
// Yes and No. True only for Yes.
[[nodiscard]] bool askYesNo(const QString& text);
