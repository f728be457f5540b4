#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Answers the next modal window that opens, from the event loop that runs it: a zero-time timer
// watches for a modal widget other than the one active now and hands it to `answer` once.
// Gives up after `timeoutMs` so that a test whose dialog never opens fails instead of hanging, and
// when the test function (or data row) that called it has ended. A check that fails inside
// `answer` fails the test; a window that the answer then left open is closed, so that the test
// goes on to its end instead of waiting for ever.
void answerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000);

// Answers the next message box with `button` and stores its caption and text. `then` runs right
// before, so that it can set up the answer of a window that the box's answer opens.
struct MessageBoxSeen {
    QString caption;
    QString text;
    bool hasIcon = false;
    int buttonCount = 0;
    bool shown = false;
};
void answerNextMessageBox(MessageBoxSeen* seen, QMessageBox::StandardButton button = QMessageBox::Ok,
                          std::function<void()> then = {});

// Answers the next input box: stores its caption, prompt and start text, then confirms `answer`
// with OK, or cancels it when `answer` is nothing. `then` runs right before, so that it can set up
// the answer of a window that the input box's result opens.
struct InputBoxSeen {
    QString caption;
    QString prompt;
    QString text;
    bool shown = false;
};
void answerNextInputBox(InputBoxSeen* seen, std::optional<QString> answer, std::function<void()> then = {});
