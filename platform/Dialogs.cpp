#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

QString ApplicationTitle()
{
    return QCoreApplication::applicationName();
}

void ShowMessage(const QString& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const QString& message)
{
    ShowBox(QMessageBox::Critical, message);
}
