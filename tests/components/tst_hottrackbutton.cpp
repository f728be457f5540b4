// The dialog button: its properties, its drawing, its hover, press and click rules and its help
// bubble. Mouse input goes through the window system layer (QTest on the window, QCursor::setPos
// on the offscreen platform), so that Qt's own grab and enter/leave delivery take part.

#include "PaintCounting.h"
#include "components/HotTrackButton.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <climits>
#include <functional>

using ButtonWriter = std::function<void(HotTrackButton&)>;
// Registers the writer type so that each data row of writersRepaintOrStore can carry its own
// lambda, which the test then takes back with QFETCH.
Q_DECLARE_METATYPE(ButtonWriter)

namespace {

// The default colours, given as $00BBGGRR.
const QColor Dark1(0x2D, 0x2D, 0x2D);
// Dark2 is the outer top-left ring colour of a pressed button, so Host::sunken reads pixel (0, 0)
// against it; at rest the same colour sits on the inner bottom-right side.
const QColor Dark2(0x4A, 0x4A, 0x4A);
const QColor Light1(0x97, 0x97, 0x97);
const QColor Light2(0xC9, 0xC9, 0xC9);
// The face at rest, and also the default help back colour checked in startsWithTheDefaults.
const QColor Normal(0xCA, 0xCB, 0xB4);    // $B4CBCA
// The face while the pointer is over the button and nothing is held.
const QColor MouseOver(0xB4, 0xC4, 0x9F); // $9FC4B4
// The face while a press holds the button down, whether the pointer is over it or has been dragged
// away.
const QColor Clicked(0xA8, 0x95, 0x88);   // $8895A8

using CountingButton = PaintCounting<HotTrackButton>;

// A window with one button at (50, 50) and a pointer driven through the window system.
class Host {
public:
    // The button spans x 50 to 124 and y 50 to 76 at the default size. Away lies in the window but
    // above and to the left of it, so the window has the pointer and the button does not.
    static constexpr QPoint Away{10, 10};
    // Over is button point (30, 10) of a 75 x 27 button, well inside both rings.
    static constexpr QPoint Over{80, 60};
    // Outside lies in the 300 x 200 window beyond the button's right and bottom edges, so a move
    // there leaves the button without leaving the window.
    static constexpr QPoint Outside{200, 150};

    // Defaults to 75 x 27, two rows taller than the button's own 75 x 25 default; the bubble tests
    // depend on this height through 27 / 2.
    explicit Host(QSize buttonSize = {75, 27})
    {
        // The pointer starts off the window, so that the window's enter comes with the first move.
        QCursor::setPos(0, 0);
        // Lets the cursor move be handled before the window exists, so no stale position reaches
        // it.
        QCoreApplication::processEvents();
        window.setGeometry(100, 100, 300, 200);
        button = new CountingButton(&window);
        button->setGeometry(QRect(QPoint(50, 50), buttonSize));
        // Shown first and waited on, because a pointer move into an unexposed window gives no
        // enter.
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("window not exposed");
        // After this, every test starts with the window holding the pointer and the button not
        // hovered.
        moveTo(Away);
    }

    // A test that stops early must not leave a button held for the next one.
    ~Host()
    {
        // Only buttons the application still reports as held are released. The release happens at
        // Away, off the button, so that the release does not click it.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QGuiApplication::mouseButtons() & button)
                release(button, Away);
    }
    // Not copyable: the window is a member and owns the button through its child list.
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Where a point of the window is on the screen.
    [[nodiscard]] QPoint global(QPoint local) const { return window.mapToGlobal(local); }
    // Moves the real cursor in global coordinates, so Qt itself makes the enter, leave and move
    // events. Processing them before returning lets a test check the result on the next line.
    void moveTo(QPoint local)
    {
        QCursor::setPos(global(local));
        QCoreApplication::processEvents();
    }
    // Both mouse helpers send to the window handle in window coordinates, so Qt chooses the widget
    // under the point and applies its own mouse grab.
    void press(Qt::MouseButton button, QPoint local = Over) { QTest::mousePress(window.windowHandle(), button, {}, local); }
    void release(Qt::MouseButton button, QPoint local = Over) { QTest::mouseRelease(window.windowHandle(), button, {}, local); }
    // Press and release land on the same point with no move between them, so a click over the
    // button stays over it.
    void click(QPoint local = Over)
    {
        press(Qt::LeftButton, local);
        release(Qt::LeftButton, local);
    }

    // Renders the button as it is now, so each check sees its current state.
    [[nodiscard]] QImage look() const { return button->grab().toImage(); }
    // The face colour where no caption reaches.
    [[nodiscard]] QColor face() const { return look().pixelColor(2, 2); }
    // Raised rings show the light colour at the top left, sunken ones the dark.
    [[nodiscard]] bool sunken() const { return look().pixelColor(0, 0) == Dark2; }
    // The tests find the bubble and the two timers by their object names; a renamed child makes
    // these return null.
    [[nodiscard]] QLabel* bubble() const { return button->findChild<QLabel*>("helpBubble"); }
    [[nodiscard]] QTimer* timer(const char* name) const { return button->findChild<QTimer*>(name); }

