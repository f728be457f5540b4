// The program's splash screen: it runs while the main window is being created, before the other
// windows are made, with the program's picture and text. Runs on one offscreen screen of
// 1024 x 768 pixels at 96 dots per inch.

#include "components/SplashScreen.h"
#include "components/SplashWindow.h"
#include "editor/MainWindow.h"
#include "support/ScreenTestMain.h"
#include "support/UserFolders.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// What the splash was like when it showed, and what of the program stood at that moment.
struct SplashSeen {
    int shows = 0;
    QRect geometry;
    QString text;
    QRect textRect;
    QImage image;
    bool mainWindowMade = false;
    bool otherWindowsMade = true;
};

// Notes the splash window as it shows, then closes it with a click on the picture, so that the
// test does not wait for the splash's two seconds.
class SplashWatcher : public QObject {
public:
    SplashSeen seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<SplashWindow*>(watched);
        if (window && event->type() == QEvent::Show) {
            ++seen.shows;
            seen.geometry = window->geometry();
            const QLabel* label = window->findChild<QLabel*>("textLabel");
            seen.text = label->text();
            seen.textRect = label->geometry();
            for (QWidget* topLevel : QApplication::topLevelWidgets()) {
                if (auto* mainWindow = qobject_cast<MainWindow*>(topLevel)) {
                    seen.mainWindowMade = true;
                    seen.otherWindowsMade = !mainWindow->findChildren<QDialog*>().isEmpty();
                }
            }
            QPointer<SplashWindow> shown = window;
            QTimer::singleShot(0, window, [this, shown] {
                seen.image = shown->grab().toImage();
                QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestMainSplash : public QObject {
    Q_OBJECT

    // Whatever the windows write goes below a temporary folder, never into the user's own.
    TemporaryUserFolders userFolders;

private slots:
    void initTestCase() { QApplication::setApplicationName("HalvornWizard"); }

    void cleanup() { MainWindow::setSplashAutoStart(true); }

    void splashRunsWhileTheMainWindowIsMade()
    {
        SplashWatcher watcher;
        qApp->installEventFilter(&watcher);
        auto window = std::make_unique<MainWindow>();
        qApp->removeEventFilter(&watcher);
        const SplashSeen& seen = watcher.seen;

        QCOMPARE(seen.shows, 1);
        QVERIFY(seen.mainWindowMade);
        QVERIFY(!seen.otherWindowsMade);
        // The splash has closed and is gone before the main window's creation goes on.
        for (QWidget* topLevel : QApplication::topLevelWidgets())
            QVERIFY(qobject_cast<SplashWindow*>(topLevel) == nullptr);
        QCOMPARE(window->splashScreen()->autoStart(), true);
        QVERIFY(!window->findChildren<QDialog*>().isEmpty());

        // Borderless 460 x 406, centred vertically and 60 pixels right of the screen's centre; the
        // text centred on the picture with its top at 376.
        QCOMPARE(seen.geometry, QRect(342, 181, 460, 406));
        QCOMPARE(seen.text, QString("Halvorn Wizard 1.0.0.0"));
        QCOMPARE(seen.textRect.top(), 376);
        QCOMPARE(seen.textRect.left(), 230 - seen.textRect.width() / 2);

        // Red text on a black band.
        int red = 0;
        int black = 0;
        for (int y = seen.textRect.top(); y <= seen.textRect.bottom(); ++y) {
            for (int x = seen.textRect.left(); x <= seen.textRect.right(); ++x) {
                const QColor pixel = seen.image.pixelColor(x, y);
                red += pixel == QColor(Qt::red);
                black += pixel == QColor(Qt::black);
            }
        }
        QVERIFY(red > 100);
        QVERIFY(black > seen.textRect.width() * seen.textRect.height() / 2);
    }

    void splashSettings()
    {
        MainWindow::setSplashAutoStart(false);
        MainWindow window;
        const SplashScreen* splash = window.splashScreen();
        QCOMPARE(splash->parent(), &window);
        QCOMPARE(splash->showOptions(), SplashScreen::Orientation::Center);
        QCOMPARE(splash->textOrientation(), SplashScreen::TextOrientation::Bottom);
        QCOMPARE(splash->exitOnClick(), true);
        QCOMPARE(splash->wait(), 2.0);
        QCOMPARE(splash->font().families().value(0), QString("Verdana"));
        QCOMPARE(splash->font().pixelSize(), 20);
        QVERIFY(splash->font().bold());
        QCOMPARE(splash->fontColor(), QColor(Qt::red));
        QCOMPARE(splash->textBackgroundColor(), QColor(Qt::black));
        QCOMPARE(splash->picture().size(), QSize(460, 406));
        QCOMPARE(splash->text(), QString("Halvorn Wizard 1.0.0.0"));
        QCOMPARE(splash->textTransparent(), false);
    }

    // Switched off, as the tests do: the main window is made without a splash.
    void autoStartSwitchedOff()
    {
        MainWindow::setSplashAutoStart(false);
        SplashWatcher watcher;
        qApp->installEventFilter(&watcher);
        MainWindow window;
        qApp->removeEventFilter(&watcher);
        QCOMPARE(watcher.seen.shows, 0);
        QCOMPARE(window.splashScreen()->autoStart(), false);
    }
};

HLVN_TEST_MAIN_WITH_SCREENS(TestMainSplash, "1024x768.json")

#include "tst_mainsplash.moc"
