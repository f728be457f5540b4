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

// The button of askYesNo that Return presses. Escape and the close box always answer No.
enum class DefaultAnswer { Yes, No };

// A warning that asks a question: the application's title as caption, a warning icon, the text,
// Yes and No. True only for Yes. A question whose Yes destroys a file (replacing one) takes No as
// its default answer, so that a Return pressed out of habit keeps the file.
[[nodiscard]] bool askYesNo(const QString& text, DefaultAnswer defaultAnswer = DefaultAnswer::Yes);
