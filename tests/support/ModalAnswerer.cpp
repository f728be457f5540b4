#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QInputDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// The test function and data row that run now: an answer belongs to them.
QByteArray runningTest()
{
    QByteArray name = QTest::currentTestFunction();
    if (const char* row = QTest::currentDataTag())
        name += QByteArray("(") + row + ")";
    return name;
}

// Ends a window that an answer left open.
void closeModal(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> answer, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    const QDeadlineTimer deadline(timeoutMs);
    const QByteArray test = runningTest();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, deadline, test, answer = std::move(answer)] {
        const auto giveUp = [timer](const char* why) {
            qWarning("answerNextModal: %s", why);
            timer->stop();
            timer->deleteLater();
        };
        // An answer refers to its test's locals: it must not answer a later test's window.
        if (runningTest() != test) {
            giveUp("the test ended before its modal window opened");
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            timer->stop();
            timer->deleteLater();
            const QPointer<QWidget> answered = modal;
            answer(modal);
            // A failed check returns from the answer at once and may leave the window open, with
            // the test waiting in its event loop: close it, so that the test goes on and fails.
            if (QTest::currentTestFailed() && answered && answered->isVisible())
                closeModal(answered);
        } else if (deadline.hasExpired()) {
            giveUp("no modal window opened in time");
        }
    });
    timer->start();
}

namespace {

// Answers the next modal window when it is a `Box`; any other window is closed with a warning.
template <typename Box>
void answerNextOfKind(const char* expected, std::function<void(Box*)> answer)
{
    answerNextModal([expected, answer = std::move(answer)](QWidget* widget) {
        if (auto* box = qobject_cast<Box*>(widget)) {
            answer(box);
            return;
        }
        qWarning("the next modal window is no %s", expected);
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
    });
}

} // namespace

void answerNextMessageBox(MessageBoxSeen* seen, QMessageBox::StandardButton button, std::function<void()> then)
{
    answerNextOfKind<QMessageBox>("message box", [seen, button, then = std::move(then)](QMessageBox* box) {
        seen->shown = true;
        seen->caption = box->windowTitle();
        seen->text = box->text();
        seen->hasIcon = box->icon() != QMessageBox::NoIcon;
        seen->buttonCount = static_cast<int>(box->buttons().size());
        if (then)
            then();
        box->button(button)->click();
    });
}

void answerNextInputBox(InputBoxSeen* seen, std::optional<QString> answer, std::function<void()> then)
{
    answerNextOfKind<QInputDialog>("input box", [seen, answer, then = std::move(then)](QInputDialog* box) {
        seen->shown = true;
        seen->caption = box->windowTitle();
        seen->prompt = box->labelText();
        seen->text = box->textValue();
        if (then)
            then();
        if (answer) {
            box->setTextValue(*answer);
            box->accept();
        } else {
            box->reject();
        }
    });
}
