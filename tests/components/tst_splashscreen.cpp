// The splash screen: its properties and owner, where its window and its text stand, its close
// timer, and what closes it. Runs on one offscreen screen of 1024 x 768 pixels at 96 dots per inch.

#include "components/Canvas.h"
#include "components/SplashScreen.h"
#include "components/SplashWindow.h"
#include "support/ScreenTestMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

const QColor PictureGreen(0x20, 0xa0, 0x40);

QImage plainPicture(int width = 460, int height = 406)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(PictureGreen);
    return picture;
}

// Bold, 20 pixels, red, as the program's splash writes its text.
void setRedText(SplashScreen& splash, const QString& text)
{
    QFont font;
    font.setFamilies({"DejaVu Sans"});
    font.setPixelSize(20);
    font.setBold(true);
    splash.setFont(font);
    splash.setFontColor(Qt::red);
    splash.setText(text);
}

QLabel* textLabelOf(SplashWindow& window)
{
    return window.findChild<QLabel*>("textLabel");
}

QTimer* closeTimerOf(SplashWindow& window)
{
    return window.findChild<QTimer*>("closeTimer");
}

// A left click, delivered as the window system delivers it: to whatever lies at `point`.
void clickAt(SplashWindow& window, QPoint point)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
}

// A point on the picture away from the text.
constexpr QPoint OnPicture(30, 30);

// What a splash window was like at the moment it showed.
struct Shown {
    QRect geometry;
    QString text;
    QRect textRect;
    bool frameless = false;
};

// Runs a splash: notes each splash window at the moment it shows, then runs `whenShown` on it
// from the event loop of the splash, and measures how long execute() took.
class SplashRun : public QObject {
public:
    std::function<void(SplashWindow&)> whenShown;
    QList<Shown> shown;
    qint64 elapsedMs = -1;
    QPointer<SplashWindow> window;

    void execute(SplashScreen& splash) { run([&splash] { return splash.execute(); }); }

