#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>

void answerNextModal(std::function<void(QWidget*)> answer, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, deadline, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (deadline.hasExpired()) {
            qWarning("AnswerNextModal: no modal window opened in time");
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void answerNextMessageBox(MessageBoxSeen* seen, QMessageBox::StandardButton button)
{
    answerNextModal([seen, button](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            qWarning("AnswerNextMessageBox: the next modal window is no message box");
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
            return;
        }
        seen->shown = true;
        seen->caption = box->windowTitle();
        seen->text = box->text();
        seen->hasIcon = box->icon() != QMessageBox::NoIcon;
        seen->buttonCount = static_cast<int>(box->buttons().size());
        box->button(button)->click();
    });
}