    QWidget window;
    // Owned by the window, which deletes it.
    CountingButton* button = nullptr;
};

// The ring pixels of a W x H button: the pixel, which colour of (outer top-left, outer
// bottom-right, inner top-left, inner bottom-right) it takes.
QList<QPair<QPoint, int>> ringPixels(int w, int h)
{
    // Each side stops one pixel short of a corner that another side takes, so every ring pixel is
    // listed once. For 4 x 4 the outer ring gives 3 + 3 + 3 + 3 = 12 pixels and the inner ring
    // gives 4, which covers all 16 pixels and leaves no face.
    QList<QPair<QPoint, int>> pixels;
    for (int x = 0; x <= w - 2; ++x)
        pixels.append({{x, 0}, 0});
    // The top-right corner (W - 1, 0) belongs to the right side, so it takes the bottom-right
    // colour.
    for (int y = 0; y <= h - 2; ++y)
        pixels.append({{w - 1, y}, 1});
    for (int x = 1; x <= w - 1; ++x)
        pixels.append({{x, h - 1}, 1});
    // The bottom-left corner (0, H - 1) belongs to the left side, so it takes the top-left colour.
    for (int y = 1; y <= h - 1; ++y)
        pixels.append({{0, y}, 0});
    // The inner ring follows the same scheme one pixel in, spanning 1 to W - 2 and 1 to H - 2.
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
QRect inkBox(const QImage& image)
{
    // Starts as a null rectangle, and uniting it with a 1 x 1 rectangle gives that rectangle. An
    // image with no ink therefore returns null, which drawsTheCaptionAsItIs relies on.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 0x20)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The controls that the left button can be held on while the pointer comes over the button.
enum class OtherControl { Edit, Picture, List };

QWidget* makeOtherControl(OtherControl kind, QWidget* parent)
{
    // Each control is parented to the window, which owns and deletes it.
    switch (kind) {
    case OtherControl::Edit:
        return new QLineEdit(QStringLiteral("/games/client"), parent);
    case OtherControl::Picture: {
        auto* picture = new QLabel(parent);
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::darkGreen);
        picture->setPixmap(pixmap);
        return picture;
    }
    case OtherControl::List: {
        auto* list = new QListWidget(parent);
        list->addItems({QStringLiteral("F1"), QStringLiteral("Ctrl+F2")});
        return list;
    }
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

// A font without smoothing whose glyph edges fall on whole pixels.
QFont crispFont()
{
    // Without antialiasing and with full hinting, every glyph pixel is solid. That keeps the gray
    // threshold of inkBox sharp and the metrics that placesTheCaption checks stable.
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

Q_DECLARE_METATYPE(OtherControl)

class TestHotTrackButton : public QObject {
    Q_OBJECT

private slots:
    // Properties -------------------------------------------------------------------------------

    void startsWithTheDefaults()
    {
        HotTrackButton button;
        // The button's own default height is 25, not the 27 that Host uses.
        QCOMPARE(button.size(), QSize(75, 25));
        QCOMPARE(button.caption(), QString());
        QCOMPARE(button.alignment(), HotTrackButton::Alignment::Center);
        QCOMPARE(button.darkBorderColor1(), Dark1);
        QCOMPARE(button.darkBorderColor2(), Dark2);
        QCOMPARE(button.lightBorderColor1(), Light1);
        QCOMPARE(button.lightBorderColor2(), Light2);
        QCOMPARE(button.normalColor(), Normal);
        QCOMPARE(button.mouseOverColor(), MouseOver);
        QCOMPARE(button.clickedColor(), Clicked);
        QCOMPARE(button.helpBackColor(), QColor(0xCA, 0xCB, 0xB4));   // $B4CBCA
        QCOMPARE(button.helpBorderColor(), QColor(0x73, 0x89, 0x54)); // $548973
        QCOMPARE(button.showHelp(), false);
        QCOMPARE(button.helpShowDelay(), 1000);
        QCOMPARE(button.helpHideDelay(), 2000);
        QCOMPARE(button.helpBorderWidth(), 3);
        QCOMPARE(button.hint(), QString());
        // The button never takes keyboard focus by default.
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        QVERIFY(button.isEnabled());
        // Both timers stopped, the show timer at 1000 ms; the bubble hidden.
        QTimer* showTimer = button.findChild<QTimer*>("showTimer");
        // Checked for null first: QVERIFY ends the test before the interval is read through a
        // missing timer.
        QVERIFY(showTimer && !showTimer->isActive());
        QCOMPARE(showTimer->interval(), 1000);
        QVERIFY(!button.findChild<QTimer*>("hideTimer")->isActive());
        QVERIFY(!button.findChild<QLabel*>("helpBubble")->isVisible());
    }

    // The show delay is kept at 1 or more and the hide delay at 0 or more. The rows try each
    // bound, values just past it, and INT_MIN.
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
        HotTrackButton button;
        if (einblende) {
            button.setHelpShowDelay(written);
            QCOMPARE(button.helpShowDelay(), stored);
            // Writing the show delay also sets the show timer's interval to the stored, clamped
            // value.
            QCOMPARE(button.findChild<QTimer*>("showTimer")->interval(), stored);
        } else {
            button.setHelpHideDelay(written);
            QCOMPARE(button.helpHideDelay(), stored);
        }
    }

    // With the button at rest, a writer either paints at once or must not paint at all. The hover,
    // pressed and help settings store their value without drawing.
    void writersRepaintOrStore_data()
    {
        QTest::addColumn<ButtonWriter>("write");
        QTest::addColumn<bool>("repaints");
        const QColor red(Qt::red);
        // Adds one named row holding a writer and whether it must paint.
        auto row = [](const char* name, ButtonWriter write, bool repaints) {
            QTest::newRow(name) << write << repaints;
        };
        row("caption", [](HotTrackButton& b) { b.setCaption("OK"); }, true);
        row("alignment", [](HotTrackButton& b) { b.setAlignment(HotTrackButton::Alignment::Left); }, true);
        // red is captured by value because the lambdas run later in the test function, after this
        // data function has returned.
        row("darkBorderColor1", [=](HotTrackButton& b) { b.setDarkBorderColor1(red); }, true);
        row("darkBorderColor2", [=](HotTrackButton& b) { b.setDarkBorderColor2(red); }, true);
        row("lightBorderColor1", [=](HotTrackButton& b) { b.setLightBorderColor1(red); }, true);
        row("lightBorderColor2", [=](HotTrackButton& b) { b.setLightBorderColor2(red); }, true);
        row("normalColor", [=](HotTrackButton& b) { b.setNormalColor(red); }, true);
        row("buttonFont", [](HotTrackButton& b) { b.setButtonFont(QFont("DejaVu Serif")); }, true);
        row("helpFont", [](HotTrackButton& b) { b.setHelpFont(QFont("DejaVu Serif")); }, true);
        row("mouseOverColor", [=](HotTrackButton& b) { b.setMouseOverColor(red); }, false);
        row("clickedColor", [=](HotTrackButton& b) { b.setClickedColor(red); }, false);
        row("helpBackColor", [=](HotTrackButton& b) { b.setHelpBackColor(red); }, false);
        row("helpBorderColor", [=](HotTrackButton& b) { b.setHelpBorderColor(red); }, false);
        row("showHelp", [](HotTrackButton& b) { b.setShowHelp(true); }, false);
        row("helpShowDelay", [](HotTrackButton& b) { b.setHelpShowDelay(10); }, false);
        row("helpBorderWidth", [](HotTrackButton& b) { b.setHelpBorderWidth(5); }, false);
        row("helpHideDelay", [](HotTrackButton& b) { b.setHelpHideDelay(10); }, false);
        row("hint", [](HotTrackButton& b) { b.setHint("help"); }, false);
    }

    void writersRepaintOrStore()
    {
        QFETCH(ButtonWriter, write);
        QFETCH(bool, repaints);
        // paints is read as a count of drawings, compared before and after each writer.
        CountingButton button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Drains the paints caused by showing, so the baseline does not move under the writer.
        QCoreApplication::processEvents();
        const int paints = button.paints;
        write(button);
        // A repainting writer has drawn before it returns; nothing is left pending either way.
        QCOMPARE(button.paints, paints + (repaints ? 1 : 0));
        // A second look after the event loop runs catches an update that was only scheduled.
        QCoreApplication::processEvents();
        QCOMPARE(button.paints, paints + (repaints ? 1 : 0));
    }

    // The setters keep their own copy: growing the local font to 40 afterwards leaves both stored
    // fonts at 13.
    void fontsAreTheButtonsOwn()
    {
        QFont font("DejaVu Serif");
        font.setPixelSize(13);
        HotTrackButton button;
        button.setButtonFont(font);
        button.setHelpFont(font);
        font.setPixelSize(40);
        QCOMPARE(button.buttonFont().pixelSize(), 13);
        QCOMPARE(button.helpFont().pixelSize(), 13);

        // Neither the parent's font nor its settings that the button's font leaves open (here:
        // weight and slant) reach the caption.
        QFont open;
        // Only family and pixel size are set, so weight and slant stay open for a parent font to
        // fill in.
        open.setFamilies({"DejaVu Sans"});
        open.setPixelSize(13);
        QWidget plain;
        auto* plainButton = new HotTrackButton(&plain);
        QWidget dialog;
        // A 20 point, Black, italic font on the parent: anything it passed to the caption would
        // change the image.
        dialog.setFont(QFont("DejaVu Serif", 20, QFont::Black, true));
        auto* dialogButton = new HotTrackButton(&dialog);
        for (HotTrackButton* b : {plainButton, dialogButton}) {
            b->setButtonFont(open);
            b->setCaption("Cancel");
        }
        // Identical images under a plain parent and a styled one show that only the button's font
        // shaped the caption.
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
        // 4 x 4 is the size at which the rings cover every pixel and no face is left.
        QTest::newRow("4 x 4 at rest") << QSize(4, 4) << false;
    }

    void drawsFaceAndRings()
    {
        QFETCH(QSize, size);
        QFETCH(bool, pressed);
        Host host(size);
        // The centre is taken in window coordinates because press expects window points.
        const QPoint inside = host.button->geometry().center();
        if (pressed)
            host.press(Qt::LeftButton, inside);
        const QImage image = host.look();
        // The list is indexed by the colour numbers that ringPixels gives. Pressing swaps light
        // and dark, so the outer top-left becomes Dark2 instead of Light2.
        const QList<QColor> colours = pressed ? QList<QColor>{Dark2, Light1, Dark1, Light2}
                                              : QList<QColor>{Light2, Dark1, Light1, Dark2};
        const int w = size.width();
        const int h = size.height();
        QImage expected(size, QImage::Format_RGB32);
        // Any pixel that ringPixels does not list is expected to show the face colour.
        expected.fill(pressed ? Clicked : Normal);
        for (const auto& [pixel, colour] : ringPixels(w, h))
            expected.setPixelColor(pixel, colours[colour]);
        // Every pixel: the rings as listed (each drawn once, so no later side overwrites an
        // earlier one) and the face in columns 2 to W - 3, rows 2 to H - 3.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                QVERIFY2(image.pixelColor(x, y) == expected.pixelColor(x, y),
                         qPrintable(QString("pixel (%1, %2): %3, expected %4")
                                        .arg(x).arg(y)
                                        .arg(image.pixelColor(x, y).name(), expected.pixelColor(x, y).name())));
        // Releasing over the button ends the press inside this row rather than leaving it to the
        // Host destructor.
        if (pressed)
            host.release(Qt::LeftButton, inside);
    }

    void placesTheCaption_data()
    {
        QTest::addColumn<HotTrackButton::Alignment>("alignment");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QPoint>("cell");
        // A 75 x 27 button, a font of character height 13, a caption 20 pixels wide.
        QTest::newRow("centred") << HotTrackButton::Alignment::Center << false << QPoint(27, 6);
        QTest::newRow("centred, pressed") << HotTrackButton::Alignment::Center << true << QPoint(29, 8);
        QTest::newRow("left") << HotTrackButton::Alignment::Left << false << QPoint(3, 7);
        QTest::newRow("left, pressed") << HotTrackButton::Alignment::Left << true << QPoint(5, 9);
        QTest::newRow("right") << HotTrackButton::Alignment::Right << false << QPoint(51, 7);
        QTest::newRow("right, pressed") << HotTrackButton::Alignment::Right << true << QPoint(53, 9);
    }

    void placesTheCaption()
    {
        QFETCH(HotTrackButton::Alignment, alignment);
        QFETCH(bool, pressed);
        QFETCH(QPoint, cell);
        const QFont font = crispFont();
        const QFontMetrics metrics(font);
        const QString caption = QString(2, QChar(0x2588)); // two full blocks
        // Each expected cell assumes a caption 20 pixels wide and 15 high; any other font makes
        // them meaningless, so the row is skipped.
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
        // Taking this offset off the ink found on the button turns ink positions into cell
        // positions.
        const QPoint inkInCell = inkBox(probe).topLeft() - QPoint(10, 10);

        Host host;
        host.button->setButtonFont(font);
        host.button->setCaption(caption);
        host.button->setAlignment(alignment);
        if (pressed)
            host.press(Qt::LeftButton);
        // The cell's top-left on the button must equal the row's expected point.
        QCOMPARE(inkBox(host.look()).topLeft() - inkInCell, cell);

        // The cell's rows show where the opaque background of a caption wider than the button
        // covers the rings: blanks only, so the cell is all background.
        host.button->setCaption(QString(40, QChar(' ')));
        const QImage image = host.look();
        const QColor face = pressed ? Clicked : Normal;
        // A left-aligned caption runs out past the right edge, column 74; centred and
        // right-aligned ones run out past column 0.
        const int edge = alignment == HotTrackButton::Alignment::Left ? 74 : 0;
        QList<int> covered;
        // A ring column shows the face colour only where the caption's background covers it. The
        // run of such rows must start at the cell's top and be exactly one font height (15) long.
        for (int y = 0; y < 27; ++y)
            if (image.pixelColor(edge, y) == face)
                covered << y;
        QVERIFY(!covered.isEmpty());
        QCOMPARE(covered.first(), cell.y());
        QCOMPARE(covered.size(), metrics.height());
        if (pressed)
            host.release(Qt::LeftButton);
    }

    void drawsTheCaptionAsItIs()
    {
        HotTrackButton button;
        button.setButtonFont(crispFont());
        // An empty caption: face and rings only.
        QVERIFY(inkBox(button.grab().toImage()).isNull());
        // An ampersand is a character like any other; it underlines nothing.
        button.setCaption("A");
        const QRect a = inkBox(button.grab().toImage());
        button.setCaption("&A");
        const QRect ampersandA = inkBox(button.grab().toImage());
        // "&A" coming out more than 4 pixels wider than "A" shows the ampersand drawn as a glyph.
        // An equal bottom edge shows no underline added below the A.
        QVERIFY(ampersandA.width() > a.width() + 4);
        QCOMPARE(ampersandA.bottom(), a.bottom());
    }

    void looksTheSameWhenDisabled()
    {
        HotTrackButton button;
        button.setCaption("Disabled");
        const QImage enabled = button.grab().toImage();
        button.setEnabled(false);
        // Disabling changes nothing in the drawing, pixel for pixel.
        QCOMPARE(button.grab().toImage(), enabled);
    }

    // Hover, press and click -------------------------------------------------------------------

    void hoverAndPlainClick()
    {
        Host host;
        QSignalSpy clicks(host.button, &HotTrackButton::clicked);
        QList<QColor> seen;
        // Each slot grabs the button the moment its signal arrives, so it records what the button
        // had already drawn.
        connect(host.button, &HotTrackButton::mouseEnter, this, [&] { seen << host.face(); });
        connect(host.button, &HotTrackButton::mouseLeave, this, [&] { seen << host.face(); });
        QCOMPARE(host.face(), Normal);
        host.moveTo(Host::Over);
        QCOMPARE(host.face(), MouseOver);
        // The press is at Over, the default point of press and release.
        host.press(Qt::LeftButton);
        QCOMPARE(host.face(), Clicked);
        QVERIFY(host.sunken());
        host.release(Qt::LeftButton);
        // The release over the button gives exactly one click, and the hover look returns because
        // the pointer is still there.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(host.face(), MouseOver);
        QVERIFY(!host.sunken());
        host.moveTo(Host::Away);
        QCOMPARE(host.face(), Normal);
        // Each signal came after its look was drawn.
        QCOMPARE(seen, (QList<QColor>{MouseOver, Normal}));
    }

    void clickFiresWhileTheButtonStillLooksPressed()
    {
        Host host;
        QList<QColor> faceDuringClick;
        // Grabbing inside the clicked slot shows Clicked, so the signal comes before the button
        // redraws itself in its hover look.
        connect(host.button, &HotTrackButton::clicked, this, [&] { faceDuringClick << host.face(); });
        host.moveTo(Host::Over);
        host.click();
        QCOMPARE(faceDuringClick, QList<QColor>{Clicked});
    }

    void pressDragOutReleaseOutside()
    {
        Host host;
        QSignalSpy clicks(host.button, &HotTrackButton::clicked);
        QSignalSpy leaves(host.button, &HotTrackButton::mouseLeave);
        host.moveTo(Host::Over);
        host.press(Qt::LeftButton);
        // The left press gives the button Qt's mouse grab, so the move to Outside still reaches
        // it.
        host.moveTo(Host::Outside);
        // Told of the leave under its own capture: pressed look stays.
        QCOMPARE(leaves.count(), 1);
        QCOMPARE(host.face(), Clicked);
        QVERIFY(host.sunken());
        // Released away from the button: no click, and the rest look, because the pointer is not
        // over it.
        host.release(Qt::LeftButton, Host::Outside);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(host.face(), Normal);
        QVERIFY(!host.sunken());
    }

    void pressDragOutAndBackInReleaseInside()
    {
        Host host;
        QSignalSpy clicks(host.button, &HotTrackButton::clicked);
        QSignalSpy enters(host.button, &HotTrackButton::mouseEnter);
        host.moveTo(Host::Over);
        host.press(Qt::LeftButton);
        host.moveTo(Host::Outside);
        // The return over the button comes while the grab still holds.
        host.moveTo(Host::Over);
        host.release(Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        // The return came under the capture and was ignored: rest look while the pointer stays.
        QCOMPARE(enters.count(), 1);
        QCOMPARE(host.face(), Normal);
        // A move inside the button after the release does not bring back hover; only a fresh enter
        // does.
        host.moveTo(Host::Over + QPoint(5, 0));
        QCOMPARE(host.face(), Normal);
        // Out and in again: hover.
        host.moveTo(Host::Away);
        host.moveTo(Host::Over);
        // The second enter is the one after the pointer went out and came back.
        QCOMPARE(enters.count(), 2);
        QCOMPARE(host.face(), MouseOver);
    }

    void rightButtonPressedAndReleasedElsewhere()
    {
        Host host;
        QSignalSpy clicks(host.button, &HotTrackButton::clicked);
        QSignalSpy enters(host.button, &HotTrackButton::mouseEnter);
        QSignalSpy leaves(host.button, &HotTrackButton::mouseLeave);
        host.moveTo(Host::Over);
        // A right press gives the pressed look as a left press does.
        host.press(Qt::RightButton);
        QCOMPARE(host.face(), Clicked);
        // No capture: leave and enter are told as they happen.
        host.moveTo(Host::Outside);
        QCOMPARE(leaves.count(), 1);
        host.moveTo(Host::Over);
        // Two enters: the first arrival and the return after leaving.
        QCOMPARE(enters.count(), 2);
        host.moveTo(Host::Outside);
        // Released elsewhere: the release is not the button's; it stays pressed.
        host.release(Qt::RightButton, Host::Outside);
        QCOMPARE(host.face(), Clicked);
        QVERIFY(host.sunken());
        host.moveTo(Host::Over);
        QCOMPARE(host.face(), Clicked);
        // The next release over it ends the pressed look; a right button never clicks.
        host.press(Qt::RightButton);
        host.release(Qt::RightButton);
        QCOMPARE(host.face(), MouseOver);
        QCOMPARE(clicks.count(), 0);
    }

    void doubleClickClicksOnce()
    {
        Host host;
        QSignalSpy clicks(host.button, &HotTrackButton::clicked);
        host.moveTo(Host::Over);
        host.click();
        // The second press within the double-click time: a double click.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        host.press(Qt::LeftButton);
        QCOMPARE(host.face(), Clicked);
        host.release(Qt::LeftButton);
        // The double-click press shows the pressed look, but its release adds no second click.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(host.face(), MouseOver);
        // QTest's own double click gives the same.
        QTest::mouseDClick(host.window.windowHandle(), Qt::LeftButton, {}, Host::Over);
        QCOMPARE(clicks.count(), 2);
    }

    void disabledButtonGetsNoPressesNoClicksNoHover()
    {
        Host host;
        // Disabled before the pointer arrives, so the button sees no enter at all.
        host.button->setEnabled(false);
        QSignalSpy clicks(host.button, &HotTrackButton::clicked);
        QSignalSpy enters(host.button, &HotTrackButton::mouseEnter);
        host.moveTo(Host::Over);
        QCOMPARE(host.face(), Normal);
        host.press(Qt::LeftButton);
        QCOMPARE(host.face(), Normal);
        host.release(Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(enters.count(), 0);
    }

    void disabledWhileHoveredIgnoresTheLeave()
    {
        Host host;
        QSignalSpy enters(host.button, &HotTrackButton::mouseEnter);
        QSignalSpy leaves(host.button, &HotTrackButton::mouseLeave);
        host.moveTo(Host::Over);
        // Disabled while hovered: the hover state and its look are kept.
        host.button->setEnabled(false);
        host.moveTo(Host::Away);
        // The leave goes untold while disabled, so the hover look stays.
        QCOMPARE(host.face(), MouseOver);
        QCOMPARE(leaves.count(), 0);
        host.button->setEnabled(true);
        // The next enter is ignored (still hovering), the next leave brings the rest look.
        host.moveTo(Host::Over);
        // Enabled again with the pointer back over it: the button still counts itself hovered, so
        // no second enter is told.
        QCOMPARE(enters.count(), 1);
        host.moveTo(Host::Away);
        QCOMPARE(leaves.count(), 1);
        QCOMPARE(host.face(), Normal);
    }

    void reportsMovesOverIt()
    {
        Host host;
        QSignalSpy moves(host.button, &HotTrackButton::mouseMove);
        host.moveTo(Host::Over);
        QVERIFY(!moves.isEmpty());
        // The third argument is the point in button coordinates: (80, 60) - (50, 50) = (30, 10).
        QCOMPARE(moves.last().at(2).toPoint(), Host::Over - host.button->pos());
    }

    void reportsTheMoveBeforeTheLeaveItMakesUnderItsCapture()
    {
        QStringList told; // outlives the host, whose end releases the held button
        Host host;
        connect(host.button, &HotTrackButton::mouseMove, this, [&] { told << "move"; });
        connect(host.button, &HotTrackButton::mouseLeave, this, [&] { told << "leave"; });
        host.moveTo(Host::Over);
        // The press gives the button the grab, so the next move arrives under the capture.
        host.press(Qt::LeftButton);
        // Drops the moves made while coming over the button, leaving only what the drag out tells.
        told.clear();
        host.moveTo(Host::Outside);
        // Under the capture the move is told first and the leave second.
        QCOMPARE(told, (QStringList{"move", "leave"}));
    }

    // The left button pressed on another control of the window and held while the pointer comes
    // over the button: that enter is never told, neither under the hold nor at the release.
    void pointerBroughtOverWhileHeldOnAnotherControl_data()
    {
        QTest::addColumn<OtherControl>("other");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<int>("enters");
        QTest::addColumn<int>("clicks");
        auto row = [](const char* name, OtherControl other, const char* steps, QColor face, int enters, int clicks) {
            QTest::newRow(name) << other << QString(steps) << face << enters << clicks;
        };
        // Steps are space-separated words run in order after the drag onto the button. Face,
        // enters and clicks are checked once all steps are done.
        row("edit, drag in", OtherControl::Edit, "", Normal, 0, 0);
        row("edit, drag in, release", OtherControl::Edit, "release", Normal, 0, 0);
        // Only leaving and returning after the release gives the first enter and the hover look.
        row("edit, drag in, release, out, in", OtherControl::Edit, "release out in", MouseOver, 1, 0);
        // A click after the release still clicks once, though no enter was told and the look stays
        // at rest.
        row("edit, drag in, release, click", OtherControl::Edit, "release click", Normal, 0, 1);
        row("picture, drag in, release", OtherControl::Picture, "release", Normal, 0, 0);
        row("picture, drag in, release, out, in", OtherControl::Picture, "release out in", MouseOver, 1, 0);
        row("list, drag in, release", OtherControl::List, "release", Normal, 0, 0);
        row("list, drag in, release, out, in", OtherControl::List, "release out in", MouseOver, 1, 0);
    }

    void pointerBroughtOverWhileHeldOnAnotherControl()
    {
        QFETCH(OtherControl, other);
        QFETCH(QString, steps);
        QFETCH(QColor, face);
        QFETCH(int, enters);
        QFETCH(int, clicks);

        Host host;
        QWidget* control = makeOtherControl(other, &host.window);
        // At (150, 90) the control lies clear of the button, which ends at x 124 and y 76; its
        // centre is (199, 109).
        control->setGeometry(150, 90, 100, 40);
        control->show();
        QSignalSpy enterSpy(host.button, &HotTrackButton::mouseEnter);
        QSignalSpy clickSpy(host.button, &HotTrackButton::clicked);

        const QPoint overOther = control->geometry().center();
        // The pointer goes there first so that the press lands on the control and not on the
        // button.
        host.moveTo(overOther);
        host.press(Qt::LeftButton, overOther);
        // Dragged onto the button while the left button is still held on the control.
        host.moveTo(Host::Over);
        for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
            if (step == "release")
                host.release(Qt::LeftButton);
            else if (step == "out")
                host.moveTo(Host::Away);
            else if (step == "in")
                host.moveTo(Host::Over);
            else if (step == "click")
                host.click();
            else
                QFAIL(qPrintable("unknown step " + step));
            // Lets each step's events settle before the next step runs.
            QCoreApplication::processEvents();
        }

        QCOMPARE(host.face(), face);
        // The press began elsewhere, so the button never looks pressed.
        QVERIFY(!host.sunken());
        QCOMPARE(enterSpy.count(), enters);
        QCOMPARE(clickSpy.count(), clicks);
    }

    // The help bubble ---------------------------------------------------------------------------

    void bubbleShowsAbovePointerThenHides()
    {
        Host host;
        QFont font("DejaVu Sans");
        font.setPixelSize(13);
        host.button->setHelpFont(font);
        host.button->setHint("Help text");
        host.button->setShowHelp(true);
        host.button->setHelpShowDelay(200);
        host.button->setHelpHideDelay(400);
        QLabel* bubble = host.bubble();

        QElapsedTimer clock;
        host.moveTo(Host::Over);
        // The clock starts as soon as the pointer is over the button, so elapsed times count from
        // the enter.
        clock.start();
        QVERIFY(!bubble->isVisible());
        QTRY_VERIFY(bubble->isVisible());
        QVERIFY2(clock.elapsed() >= 180, qPrintable(QString::number(clock.elapsed())));
        // The bubble is helpBorderWidth x 3 = 9 pixels larger than the text in each direction. The
        // text is the width of "Help text" by 13 pixels, so the height is 22.
        const QSize size(9 + QFontMetrics(font).horizontalAdvance("Help text"), 9 + 13);
        const QPoint pointer = host.global(Host::Over);
        // The bubble's left edge is at the pointer's x. Its bottom sits half the button's height
        // (27 / 2 = 13) above the pointer, so its top is at pointer y - 13 - 22.
        QCOMPARE(bubble->geometry(), QRect(QPoint(pointer.x(), pointer.y() - 27 / 2 - size.height()), size));
        // The bubble's pixmap is the same size as the bubble.
        QCOMPARE(bubble->pixmap().size(), size);

        QTRY_VERIFY(!bubble->isVisible());
        // Hidden no sooner than about 200 + 400 ms after the enter, so the hide delay counts from
        // the showing.
        QVERIFY2(clock.elapsed() >= 560, qPrintable(QString::number(clock.elapsed())));
        // Not again while the pointer stays.
        QTest::qWait(500);
        QVERIFY(!bubble->isVisible());
        // The show timer is stopped once the bubble has hidden.
        QVERIFY(!host.timer("showTimer")->isActive());
        // Again after the pointer has left and come back.
        host.moveTo(Host::Away);
        // Leaving and entering again arms the bubble for another showing.
        host.moveTo(Host::Over);
        QTRY_VERIFY(bubble->isVisible());
    }

    void bubbleDrawing()
    {
        Host host;
        QFont font("DejaVu Sans");
        font.setPixelSize(13);
        host.button->setHelpFont(font);
        host.button->setShowHelp(true);
        host.button->setHelpShowDelay(10);
        host.button->setHelpBorderColor(QColor(0x10, 0x20, 0x30));
        host.button->setHelpBackColor(QColor(0xE0, 0xD0, 0xC0));
        // No hint: the bubble is 3 x helpBorderWidth wide, frame only.
        host.moveTo(Host::Over);
        QTRY_VERIFY(host.bubble()->isVisible());
        const QImage image = host.bubble()->pixmap().toImage();
        // With no hint, the bubble is 9 wide and 9 + 13 = 22 high.
        QCOMPARE(image.size(), QSize(9, 22));
        // Frame pixels at the corners, one pixel in from two corners, and the middle of the left
        // edge.
        for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(8, 21), QPoint(7, 20), QPoint(0, 11)})
            QCOMPARE(image.pixelColor(p), QColor(0x10, 0x20, 0x30));
        // Back colour from (2, 2) inwards, in the middle as well as near the far corner.
        for (QPoint p : {QPoint(2, 2), QPoint(6, 19), QPoint(4, 11)})
            QCOMPARE(image.pixelColor(p), QColor(0xE0, 0xD0, 0xC0));
    }

    void bubbleUntilThePointerLeavesFollowsIt()
    {
        Host host;
        host.button->setHint("?");
        host.button->setShowHelp(true);
        host.button->setHelpShowDelay(30);
        // A hide delay of 0 keeps the bubble up until the pointer leaves.
        host.button->setHelpHideDelay(0);
        host.moveTo(Host::Over);
        QTRY_VERIFY(host.bubble()->isVisible());
        // While the bubble shows with no hide delay, the show timer keeps running and the hide
        // timer does not.
        QVERIFY(host.timer("showTimer")->isActive());
        QVERIFY(!host.timer("hideTimer")->isActive());
        const QPoint moved = Host::Over + QPoint(20, 5);
        host.moveTo(moved);
        // The bubble's left edge moves to the pointer's new x while it is shown.
        QTRY_COMPARE(host.bubble()->x(), host.global(moved).x());
        QVERIFY(host.bubble()->isVisible());
        // Leaving hides it at once and stops the show timer.
        host.moveTo(Host::Away);
        QVERIFY(!host.bubble()->isVisible());
        QVERIFY(!host.timer("showTimer")->isActive());
    }

    void leavingLeavesTheHideTimerRunning()
    {
        Host host;
        host.button->setShowHelp(true);
        host.button->setHelpShowDelay(20);
        // A long hide delay keeps the hide timer running at the moment of the leave.
        host.button->setHelpHideDelay(5000);
        host.moveTo(Host::Over);
        QTRY_VERIFY(host.bubble()->isVisible());
        host.moveTo(Host::Away);
        QVERIFY(!host.bubble()->isVisible());
        // Leaving hides the bubble but does not stop the hide timer.
        QVERIFY(host.timer("hideTimer")->isActive());
    }

    void closingTheWindowUnderThePointerLeavesTheButton()
    {
        Host host;
        QSignalSpy leaves(host.button, &HotTrackButton::mouseLeave);
        host.button->setShowHelp(true);
        host.button->setHelpShowDelay(10);
        host.button->setHelpHideDelay(0);
        host.moveTo(Host::Over);
        QTRY_VERIFY(host.bubble()->isVisible());
        // Closing the window while the pointer is over the button tells one leave, hides the
        // bubble and stops the show timer.
        host.window.close();
        QCOMPARE(leaves.count(), 1);
        QVERIFY(!host.bubble()->isVisible());
        QVERIFY(!host.timer("showTimer")->isActive());
    }

    void showHelpSwitchedOnWhileHoveringWaitsForTheNextEnter()
    {
        Host host;
        host.button->setHelpShowDelay(20);
        host.moveTo(Host::Over);
        host.button->setShowHelp(true);
        // 150 ms is far beyond the 20 ms delay, so the bubble would have shown by now had this
        // hover been armed.
        QTest::qWait(150);
        QVERIFY(!host.bubble()->isVisible());
        host.moveTo(Host::Away);
        host.moveTo(Host::Over);
        QTRY_VERIFY(host.bubble()->isVisible());
    }

    void rewritingTheShowTimeStartsTheWaitAfresh()
    {
        Host host;
        host.button->setShowHelp(true);
        host.button->setHelpShowDelay(300);
        QElapsedTimer clock;
        host.moveTo(Host::Over);
        clock.start();
        QTest::qWait(150);
        // Written 150 ms after the enter: the wait restarts at 400 ms. It ends near 550 ms,
        // whereas the old delay counted from the enter would have ended at 300 ms.
        host.button->setHelpShowDelay(400);
        // The longer timeout leaves room for a wait of well over half a second.
        QTRY_VERIFY_WITH_TIMEOUT(host.bubble()->isVisible(), 2000);
        // Shown 400 ms after the rewrite, not 300 ms after the enter.
        QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    }
};

// Creates the application and runs every private slot in order; the moc include is needed because
// the test class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestHotTrackButton)
#include "tst_hottrackbutton.moc"