    void ownerCreated(SplashScreen& splash)
    {
        run([&splash] {
            splash.ownerCreated();
            return true;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* splashWindow = qobject_cast<SplashWindow*>(watched);
        if (splashWindow && event->type() == QEvent::Show) {
            const QLabel* label = textLabelOf(*splashWindow);
            shown.append({splashWindow->geometry(), label->text(), label->geometry(),
                          splashWindow->windowFlags().testFlag(Qt::FramelessWindowHint)});
            window = splashWindow;
            QTimer::singleShot(0, splashWindow, [this, splashWindow] {
                if (whenShown)
                    whenShown(*splashWindow);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run(const std::function<bool()>& splash)
    {
        qApp->installEventFilter(this);
        QElapsedTimer clock;
        clock.start();
        const bool result = splash();
        elapsedMs = clock.elapsed();
        qApp->removeEventFilter(this);
        QVERIFY(result);
        // execute() returns only after its window has closed, and frees it.
        QVERIFY(window.isNull());
    }
};

// The close timer is a coarse timer, which may run out up to 5 % early.
constexpr qint64 atLeast(qint64 milliseconds)
{
    return milliseconds * 95 / 100;
}

// A splash of the test picture with the program's text and a wait so long that only a click on
// the picture ends it; run it, and click the picture as soon as it shows.
void runClickedAway(SplashScreen& splash, SplashRun& run)
{
    splash.setPicture(plainPicture());
    splash.setWait(30);
    setRedText(splash, "Halvorn Wizard 1.0.0.0");
    run.whenShown = [](SplashWindow& window) { clickAt(window, OnPicture); };
    run.execute(splash);
    QVERIFY(run.elapsedMs < 30000);
}

} // namespace

class TestSplashScreen : public QObject {
    Q_OBJECT

private slots:
    void defaultsAndOwner()
    {
        auto* owner = new QWidget;
        owner->setWindowTitle("Owner caption");
        QPointer<SplashScreen> splash = new SplashScreen(owner);
        QCOMPARE(splash->parent(), owner);
        QCOMPARE(splash->showOptions(), SplashScreen::Orientation::Center);
        QCOMPARE(splash->textOrientation(), SplashScreen::TextOrientation::Bottom);
        QCOMPARE(splash->exitOnClick(), true);
        QCOMPARE(splash->wait(), 2.0);
        QCOMPARE(splash->font(), Canvas::defaultFont());
        QCOMPARE(splash->fontColor(), Canvas::windowTextColor());
        QCOMPARE(splash->textBackgroundColor(), QColor(Qt::black));
        QVERIFY(splash->picture().isNull());
        QCOMPARE(splash->text(), QString("Owner caption"));
        QCOMPARE(splash->textTransparent(), true);
        QCOMPARE(splash->autoStart(), false);

        // The component lives as long as its owner.
        delete owner;
        QVERIFY(splash.isNull());
    }

    void ownerMustBeAWindow()
    {
        QWidget window;
        auto* control = new QWidget(&window);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SplashScreen{control});
        QVERIFY(control->children().isEmpty());

        const SplashScreen withoutOwner(nullptr);
        QVERIFY(withoutOwner.parent() == nullptr);
        QVERIFY(withoutOwner.text().isEmpty());
    }

    void placement_data()
    {
        QTest::addColumn<SplashScreen::Orientation>("orientation");
        QTest::addColumn<int>("top");
        QTest::newRow("centre") << SplashScreen::Orientation::Center << 181;
        QTest::newRow("top") << SplashScreen::Orientation::Top << 20;
        QTest::newRow("bottom") << SplashScreen::Orientation::Bottom << 262;
    }

    // The window shows borderless at the picture's size, its top by the orientation and its left
    // edge where the 340-pixel design width centred it: 60 pixels right of the centre line for a
    // 460-pixel picture. A click on the picture closes it.
    void placement()
    {
        QFETCH(SplashScreen::Orientation, orientation);
        QFETCH(int, top);
        SplashScreen splash(nullptr);
        splash.setShowOptions(orientation);
        SplashRun run;
        runClickedAway(splash, run);

        QCOMPARE(run.shown.size(), 1);
        QCOMPARE(run.shown[0].geometry, QRect(342, top, 460, 406));
        QVERIFY(run.shown[0].frameless);
        // Laid out before it showed.
        QCOMPARE(run.shown[0].text, QString("Halvorn Wizard 1.0.0.0"));
    }

    void textTop_data()
    {
        QTest::addColumn<SplashScreen::TextOrientation>("orientation");
        QTest::addColumn<int>("top");
        QTest::newRow("bottom") << SplashScreen::TextOrientation::Bottom << 376;
        QTest::newRow("top") << SplashScreen::TextOrientation::Top << 20;
        QTest::newRow("centre") << SplashScreen::TextOrientation::Center << 193;
    }

    // The text's top by the orientation, the picture's height (406) and the font's height (-20);
    // the text is centred horizontally on the picture.
    void textTop()
    {
        QFETCH(SplashScreen::TextOrientation, orientation);
        QFETCH(int, top);
        SplashScreen splash(nullptr);
        splash.setTextOrientation(orientation);
        SplashRun run;
        runClickedAway(splash, run);

        QCOMPARE(splash.textTop(), top);
        QCOMPARE(run.shown.size(), 1);
        const QRect text = run.shown[0].textRect;
        QCOMPARE(text.top(), top);
        QCOMPARE(text.left(), 460 / 2 - text.width() / 2);
        QVERIFY(text.width() >= QFontMetrics(splash.font()).horizontalAdvance(splash.text()));
    }

    void textBackground_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("opaque: on a band of the window's colour") << false;
        QTest::newRow("transparent: straight on the picture") << true;
    }

    void textBackground()
    {
        QFETCH(bool, transparent);
        SplashScreen splash(nullptr);
        splash.setPicture(plainPicture());
        splash.setWait(30);
        splash.setTextTransparent(transparent);
        splash.setTextBackgroundColor(Qt::black);
        setRedText(splash, "Halvorn Wizard 1.0.0.0");
        QImage image;
        QRect textRect;
        SplashRun run;
        run.whenShown = [&](SplashWindow& window) {
            image = window.grab().toImage();
            textRect = textLabelOf(window)->geometry();
            clickAt(window, OnPicture);
        };
        run.execute(splash);

        QCOMPARE(image.size(), QSize(460, 406));
        QCOMPARE(image.pixelColor(OnPicture), PictureGreen);
        int black = 0;
        int red = 0;
        int green = 0;
        for (int y = textRect.top(); y <= textRect.bottom(); ++y) {
            for (int x = textRect.left(); x <= textRect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                black += pixel == QColor(Qt::black);
                red += pixel == QColor(Qt::red);
                green += pixel == PictureGreen;
            }
        }
        QVERIFY(red > 50);
        if (transparent) {
            QCOMPARE(black, 0);
            QVERIFY(green > textRect.width() * textRect.height() / 2);
        } else {
            QCOMPARE(green, 0);
            QVERIFY(black > textRect.width() * textRect.height() / 2);
        }
    }

    void closeInterval_data()
    {
        QTest::addColumn<double>("wait");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("2 s") << 2.0 << 2000;
        QTest::newRow("1.5 s") << 1.5 << 1500;
        QTest::newRow("half below even goes down") << 0.0025 << 2;
        QTest::newRow("half below odd goes up") << 0.0035 << 4;
        QTest::newRow("1000.5 ms") << 1.0005 << 1000;
        QTest::newRow("2002.5 ms") << 2.0025 << 2002;
        QTest::newRow("just above a half") << 0.00251 << 3;
        QTest::newRow("half a millisecond is none") << 0.0005 << 0;
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("negative") << -1.0 << 0;
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("beyond a timer") << 1e12 << std::numeric_limits<int>::max();
    }

    void closeInterval()
    {
        QFETCH(double, wait);
        QFETCH(int, milliseconds);
        QCOMPARE(SplashWindow::closeInterval(wait), milliseconds);
    }

    // The close timer runs from the reveal on, with the wait in milliseconds, and closes the
    // window when it runs out.
    void closeTimerClosesAfterTheWait()
    {
        SplashScreen splash(nullptr);
        splash.setPicture(plainPicture());
        splash.setWait(0.25);
        int interval = -1;
        bool active = false;
        SplashRun run;
        run.whenShown = [&](SplashWindow& window) {
            interval = closeTimerOf(window)->interval();
            active = closeTimerOf(window)->isActive();
        };
        run.execute(splash);
        QCOMPARE(interval, 250);
        QVERIFY(active);
        QVERIFY2(run.elapsedMs >= atLeast(250), qPrintable(QString::number(run.elapsedMs)));
        QVERIFY2(run.elapsedMs < 5000, qPrintable(QString::number(run.elapsedMs)));
    }

    void clickOnPicture_data()
    {
        QTest::addColumn<bool>("exitOnClick");
        QTest::newRow("exit on click: the click closes it") << true;
        QTest::newRow("no exit on click: it stays for the wait") << false;
    }

    void clickOnPicture()
    {
        QFETCH(bool, exitOnClick);
        SplashScreen splash(nullptr);
        splash.setPicture(plainPicture());
        splash.setExitOnClick(exitOnClick);
        splash.setWait(0.5);
        bool openAfterClick = false;
        SplashRun run;
        run.whenShown = [&](SplashWindow& window) {
            clickAt(window, OnPicture);
            clickAt(window, QPoint(459, 405));
            openAfterClick = window.isVisible();
        };
        run.execute(splash);
        QCOMPARE(openAfterClick, !exitOnClick);
        if (exitOnClick)
            QVERIFY2(run.elapsedMs < 500, qPrintable(QString::number(run.elapsedMs)));
        else
            QVERIFY2(run.elapsedMs >= atLeast(500), qPrintable(QString::number(run.elapsedMs)));
    }

    // The text lies in front of the picture; a click on it never closes the splash.
    void clickOnTextNeverCloses()
    {
        SplashScreen splash(nullptr);
        splash.setPicture(plainPicture());
        splash.setWait(0.5);
        setRedText(splash, "Halvorn Wizard 1.0.0.0");
        bool openAfterClick = false;
        SplashRun run;
        run.whenShown = [&](SplashWindow& window) {
            const QRect text = textLabelOf(window)->geometry();
            clickAt(window, text.center());
            clickAt(window, text.topLeft());
            clickAt(window, text.bottomRight());
            openAfterClick = window.isVisible();
        };
        run.execute(splash);
        QVERIFY(openAfterClick);
        QVERIFY2(run.elapsedMs >= atLeast(500), qPrintable(QString::number(run.elapsedMs)));
    }

    // A press on the picture that is released elsewhere is no click.
    void pressReleasedOffThePictureIsNoClick()
    {
        SplashScreen splash(nullptr);
        splash.setPicture(plainPicture());
        splash.setWait(0.3);
        setRedText(splash, "Halvorn Wizard 1.0.0.0");
        bool openAfterRelease = false;
        SplashRun run;
        run.whenShown = [&](SplashWindow& window) {
            // While the button is held, the picture gets the mouse events wherever they happen.
            auto* picture = window.findChild<QLabel*>("picture");
            QTest::mousePress(picture, Qt::LeftButton, {}, OnPicture);
            QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(600, 30));
            openAfterRelease = window.isVisible();
        };
        run.execute(splash);
        QVERIFY(openAfterRelease);
    }

    // An empty picture: the window shows nothing, and the splash still lasts for the wait.
    void emptyPictureLastsForTheWait()
    {
        SplashScreen splash(nullptr);
        splash.setWait(0.3);
        setRedText(splash, "Halvorn Wizard 1.0.0.0");
        SplashRun run;
        run.execute(splash);
        QVERIFY(run.shown.isEmpty());
        QVERIFY2(run.elapsedMs >= atLeast(300), qPrintable(QString::number(run.elapsedMs)));
    }

    void waitOfNoMillisecond_data()
    {
        QTest::addColumn<double>("wait");
        QTest::addColumn<bool>("exitOnClick");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("staysUntilClicked");
        QTest::newRow("0, exit on click: stays until the picture is clicked") << 0.0 << true << true << true;
        QTest::newRow("0.4 ms, exit on click: stays until clicked") << 0.0004 << true << true << true;
        QTest::newRow("0, no exit on click: closes at once") << 0.0 << false << true << false;
        QTest::newRow("0.4 ms, no exit on click: closes at once") << 0.0004 << false << true << false;
        QTest::newRow("negative, no exit on click: closes at once") << -1.0 << false << true << false;
        QTest::newRow("0, exit on click, nothing to click: closes at once") << 0.0 << true << false << false;
    }

    // A wait of no millisecond starts no close timer. Only a click on the picture can then close
    // the splash; where there is none to be had, it closes at once instead of never.
    void waitOfNoMillisecond()
    {
        QFETCH(double, wait);
        QFETCH(bool, exitOnClick);
        QFETCH(bool, withPicture);
        QFETCH(bool, staysUntilClicked);
        SplashScreen splash(nullptr);
        if (withPicture)
            splash.setPicture(plainPicture());
        splash.setWait(wait);
        splash.setExitOnClick(exitOnClick);
        bool timerActive = true;
        bool openAfterAWhile = false;
        SplashRun run;
        run.whenShown = [&](SplashWindow& window) {
            timerActive = closeTimerOf(window)->isActive();
            QTest::qWait(100);
            openAfterAWhile = window.isVisible();
            clickAt(window, OnPicture);
        };
        run.execute(splash);
        if (staysUntilClicked) {
            QCOMPARE(run.shown.size(), 1);
            QVERIFY(!timerActive);
            QVERIFY(openAfterAWhile);
        } else {
            QVERIFY(run.shown.isEmpty());
            QVERIFY2(run.elapsedMs < 100, qPrintable(QString::number(run.elapsedMs)));
        }
    }

    // The owner's creation runs the splash only with autoStart set; each run makes a new window.
    void ownerCreatedRunsTheSplashOnlyWithAutoStart()
    {
        QWidget owner;
        owner.setWindowTitle("Owner caption");
        auto* splash = new SplashScreen(&owner);
        splash->setPicture(plainPicture());
        splash->setWait(30);

        SplashRun withoutAutoStart;
        withoutAutoStart.ownerCreated(*splash);
        QVERIFY(withoutAutoStart.shown.isEmpty());

        splash->setAutoStart(true);
        SplashRun first;
        first.whenShown = [](SplashWindow& window) { clickAt(window, OnPicture); };
        first.ownerCreated(*splash);
        QCOMPARE(first.shown.size(), 1);
        QCOMPARE(first.shown[0].text, QString("Owner caption"));
        QVERIFY(first.elapsedMs < 30000);

        SplashRun second;
        second.whenShown = [](SplashWindow& window) { clickAt(window, OnPicture); };
        second.ownerCreated(*splash);
        QCOMPARE(second.shown.size(), 1);
    }
};

HLVN_TEST_MAIN_WITH_SCREENS(TestSplashScreen, "1024x768.json")

#include "tst_splashscreen.moc"
