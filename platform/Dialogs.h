#pragma once

#include <QString>

class QWidget;

// The application's title: the caption of every message box.
[[nodiscard]] QString applicationTitle();

// A plain message: the application's title as caption, the text, no icon, one OK button.
void showMessage(const QString& text);

// The application's default error box: the application's title, the message, one OK button.
void showErrorBox(const QString& message);
