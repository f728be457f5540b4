#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

QString applicationTitle()
{
    return QCoreApplication::applicationName();
}

void showMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showErrorBox(const QString& message)
{
    showBox(QMessageBox::Critical, message);
}
