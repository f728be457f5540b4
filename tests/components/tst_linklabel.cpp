// The link label: its hover style and defaults, and its enter, leave and press rules as sequences
// of pointer and button steps. Mouse input goes through the window system layer (QTest on the
// window, QCursor::setPos on the offscreen platform), so that Qt's own grab and enter/leave
// delivery take part.

#include "PaintCounting.h"
#include "components/LinkLabel.h"

#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QColor Blue(0, 0, 255);     // $FF0000
const QColor Purple(128, 0, 128); // $800080
const QColor Rest(0, 100, 0);     // the label's own text colour in these tests

using CountingLabel = PaintCounting<LinkLabel>;

// A window with a link label and a push button, the pointer and the buttons driven through the
// window system.
class Host {
public:
    static constexpr QPoint Away{10, 10};

    Host()
    {
        // The pointer starts off the window, so that the window's enter comes with the first move.
        QCursor::setPos(0, 0);
        QCoreApplication::processEvents();
        window.setGeometry(100, 100, 300, 200);
        label = new CountingLabel(QStringLiteral("www.example.org"), &window);
        label->move(50, 50);
        label->adjustSize();
        label->setTextColor(Rest);
        other = new QPushButton(QStringLiteral("Other"), &window);
        other->setGeometry(50, 120, 80, 30);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("window not exposed");
        moveTo(Away);
    }

    // A test that stops early must not leave a button held for the next one.
    ~Host()
    {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
            if (QGuiApplication::mouseButtons() & button)
                QTest::mouseRelease(window.windowHandle(), button, {}, Away);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    [[nodiscard]] QPoint over() const { return label->geometry().center(); }
    [[nodiscard]] QPoint overOther() const { return other->geometry().center(); }

    void moveTo(QPoint local)
    {
        pointer = local;
        QCursor::setPos(window.mapToGlobal(local));
        QCoreApplication::processEvents();
    }
    void press(Qt::MouseButton button) { QTest::mousePress(window.windowHandle(), button, {}, pointer); }
    void release(Qt::MouseButton button) { QTest::mouseRelease(window.windowHandle(), button, {}, pointer); }

    // One step of a sequence.
    void step(const QString& name)
    {
        if (name == "in")
            moveTo(over());
        else if (name == "out")
            moveTo(Away);
        else if (name == "press")
            press(Qt::LeftButton);
        else if (name == "release")
            release(Qt::LeftButton);
        else if (name == "rpress")
            press(Qt::RightButton);
        else if (name == "rrelease")
            release(Qt::RightButton);
        else if (name == "dclick")
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, pointer);
        else if (name == "disable")
            label->setEnabled(false);
        else if (name == "enable")
            label->setEnabled(true);
        else if (name == "hide")
            label->hide();
        else if (name == "drag-in") {
            // The left button pressed on the other control, held, and the pointer brought over the
            // label.
            moveTo(overOther());
            press(Qt::LeftButton);
            moveTo(over());
        } else
            qFatal("unknown step %s", qPrintable(name));
        QCoreApplication::processEvents();
    }

    QWidget window;
    CountingLabel* label = nullptr;
    QPushButton* other = nullptr;
    QPoint pointer = Away;
};

// The label's look as the rules change it.
struct Look {
    QColor color;
    bool underline = false;
    bool bold = false;
    // The label's own cursor; none when it shows its parent's.
    std::optional<Qt::CursorShape> cursor;

    static Look of(const LinkLabel& label)
    {
        return {label.textColor(), label.font().underline(), label.font().bold(),
                label.testAttribute(Qt::WA_SetCursor) ? std::optional(label.cursor().shape()) : std::nullopt};
    }
    friend bool operator==(const Look&, const Look&) = default;
};

QString describe(const Look& look)
{
    return QString("%1%2%3, cursor %4")
        .arg(look.color.name(), look.underline ? " underlined" : "", look.bold ? " bold" : "",
             look.cursor ? QString::number(*look.cursor) : QString("none"));
}

