// The dialog button: its properties, its drawing, its hover, press and click rules and its help
// bubble. Mouse input goes through the window system layer (QTest on the window, QCursor::setPos
// on the offscreen platform), so that Qt's own grab and enter/leave delivery take part.

#include "PaintCounting.h"
#include "components/HotTrackButton.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <climits>
#include <functional>

using ButtonWriter = std::function<void(THotTrackButton&)>;
Q_DECLARE_METATYPE(ButtonWriter)

namespace {

// The default colours, given as $00BBGGRR.
const QColor Dark1(0x2D, 0x2D, 0x2D);
const QColor Dark2(0x4A, 0x4A, 0x4A);
const QColor Light1(0x97, 0x97, 0x97);
const QColor Light2(0xC9, 0xC9, 0xC9);
const QColor Normal(0xCA, 0xCB, 0xB4);    // $B4CBCA
const QColor MouseOver(0xB4, 0xC4, 0x9F); // $9FC4B4
const QColor Clicked(0xA8, 0x95, 0x88);   // $8895A8

using CountingButton = PaintCounting<THotTrackButton>;

// A window with one button at (50, 50) and a pointer driven through the window system.
class Host {
public:
    static constexpr QPoint Away{10, 10};
    static constexpr QPoint Over{80, 60};
    static constexpr QPoint Outside{200, 150};

    explicit Host(QSize buttonSize = {75, 27})
    {
        // The pointer starts off the window, so that the window's enter comes with the first move.
        QCursor::setPos(0, 0);
        QCoreApplication::processEvents();
        Window.setGeometry(100, 100, 300, 200);
        Button = new CountingButton(&Window);
        Button->setGeometry(QRect(QPoint(50, 50), buttonSize));
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window))
            qFatal("window not exposed");
        MoveTo(Away);
    }

    // A test that stops early must not leave a button held for the next one.
    ~Host()
    {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QGuiApplication::mouseButtons() & button)
                Release(button, Away);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Where a point of the window is on the screen.
    [[nodiscard]] QPoint Global(QPoint local) const { return Window.mapToGlobal(local); }
    void MoveTo(QPoint local)
    {
        QCursor::setPos(Global(local));
        QCoreApplication::processEvents();
    }
    void Press(Qt::MouseButton button, QPoint local = Over) { QTest::mousePress(Window.windowHandle(), button, {}, local); }
    void Release(Qt::MouseButton button, QPoint local = Over) { QTest::mouseRelease(Window.windowHandle(), button, {}, local); }
    void Click(QPoint local = Over)
    {
        Press(Qt::LeftButton, local);
        Release(Qt::LeftButton, local);
    }

    [[nodiscard]] QImage Look() const { return Button->grab().toImage(); }
    // The face colour where no caption reaches.
    [[nodiscard]] QColor Face() const { return Look().pixelColor(2, 2); }
    // Raised rings show the light colour at the top left, sunken ones the dark.
    [[nodiscard]] bool Sunken() const { return Look().pixelColor(0, 0) == Dark2; }
    [[nodiscard]] QLabel* Bubble() const { return Button->findChild<QLabel*>("FHilfeForm"); }
    [[nodiscard]] QTimer* Timer(const char* name) const { return Button->findChild<QTimer*>(name); }

    QWidget Window;
    CountingButton* Button = nullptr;
};

// The ring pixels of a W x H button: the pixel, which colour of (outer top-left, outer
// bottom-right, inner top-left, inner bottom-right) it takes.
QList<QPair<QPoint, int>> RingPixels(int w, int h)
{
    QList<QPair<QPoint, int>> pixels;
    for (int x = 0; x <= w - 2; ++x)
        pixels.append({{x, 0}, 0});
    for (int y = 0; y <= h - 2; ++y)
        pixels.append({{w - 1, y}, 1});
    for (int x = 1; x <= w - 1; ++x)
        pixels.append({{x, h - 1}, 1});
    for (int y = 1; y <= h - 1; ++y)
        pixels.append({{0, y}, 0});
    for (int x = 1; x <= w - 3; ++x)
        pixels.append({{x, 1}, 2});
    for (int y = 1; y <= h - 3; ++y)
        pixels.append({{w - 2, y}, 3});
    for (int x = 2; x <= w - 2; ++x)
        pixels.append({{x, h - 2}, 3});
    for (int y = 2; y <= h - 2; ++y)
        pixels.append({{1, y}, 2});
    return pixels;
}

