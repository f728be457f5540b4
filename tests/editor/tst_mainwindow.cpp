// The main window as the program starts it.

#include "editor/MAin.h"

#include <QApplication>
#include <QTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyUnderTheApplicationsTitle()
    {
        QApplication::setApplicationName("Halvorn Wizard");
        THalvornWizardMain window;
        window.show();
        QCOMPARE(window.windowTitle(), QString("Halvorn Wizard"));
        QCOMPARE(window.FMacros.FMacroCount, 0);
        QVERIFY(!window.FMacros.FModified);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
