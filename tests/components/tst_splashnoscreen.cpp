// The splash screen where the display has no screen at all, on which no window can be shown (Qt
// ends a program that shows one there): the splash shows nothing and does not hold start-up up.

#include "components/SplashScreen.h"
#include "support/ScreenTestMain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

class TestSplashNoScreen : public QObject {
    Q_OBJECT

private slots:
    void noScreenShowsNothingAndReturnsAtOnce_data()
    {
        QTest::addColumn<double>("wait");
        QTest::addColumn<bool>("exitOnClick");
        QTest::newRow("the program's two seconds") << 2.0 << true;
        QTest::newRow("no wait, only a click could close it") << 0.0 << true;
    }

    void noScreenShowsNothingAndReturnsAtOnce()
    {
        QFETCH(double, wait);
        QFETCH(bool, exitOnClick);
        QVERIFY(QGuiApplication::primaryScreen() == nullptr);

        QWidget owner;
        auto* splash = new SplashScreen(&owner);
        QImage picture(460, 406, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        splash->setPicture(picture);
        splash->setWait(wait);
        splash->setExitOnClick(exitOnClick);
        splash->setAutoStart(true);

        QElapsedTimer clock;
        clock.start();
        splash->ownerCreated();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(QApplication::topLevelWidgets().size() == 1);
    }
};

HLVN_TEST_MAIN_WITH_SCREENS(TestSplashNoScreen, "none.json")

#include "tst_splashnoscreen.moc"