// The columns and rows holding ink (pixels much darker than every colour of the button).
QRect InkBox(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 0x20)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A font without smoothing whose glyph edges fall on whole pixels.
QFont CrispFont()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

class TestHotTrackButton : public QObject {
    Q_OBJECT

private slots:
    // Properties -------------------------------------------------------------------------------

    void startsWithTheDefaults()
    {
        THotTrackButton button;
        QCOMPARE(button.size(), QSize(75, 25));
        QCOMPARE(button.Caption(), QString());
        QCOMPARE(button.Alignment(), taCenter);
        QCOMPARE(button.DarkBorderColor1(), Dark1);
        QCOMPARE(button.DarkBorderColor2(), Dark2);
        QCOMPARE(button.LightBorderColor1(), Light1);
        QCOMPARE(button.LightBorderColor2(), Light2);
        QCOMPARE(button.NormalColor(), Normal);
        QCOMPARE(button.MouseOverColor(), MouseOver);
        QCOMPARE(button.ClickedColor(), Clicked);
        QCOMPARE(button.HilfeBackColor(), QColor(0xCA, 0xCB, 0xB4));   // $B4CBCA
        QCOMPARE(button.HilfeBorderColor(), QColor(0x73, 0x89, 0x54)); // $548973
        QCOMPARE(button.ShowHilfe(), false);
        QCOMPARE(button.HilfeEinblendeZeit(), 1000);
        QCOMPARE(button.HilfeAusblendeZeit(), 2000);
        QCOMPARE(button.HilfeBorderWidth(), 3);
        QCOMPARE(button.Hint(), QString());
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        QVERIFY(button.isEnabled());
        // Both timers stopped, the show timer at 1000 ms; the bubble hidden.
        QTimer* showTimer = button.findChild<QTimer*>("FShowTimer");
        QVERIFY(showTimer && !showTimer->isActive());
        QCOMPARE(showTimer->interval(), 1000);
        QVERIFY(!button.findChild<QTimer*>("FHideTimer")->isActive());
        QVERIFY(!button.findChild<QLabel*>("FHilfeForm")->isVisible());
    }

    void clampsTheTimes_data()
    {
        QTest::addColumn<bool>("einblende");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        QTest::newRow("show after 0") << true << 0 << 1;
        QTest::newRow("show after -5") << true << -5 << 1;
        QTest::newRow("show after INT_MIN") << true << INT_MIN << 1;
        QTest::newRow("show after 1") << true << 1 << 1;
        QTest::newRow("show after 250") << true << 250 << 250;
        QTest::newRow("stay -5") << false << -5 << 0;
        QTest::newRow("stay INT_MIN") << false << INT_MIN << 0;
        QTest::newRow("stay 0") << false << 0 << 0;
        QTest::newRow("stay 1") << false << 1 << 1;
    }

    void clampsTheTimes()
    {
        QFETCH(bool, einblende);
        QFETCH(int, written);
        QFETCH(int, stored);
        THotTrackButton button;
        if (einblende) {
            button.SetHilfeEinblendeZeit(written);
            QCOMPARE(button.HilfeEinblendeZeit(), stored);
            QCOMPARE(button.findChild<QTimer*>("FShowTimer")->interval(), stored);
        } else {
            button.SetHilfeAusblendeZeit(written);
            QCOMPARE(button.HilfeAusblendeZeit(), stored);
        }
    }

