// The smallest Qt Widgets program with a main window: the floor of the editor's start.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow mainWindow;
    mainWindow.show();
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    return QApplication::exec();
}
