// The editor's start as its main block makes it (the application, its icon, the main window,
// shown, the message loop), closed by a timer as soon as the loop runs, as a user would close it.
// The splash screen is made as at every start, but its two seconds of showing are left out: they
// are a wait by design, not work.

#include "editor/MainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HalvornWizard"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/HalvornWizard.png")));
    MainWindow::setSplashAutoStart(false);
    MainWindow mainWindow;
    mainWindow.show();
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    return QApplication::exec();
}