    void writersRepaintOrStore_data()
    {
        QTest::addColumn<ButtonWriter>("write");
        QTest::addColumn<bool>("repaints");
        const QColor red(Qt::red);
        auto row = [](const char* name, ButtonWriter write, bool repaints) {
            QTest::newRow(name) << write << repaints;
        };
        row("Caption", [](THotTrackButton& b) { b.SetCaption("OK"); }, true);
        row("Alignment", [](THotTrackButton& b) { b.SetAlignment(taLeftJustify); }, true);
        row("DarkBorderColor1", [=](THotTrackButton& b) { b.SetDarkBorderColor1(red); }, true);
        row("DarkBorderColor2", [=](THotTrackButton& b) { b.SetDarkBorderColor2(red); }, true);
        row("LightBorderColor1", [=](THotTrackButton& b) { b.SetLightBorderColor1(red); }, true);
        row("LightBorderColor2", [=](THotTrackButton& b) { b.SetLightBorderColor2(red); }, true);
        row("NormalColor", [=](THotTrackButton& b) { b.SetNormalColor(red); }, true);
        row("Font", [](THotTrackButton& b) { b.SetFont(QFont("DejaVu Serif")); }, true);
        row("HilfeFont", [](THotTrackButton& b) { b.SetHilfeFont(QFont("DejaVu Serif")); }, true);
        row("MouseOverColor", [=](THotTrackButton& b) { b.SetMouseOverColor(red); }, false);
        row("ClickedColor", [=](THotTrackButton& b) { b.SetClickedColor(red); }, false);
        row("HilfeBackColor", [=](THotTrackButton& b) { b.SetHilfeBackColor(red); }, false);
        row("HilfeBorderColor", [=](THotTrackButton& b) { b.SetHilfeBorderColor(red); }, false);
        row("ShowHilfe", [](THotTrackButton& b) { b.SetShowHilfe(true); }, false);
        row("HilfeEinblendeZeit", [](THotTrackButton& b) { b.SetHilfeEinblendeZeit(10); }, false);
        row("HilfeBorderWidth", [](THotTrackButton& b) { b.SetHilfeBorderWidth(5); }, false);
        row("HilfeAusblendeZeit", [](THotTrackButton& b) { b.SetHilfeAusblendeZeit(10); }, false);
        row("Hint", [](THotTrackButton& b) { b.SetHint("help"); }, false);
    }

    void writersRepaintOrStore()
    {
        QFETCH(ButtonWriter, write);
        QFETCH(bool, repaints);
        CountingButton button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCoreApplication::processEvents();
        const int paints = button.Paints;
        write(button);
        // A repainting writer has drawn before it returns; nothing is left pending either way.
        QCOMPARE(button.Paints, paints + (repaints ? 1 : 0));
        QCoreApplication::processEvents();
        QCOMPARE(button.Paints, paints + (repaints ? 1 : 0));
    }

    void fontsAreTheButtonsOwn()
    {
        QFont font("DejaVu Serif");
        font.setPixelSize(13);
        THotTrackButton button;
        button.SetFont(font);
        button.SetHilfeFont(font);
        font.setPixelSize(40);
        QCOMPARE(button.Font().pixelSize(), 13);
        QCOMPARE(button.HilfeFont().pixelSize(), 13);

        // Neither the parent's font nor its settings that the button's font leaves open (here:
        // weight and slant) reach the caption.
        QFont open;
        open.setFamilies({"DejaVu Sans"});
        open.setPixelSize(13);
        QWidget plain;
        auto* plainButton = new THotTrackButton(&plain);
        QWidget dialog;
        dialog.setFont(QFont("DejaVu Serif", 20, QFont::Black, true));
        auto* dialogButton = new THotTrackButton(&dialog);
        for (THotTrackButton* b : {plainButton, dialogButton}) {
            b->SetFont(open);
            b->SetCaption("Cancel");
        }
        QCOMPARE(dialogButton->grab().toImage(), plainButton->grab().toImage());
    }

    // Drawing ----------------------------------------------------------------------------------

