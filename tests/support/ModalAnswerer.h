#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Answers the next modal window that opens, from the event loop that runs it: a zero-time timer
// watches for a modal widget other than the one active now and hands it to `answer` once.
// Gives up after `timeoutMs` so that a test whose dialog never opens fails instead of hanging.
void answerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000);

// Answers the next message box with `button` and stores its caption and text.
struct MessageBoxSeen {
    QString caption;
    QString text;
    bool hasIcon = false;
    int buttonCount = 0;
    bool shown = false;
};
void answerNextMessageBox(MessageBoxSeen* seen, QMessageBox::StandardButton button = QMessageBox::Ok);
