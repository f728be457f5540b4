/*
 * Wraps Qt's message box and input dialog as modal boxes that are parented to the active window
 * and captioned with the application's title. Each box runs its own exec and returns only once the
 * user closes it. showMessage and showErrorBox differ only in their icon.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

void showBox(QMessageBox::Icon icon, const QString& text)
{
    // The box is modal to whichever window is active when it opens.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

QString applicationTitle()
{
    // Not the application's name, which names the user's folders for the program without a blank.
    return QStringLiteral("Halvorn Wizard");
}

void showMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showErrorBox(const QString& message)
{
    showBox(QMessageBox::Critical, message);
}

std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& text)
{
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(text);
    // Only a rejected box gives nothing; OK on an empty edit returns an empty text.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

bool askYesNo(const QString& text, DefaultAnswer defaultAnswer)
{
    QMessageBox box(QMessageBox::Warning, applicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    // Escape still answers No whichever button is the default.
    box.setDefaultButton(defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    // Any answer other than Yes gives false.
    return box.exec() == QMessageBox::Yes;
}