    void drawsFaceAndRings_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("75 x 27 at rest") << QSize(75, 27) << false;
        QTest::newRow("75 x 27 pressed") << QSize(75, 27) << true;
        QTest::newRow("25 x 25 pressed") << QSize(25, 25) << true;
        QTest::newRow("4 x 4 at rest") << QSize(4, 4) << false;
    }

    void drawsFaceAndRings()
    {
        QFETCH(QSize, size);
        QFETCH(bool, pressed);
        Host host(size);
        const QPoint inside = host.Button->geometry().center();
        if (pressed)
            host.Press(Qt::LeftButton, inside);
        const QImage image = host.Look();
        const QList<QColor> colours = pressed ? QList<QColor>{Dark2, Light1, Dark1, Light2}
                                              : QList<QColor>{Light2, Dark1, Light1, Dark2};
        const int w = size.width();
        const int h = size.height();
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(pressed ? Clicked : Normal);
        for (const auto& [pixel, colour] : RingPixels(w, h))
            expected.setPixelColor(pixel, colours[colour]);
        // Every pixel: the rings as listed (each drawn once, so no later side overwrites an
        // earlier one) and the face in columns 2 to W - 3, rows 2 to H - 3.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                QVERIFY2(image.pixelColor(x, y) == expected.pixelColor(x, y),
                         qPrintable(QString("pixel (%1, %2): %3, expected %4")
                                        .arg(x).arg(y)
                                        .arg(image.pixelColor(x, y).name(), expected.pixelColor(x, y).name())));
        if (pressed)
            host.Release(Qt::LeftButton, inside);
    }

    void placesTheCaption_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QPoint>("cell");
        // A 75 x 27 button, a font of character height 13, a caption 20 pixels wide.
        QTest::newRow("centred") << taCenter << false << QPoint(27, 6);
        QTest::newRow("centred, pressed") << taCenter << true << QPoint(29, 8);
        QTest::newRow("left") << taLeftJustify << false << QPoint(3, 7);
        QTest::newRow("left, pressed") << taLeftJustify << true << QPoint(5, 9);
        QTest::newRow("right") << taRightJustify << false << QPoint(51, 7);
        QTest::newRow("right, pressed") << taRightJustify << true << QPoint(53, 9);
    }

    void placesTheCaption()
    {
        QFETCH(TAlignment, alignment);
        QFETCH(bool, pressed);
        QFETCH(QPoint, cell);
        const QFont font = CrispFont();
        const QFontMetrics metrics(font);
        const QString caption = QString(2, QChar(0x2588)); // two full blocks
        if (metrics.horizontalAdvance(caption) != 20 || metrics.height() != 15)
            QSKIP("the test font does not have the expected metrics");
        // Where the ink stands in its text cell: the caption drawn with its cell at (10, 10).
        QImage probe(60, 40, QImage::Format_RGB32);
        probe.fill(Qt::white);
        {
            QPainter painter(&probe);
            painter.setFont(font);
            painter.drawText(QPoint(10, 10 + metrics.ascent()), caption);
        }
        const QPoint inkInCell = InkBox(probe).topLeft() - QPoint(10, 10);

        Host host;
        host.Button->SetFont(font);
        host.Button->SetCaption(caption);
        host.Button->SetAlignment(alignment);
        if (pressed)
            host.Press(Qt::LeftButton);
        QCOMPARE(InkBox(host.Look()).topLeft() - inkInCell, cell);

        // The cell's rows show where the opaque background of a caption wider than the button
        // covers the rings: blanks only, so the cell is all background.
        host.Button->SetCaption(QString(40, QChar(' ')));
        const QImage image = host.Look();
        const QColor face = pressed ? Clicked : Normal;
        const int edge = alignment == taLeftJustify ? 74 : 0;
        QList<int> covered;
        for (int y = 0; y < 27; ++y)
            if (image.pixelColor(edge, y) == face)
                covered << y;
        QVERIFY(!covered.isEmpty());
        QCOMPARE(covered.first(), cell.y());
        QCOMPARE(covered.size(), metrics.height());
        if (pressed)
            host.Release(Qt::LeftButton);
    }

    void drawsTheCaptionAsItIs()
    {
        THotTrackButton button;
        button.SetFont(CrispFont());
        // An empty caption: face and rings only.
        QVERIFY(InkBox(button.grab().toImage()).isNull());
        // An ampersand is a character like any other; it underlines nothing.
        button.SetCaption("A");
        const QRect a = InkBox(button.grab().toImage());
        button.SetCaption("&A");
        const QRect ampersandA = InkBox(button.grab().toImage());
        QVERIFY(ampersandA.width() > a.width() + 4);
        QCOMPARE(ampersandA.bottom(), a.bottom());
    }

    void looksTheSameWhenDisabled()
    {
        THotTrackButton button;
        button.SetCaption("Disabled");
        const QImage enabled = button.grab().toImage();
        button.setEnabled(false);
        QCOMPARE(button.grab().toImage(), enabled);
    }

    // Hover, press and click -------------------------------------------------------------------

    void hoverAndPlainClick()
    {
        Host host;
        QSignalSpy clicks(host.Button, &THotTrackButton::clicked);
        QList<QColor> seen;
        connect(host.Button, &THotTrackButton::mouseEnter, this, [&] { seen << host.Face(); });
        connect(host.Button, &THotTrackButton::mouseLeave, this, [&] { seen << host.Face(); });
        QCOMPARE(host.Face(), Normal);
        host.MoveTo(Host::Over);
        QCOMPARE(host.Face(), MouseOver);
        host.Press(Qt::LeftButton);
        QCOMPARE(host.Face(), Clicked);
        QVERIFY(host.Sunken());
        host.Release(Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(host.Face(), MouseOver);
        QVERIFY(!host.Sunken());
        host.MoveTo(Host::Away);
        QCOMPARE(host.Face(), Normal);
        // Each signal came after its look was drawn.
        QCOMPARE(seen, (QList<QColor>{MouseOver, Normal}));
    }

    void clickFiresWhileTheButtonStillLooksPressed()
    {
        Host host;
        QList<QColor> faceDuringClick;
        connect(host.Button, &THotTrackButton::clicked, this, [&] { faceDuringClick << host.Face(); });
        host.MoveTo(Host::Over);
        host.Click();
        QCOMPARE(faceDuringClick, QList<QColor>{Clicked});
    }

    void pressDragOutReleaseOutside()
    {
        Host host;
        QSignalSpy clicks(host.Button, &THotTrackButton::clicked);
        QSignalSpy leaves(host.Button, &THotTrackButton::mouseLeave);
        host.MoveTo(Host::Over);
        host.Press(Qt::LeftButton);
        host.MoveTo(Host::Outside);
        // Told of the leave under its own capture: pressed look stays.
        QCOMPARE(leaves.count(), 1);
        QCOMPARE(host.Face(), Clicked);
        QVERIFY(host.Sunken());
        host.Release(Qt::LeftButton, Host::Outside);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(host.Face(), Normal);
        QVERIFY(!host.Sunken());
    }

    void pressDragOutAndBackInReleaseInside()
    {
        Host host;
        QSignalSpy clicks(host.Button, &THotTrackButton::clicked);
        QSignalSpy enters(host.Button, &THotTrackButton::mouseEnter);
        host.MoveTo(Host::Over);
        host.Press(Qt::LeftButton);
        host.MoveTo(Host::Outside);
        host.MoveTo(Host::Over);
        host.Release(Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        // The return came under the capture and was ignored: rest look while the pointer stays.
        QCOMPARE(enters.count(), 1);
        QCOMPARE(host.Face(), Normal);
        host.MoveTo(Host::Over + QPoint(5, 0));
        QCOMPARE(host.Face(), Normal);
        // Out and in again: hover.
        host.MoveTo(Host::Away);
        host.MoveTo(Host::Over);
        QCOMPARE(enters.count(), 2);
        QCOMPARE(host.Face(), MouseOver);
    }

    void rightButtonPressedAndReleasedElsewhere()
    {
        Host host;
        QSignalSpy clicks(host.Button, &THotTrackButton::clicked);
        QSignalSpy enters(host.Button, &THotTrackButton::mouseEnter);
        QSignalSpy leaves(host.Button, &THotTrackButton::mouseLeave);
        host.MoveTo(Host::Over);
        host.Press(Qt::RightButton);
        QCOMPARE(host.Face(), Clicked);
        // No capture: leave and enter are told as they happen.
        host.MoveTo(Host::Outside);
        QCOMPARE(leaves.count(), 1);
        host.MoveTo(Host::Over);
        QCOMPARE(enters.count(), 2);
        host.MoveTo(Host::Outside);
        // Released elsewhere: the release is not the button's; it stays pressed.
        host.Release(Qt::RightButton, Host::Outside);
        QCOMPARE(host.Face(), Clicked);
        QVERIFY(host.Sunken());
        host.MoveTo(Host::Over);
        QCOMPARE(host.Face(), Clicked);
        // The next release over it ends the pressed look; a right button never clicks.
        host.Press(Qt::RightButton);
        host.Release(Qt::RightButton);
        QCOMPARE(host.Face(), MouseOver);
        QCOMPARE(clicks.count(), 0);
    }

    void doubleClickClicksOnce()
    {
        Host host;
        QSignalSpy clicks(host.Button, &THotTrackButton::clicked);
        host.MoveTo(Host::Over);
        host.Click();
        // The second press within the double-click time: a double click.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        host.Press(Qt::LeftButton);
        QCOMPARE(host.Face(), Clicked);
        host.Release(Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(host.Face(), MouseOver);
        // QTest's own double click gives the same.
        QTest::mouseDClick(host.Window.windowHandle(), Qt::LeftButton, {}, Host::Over);
        QCOMPARE(clicks.count(), 2);
    }

    void disabledButtonGetsNoPressesNoClicksNoHover()
    {
        Host host;
        host.Button->setEnabled(false);
        QSignalSpy clicks(host.Button, &THotTrackButton::clicked);
        QSignalSpy enters(host.Button, &THotTrackButton::mouseEnter);
        host.MoveTo(Host::Over);
        QCOMPARE(host.Face(), Normal);
        host.Press(Qt::LeftButton);
        QCOMPARE(host.Face(), Normal);
        host.Release(Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(enters.count(), 0);
    }

    void disabledWhileHoveredIgnoresTheLeave()
    {
        Host host;
        QSignalSpy enters(host.Button, &THotTrackButton::mouseEnter);
        QSignalSpy leaves(host.Button, &THotTrackButton::mouseLeave);
        host.MoveTo(Host::Over);
        host.Button->setEnabled(false);
        host.MoveTo(Host::Away);
        QCOMPARE(host.Face(), MouseOver);
        QCOMPARE(leaves.count(), 0);
        host.Button->setEnabled(true);
        // The next enter is ignored (still hovering), the next leave brings the rest look.
        host.MoveTo(Host::Over);
        QCOMPARE(enters.count(), 1);
        host.MoveTo(Host::Away);
        QCOMPARE(leaves.count(), 1);
        QCOMPARE(host.Face(), Normal);
    }

    void reportsMovesOverIt()
    {
        Host host;
        QSignalSpy moves(host.Button, &THotTrackButton::mouseMove);
        host.MoveTo(Host::Over);
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves.last().at(2).toPoint(), Host::Over - host.Button->pos());
    }

    // The help bubble ---------------------------------------------------------------------------

    void bubbleShowsAbovePointerThenHides()
    {
        Host host;
        QFont font("DejaVu Sans");
        font.setPixelSize(13);
        host.Button->SetHilfeFont(font);
        host.Button->SetHint("Help text");
        host.Button->SetShowHilfe(true);
        host.Button->SetHilfeEinblendeZeit(200);
        host.Button->SetHilfeAusblendeZeit(400);
        QLabel* bubble = host.Bubble();

        QElapsedTimer clock;
        host.MoveTo(Host::Over);
        clock.start();
        QVERIFY(!bubble->isVisible());
        QTRY_VERIFY(bubble->isVisible());
        QVERIFY2(clock.elapsed() >= 180, qPrintable(QString::number(clock.elapsed())));
        const QSize size(9 + QFontMetrics(font).horizontalAdvance("Help text"), 9 + 13);
        const QPoint pointer = host.Global(Host::Over);
        QCOMPARE(bubble->geometry(), QRect(QPoint(pointer.x(), pointer.y() - 27 / 2 - size.height()), size));
        QCOMPARE(bubble->pixmap().size(), size);

        QTRY_VERIFY(!bubble->isVisible());
        QVERIFY2(clock.elapsed() >= 560, qPrintable(QString::number(clock.elapsed())));
        // Not again while the pointer stays.
        QTest::qWait(500);
        QVERIFY(!bubble->isVisible());
        QVERIFY(!host.Timer("FShowTimer")->isActive());
        // Again after the pointer has left and come back.
        host.MoveTo(Host::Away);
        host.MoveTo(Host::Over);
        QTRY_VERIFY(bubble->isVisible());
    }

    void bubbleDrawing()
    {
        Host host;
        QFont font("DejaVu Sans");
        font.setPixelSize(13);
        host.Button->SetHilfeFont(font);
        host.Button->SetShowHilfe(true);
        host.Button->SetHilfeEinblendeZeit(10);
        host.Button->SetHilfeBorderColor(QColor(0x10, 0x20, 0x30));
        host.Button->SetHilfeBackColor(QColor(0xE0, 0xD0, 0xC0));
        // No hint: the bubble is 3 x HilfeBorderWidth wide, frame only.
        host.MoveTo(Host::Over);
        QTRY_VERIFY(host.Bubble()->isVisible());
        const QImage image = host.Bubble()->pixmap().toImage();
        QCOMPARE(image.size(), QSize(9, 22));
        for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(8, 21), QPoint(7, 20), QPoint(0, 11)})
            QCOMPARE(image.pixelColor(p), QColor(0x10, 0x20, 0x30));
        for (QPoint p : {QPoint(2, 2), QPoint(6, 19), QPoint(4, 11)})
            QCOMPARE(image.pixelColor(p), QColor(0xE0, 0xD0, 0xC0));
    }

    void bubbleUntilThePointerLeavesFollowsIt()
    {
        Host host;
        host.Button->SetHint("?");
        host.Button->SetShowHilfe(true);
        host.Button->SetHilfeEinblendeZeit(30);
        host.Button->SetHilfeAusblendeZeit(0);
        host.MoveTo(Host::Over);
        QTRY_VERIFY(host.Bubble()->isVisible());
        QVERIFY(host.Timer("FShowTimer")->isActive());
        QVERIFY(!host.Timer("FHideTimer")->isActive());
        const QPoint moved = Host::Over + QPoint(20, 5);
        host.MoveTo(moved);
        QTRY_COMPARE(host.Bubble()->x(), host.Global(moved).x());
        QVERIFY(host.Bubble()->isVisible());
        // Leaving hides it at once and stops the show timer.
        host.MoveTo(Host::Away);
        QVERIFY(!host.Bubble()->isVisible());
        QVERIFY(!host.Timer("FShowTimer")->isActive());
    }

    void leavingLeavesTheHideTimerRunning()
    {
        Host host;
        host.Button->SetShowHilfe(true);
        host.Button->SetHilfeEinblendeZeit(20);
        host.Button->SetHilfeAusblendeZeit(5000);
        host.MoveTo(Host::Over);
        QTRY_VERIFY(host.Bubble()->isVisible());
        host.MoveTo(Host::Away);
        QVERIFY(!host.Bubble()->isVisible());
        QVERIFY(host.Timer("FHideTimer")->isActive());
    }

    void closingTheWindowUnderThePointerLeavesTheButton()
    {
        Host host;
        QSignalSpy leaves(host.Button, &THotTrackButton::mouseLeave);
        host.Button->SetShowHilfe(true);
        host.Button->SetHilfeEinblendeZeit(10);
        host.Button->SetHilfeAusblendeZeit(0);
        host.MoveTo(Host::Over);
        QTRY_VERIFY(host.Bubble()->isVisible());
        host.Window.close();
        QCOMPARE(leaves.count(), 1);
        QVERIFY(!host.Bubble()->isVisible());
        QVERIFY(!host.Timer("FShowTimer")->isActive());
    }

    void showHilfeSwitchedOnWhileHoveringWaitsForTheNextEnter()
    {
        Host host;
        host.Button->SetHilfeEinblendeZeit(20);
        host.MoveTo(Host::Over);
        host.Button->SetShowHilfe(true);
        QTest::qWait(150);
        QVERIFY(!host.Bubble()->isVisible());
        host.MoveTo(Host::Away);
        host.MoveTo(Host::Over);
        QTRY_VERIFY(host.Bubble()->isVisible());
    }

    void rewritingTheShowTimeStartsTheWaitAfresh()
    {
        Host host;
        host.Button->SetShowHilfe(true);
        host.Button->SetHilfeEinblendeZeit(300);
        QElapsedTimer clock;
        host.MoveTo(Host::Over);
        clock.start();
        QTest::qWait(150);
        host.Button->SetHilfeEinblendeZeit(400);
        QTRY_VERIFY_WITH_TIMEOUT(host.Bubble()->isVisible(), 2000);
        // Shown 400 ms after the rewrite, not 300 ms after the enter.
        QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestHotTrackButton)
#include "tst_hottrackbutton.moc"