// How a test row sets the label up before its steps.
enum class Setup { Plain, HoverOff, UnderlineOff, BoldFont, UnderlinedFont, OwnCursor, PressHandler };

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestLinkLabel : public QObject {
    Q_OBJECT

private slots:
    void styleStartsAllOffAndTheLabelsStartsAsALink()
    {
        const LinkStyle plain;
        QCOMPARE(plain.hotTrackEnabled(), false);
        QCOMPARE(plain.cursor(), Qt::ArrowCursor); // the cursor numbered 0
        QCOMPARE(plain.color(), QColor(0, 0, 0));
        QCOMPARE(plain.clickColor(), QColor(0, 0, 0));
        QCOMPARE(plain.underline(), false);

        const LinkLabel label;
        QCOMPARE(label.linkStyle().hotTrackEnabled(), true);
        QCOMPARE(label.linkStyle().cursor(), Qt::PointingHandCursor);
        QCOMPARE(label.linkStyle().color(), Blue);
        QCOMPARE(label.linkStyle().clickColor(), Purple);
        QCOMPARE(label.linkStyle().underline(), true);
        QCOMPARE(label.storedStyle(), LinkLabel::FontStyles());
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void writingTheStyleCopiesIt()
    {
        LinkStyle other;
        other.setHotTrackEnabled(true);
        other.setColor(Qt::red);
        LinkLabel label;
        label.setLinkStyle(other);
        other.setColor(Qt::green);
        other.setUnderline(true);
        QCOMPARE(label.linkStyle().color(), QColor(Qt::red));
        QCOMPARE(label.linkStyle().underline(), false);
        // The label's copy changes only through the label.
        LinkStyle copy = label.linkStyle();
        copy.setClickColor(Qt::yellow);
        QCOMPARE(label.linkStyle().clickColor(), QColor(0, 0, 0));
    }

    // The rules ------------------------------------------------------------------------------------

    void sequences_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("cursor"); // -1: the label shows its parent's cursor
        QTest::addColumn<int>("enters");
        QTest::addColumn<int>("leaves");
        QTest::addColumn<int>("clicks");
        const int none = -1;
        const int hand = Qt::PointingHandCursor;
        const int cross = Qt::CrossCursor;
        auto row = [](const char* name, Setup setup, const char* steps, QColor color, bool underline, bool bold,
                      int cursor, int enters, int leaves, int clicks) {
            QTest::newRow(name) << setup << QString(steps) << color << underline << bold << cursor << enters
                                << leaves << clicks;
        };
        // Enter and leave.
        row("at rest", Setup::Plain, "", Rest, false, false, none, 0, 0, 0);
        row("enter", Setup::Plain, "in", Blue, true, false, hand, 1, 0, 0);
        row("enter, leave", Setup::Plain, "in out", Rest, false, false, none, 1, 1, 0);
        row("enter twice", Setup::Plain, "in out in", Blue, true, false, hand, 2, 1, 0);
        row("hidden while hovered", Setup::Plain, "in hide", Rest, false, false, none, 1, 1, 0);
        // Presses and clicks.
        row("press", Setup::Plain, "in press", Purple, true, false, hand, 1, 0, 0);
        row("click", Setup::Plain, "in press release", Purple, true, false, hand, 1, 0, 1);
        row("click, leave", Setup::Plain, "in press release out", Rest, false, false, none, 1, 1, 1);
        row("right press", Setup::Plain, "in rpress rrelease", Purple, true, false, hand, 1, 0, 0);
        row("double click", Setup::Plain, "in dclick", Purple, true, false, hand, 1, 0, 1);
        // Under the label's own capture the crossings are told; a return is ignored.
        row("press, out", Setup::Plain, "in press out", Rest, false, false, none, 1, 1, 0);
        row("press, out, release", Setup::Plain, "in press out release", Rest, false, false, none, 1, 1, 0);
        row("press, out, in, release", Setup::Plain, "in press out in release", Rest, false, false, none, 1, 1, 1);
        row("press, out, in, release, out, in", Setup::Plain, "in press out in release out in", Blue, true, false,
            hand, 2, 1, 1);
        // A right press captures nothing: leave and enter as they happen.
        row("right press, out, in", Setup::Plain, "in rpress out in", Blue, true, false, hand, 2, 1, 0);
        // Disabled.
        row("disabled, enter", Setup::Plain, "disable in", Rest, false, false, none, 0, 0, 0);
        row("disabled, press", Setup::Plain, "disable in press release", Rest, false, false, none, 0, 0, 0);
        row("disabled while hovered, leave", Setup::Plain, "in disable out", Blue, true, false, hand, 1, 0, 0);
        row("enabled again, enter", Setup::Plain, "in disable out enable in", Blue, true, false, hand, 1, 0, 0);
        row("enabled again, enter, leave", Setup::Plain, "in disable out enable in out", Rest, false, false, none,
            1, 1, 0);
        // A mouse button held on another control.
        row("drag in", Setup::Plain, "drag-in", Rest, false, false, none, 0, 0, 0);
        row("drag in, release", Setup::Plain, "drag-in release", Rest, false, false, none, 0, 0, 0);
        row("drag in, release, press", Setup::Plain, "drag-in release press release", Purple, false, false, none,
            0, 0, 1);
        row("drag in, release, out, in", Setup::Plain, "drag-in release out in", Blue, true, false, hand, 1, 0, 0);
        // The hover look off: signals only; a press's colour stays for good.
        row("hover off, enter", Setup::HoverOff, "in", Rest, false, false, none, 1, 0, 0);
        row("hover off, press, leave", Setup::HoverOff, "in press release out", Purple, false, false, none, 1, 1, 1);
        // No underline: colour and cursor only.
        row("underline off, enter", Setup::UnderlineOff, "in", Blue, false, false, hand, 1, 0, 0);
        row("underline off, leave", Setup::UnderlineOff, "in out", Rest, false, false, none, 1, 1, 0);
        // The label's own font style and cursor come back exactly.
        row("bold, enter", Setup::BoldFont, "in", Blue, true, true, hand, 1, 0, 0);
        row("bold, leave", Setup::BoldFont, "in out", Rest, false, true, none, 1, 1, 0);
        row("underlined, enter", Setup::UnderlinedFont, "in", Blue, true, false, hand, 1, 0, 0);
        row("underlined, leave", Setup::UnderlinedFont, "in out", Rest, true, false, none, 1, 1, 0);
        row("own cursor, enter", Setup::OwnCursor, "in", Blue, true, false, hand, 1, 0, 0);
        row("own cursor, leave", Setup::OwnCursor, "in out", Rest, false, false, cross, 1, 1, 0);
        // A press handler takes the place of the click colour.
        row("press handler, press", Setup::PressHandler, "in press release", Blue, true, false, hand, 1, 0, 1);
    }

    void sequences()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, steps);
        QFETCH(QColor, color);
        QFETCH(bool, underline);
        QFETCH(bool, bold);
        QFETCH(int, cursor);
        QFETCH(int, enters);
        QFETCH(int, leaves);
        QFETCH(int, clicks);

        Host host;
        LinkLabel* label = host.label;
        LinkStyle style = label->linkStyle();
        QFont font = label->font();
        int presses = 0;
        switch (setup) {
        case Setup::Plain:
            break;
        case Setup::HoverOff:
            style.setHotTrackEnabled(false);
            break;
        case Setup::UnderlineOff:
            style.setUnderline(false);
            break;
        case Setup::BoldFont:
            font.setBold(true);
            break;
        case Setup::UnderlinedFont:
            font.setUnderline(true);
            break;
        case Setup::OwnCursor:
            label->setCursor(Qt::CrossCursor);
            break;
        case Setup::PressHandler:
            label->setPressHandler([&](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) { ++presses; });
            break;
        }
        label->setLinkStyle(style);
        label->setFont(font);
        QSignalSpy enterSpy(label, &LinkLabel::mouseEnter);
        QSignalSpy leaveSpy(label, &LinkLabel::mouseLeave);
        QSignalSpy clickSpy(label, &LinkLabel::clicked);

        for (const QString& step : steps.split(' ', Qt::SkipEmptyParts))
            host.step(step);

        const Look expected{color, underline, bold,
                            cursor < 0 ? std::nullopt : std::optional(static_cast<Qt::CursorShape>(cursor))};
        const Look seen = Look::of(*label);
        QVERIFY2(seen == expected, qPrintable(describe(seen) + ", expected " + describe(expected)));
        QCOMPARE(enterSpy.count(), enters);
        QCOMPARE(leaveSpy.count(), leaves);
        QCOMPARE(clickSpy.count(), clicks);
        if (setup == Setup::PressHandler)
            QCOMPARE(presses, 1);
    }

    // Signals and painting -------------------------------------------------------------------------

    void enterAndLeaveCarryNoStateAndFireBeforeTheLookChanges()
    {
        Host host;
        QList<QColor> colourAtSignal;
        QList<QList<QVariant>> arguments;
        auto record = [&](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position) {
            colourAtSignal << host.label->textColor();
            arguments << QList<QVariant>{int(buttons), int(modifiers), position};
        };
        connect(host.label, &LinkLabel::mouseEnter, this, record);
        connect(host.label, &LinkLabel::mouseLeave, this, record);
        // Entered near its top-left corner and left beyond its right edge.
        host.moveTo(host.label->pos() + QPoint(1, 1));
        host.moveTo(host.label->geometry().topRight() + QPoint(5, 0));
        QCOMPARE(colourAtSignal, (QList<QColor>{Rest, Blue}));
        const QList<QVariant> expected{0, 0, QPoint(100, 100)};
        QCOMPARE(arguments, (QList<QList<QVariant>>{expected, expected}));
    }

    void enterRepaintsAtOnceLeaveAsksForAPainting_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::newRow("hover look on") << true;
        QTest::newRow("hover look off") << false;
    }

    void enterRepaintsAtOnceLeaveAsksForAPainting()
    {
        QFETCH(bool, hover);
        Host host;
        LinkStyle style = host.label->linkStyle();
        style.setHotTrackEnabled(hover);
        host.label->setLinkStyle(style);
        QCoreApplication::processEvents();
        // The notifications go straight to the label, so that no event loop runs in between.
        const int before = host.label->paints;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(host.window.mapToGlobal(QPoint(55, 55))));
        QCoreApplication::sendEvent(host.label, &enter);
        QCOMPARE(host.label->paints, before + (hover ? 1 : 0));
        const int inside = host.label->paints;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(host.label, &leave);
        QCOMPARE(host.label->paints, inside);
        QTRY_COMPARE(host.label->paints, inside + 1);
    }

    // Edges --------------------------------------------------------------------------------------

    void styleChangesShowAtTheNextEnter()
    {
        Host host;
        host.step("in");
        LinkStyle style = host.label->linkStyle();
        style.setColor(Qt::red);
        host.label->setLinkStyle(style);
        QCOMPARE(host.label->textColor(), Blue);
        host.step("out");
        host.step("in");
        QCOMPARE(host.label->textColor(), QColor(Qt::red));
    }

    void hoverSwitchedOnInsideRestoresWhatWasSavedLast()
    {
        // A label that never saved: the parent's cursor, black text, and the stored style.
        Host host;
        LinkStyle style = host.label->linkStyle();
        style.setHotTrackEnabled(false);
        host.label->setLinkStyle(style);
        QFont bold = host.label->font();
        bold.setBold(true);
        host.label->setFont(bold);
        host.label->setCursor(Qt::CrossCursor);
        host.label->setStoredStyle(LinkLabel::FontStyle::Italic);
        host.step("in");
        style.setHotTrackEnabled(true);
        host.label->setLinkStyle(style);
        host.step("out");
        QCOMPARE(host.label->textColor(), QColor(0, 0, 0));
        QVERIFY(host.label->font().italic());
        QVERIFY(!host.label->font().bold());
        QVERIFY(!host.label->testAttribute(Qt::WA_SetCursor));

        // After an enter that saved, the next such leave gives back what that enter saved.
        host.label->setTextColor(Rest);
        host.step("in");
        host.label->setTextColor(Qt::yellow);
        host.step("out");
        QCOMPARE(host.label->textColor(), Rest);
        QCOMPARE(host.label->storedStyle(), LinkLabel::FontStyle::Italic);
    }

    void aDisabledLabelShowsItsTextGreyed()
    {
        Host host;
        const QColor disabled = host.label->palette().color(QPalette::Disabled, QPalette::WindowText);
        host.step("in");
        host.step("press");
        host.step("disable");
        QCOMPARE(host.label->palette().color(QPalette::Disabled, QPalette::WindowText), disabled);
        QCOMPARE(host.label->textColor(), Purple);
    }
};

QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
