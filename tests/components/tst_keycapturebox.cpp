// The key box: its key names, which keys reach it, its focus rules and its painting; the arrow
// keys of the controls beside it.

#include "PaintCounting.h"
#include "components/ArrowKeyFocus.h"
#include "components/KeyCaptureBox.h"
#include "support/KeyBoxOnScreen.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>

namespace {

// XKB key codes as xcb and Wayland report them: the Linux input code plus 8.
constexpr quint32 xkb(quint32 linuxInputCode)
{
    return linuxInputCode + 8;
}

using CountingKeyCaptureBox = PaintCounting<KeyCaptureBox>;

// A container that records the keys that its children pass on to it.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// The bounding box of the pixels darker than the box's colours (the text's ink).
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 0x60)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class TestKeyCaptureBox : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty81By24WithoutTabStop()
    {
        KeyCaptureBox box;
        QCOMPARE(box.size(), QSize(81, 24));
        QVERIFY(box.keyName.isEmpty());
        QVERIFY(!(box.focusPolicy() & Qt::TabFocus));
    }

    void keyNames_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<bool>("withoutLatin"); // the layout in use has no Latin letters
        QTest::addColumn<QString>("name");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

        // The digit row names its digit, whatever the layout or Shift types.
        QTest::newRow("Shift+1 types '!'") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << xkb(2) << false << "1";
        QTest::newRow("French 1 key types '&'") << int(Qt::Key_Ampersand) << none << xkb(2) << false << "1";
        QTest::newRow("French 2 key types e-acute") << int(Qt::Key_Eacute) << none << xkb(3) << false << "2";
        QTest::newRow("Shift+0 types ')'") << int(Qt::Key_ParenRight) << Qt::KeyboardModifiers(Qt::ShiftModifier) << xkb(11) << false << "0";
        QTest::newRow("9") << int(Qt::Key_9) << none << xkb(10) << false << "9";
        // Letters follow the layout's letter; modifiers play no part.
        QTest::newRow("Shift+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << xkb(30) << false << "A";
        QTest::newRow("Ctrl+Alt+Shift+Q") << int(Qt::Key_Q) << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << xkb(16) << false << "Q";
        QTest::newRow("German Z on the US Y key") << int(Qt::Key_Z) << none << xkb(21) << false << "Z";
        QTest::newRow("French A on the US Q key") << int(Qt::Key_A) << none << xkb(16) << false << "A";
        QTest::newRow("French M on the US ; key") << int(Qt::Key_M) << none << xkb(39) << false << "M";
        QTest::newRow("French comma on the US M key") << int(Qt::Key_Comma) << none << xkb(50) << false << "";
        QTest::newRow("Russian EF on the A key") << 0x0424 << none << xkb(30) << false << "A";
        QTest::newRow("Greek MU on the M key") << 0x039C << none << xkb(50) << false << "M";
        QTest::newRow("German sharp s") << int(Qt::Key_ssharp) << none << xkb(12) << false << "";
        QTest::newRow("German O umlaut") << int(Qt::Key_Odiaeresis) << none << xkb(39) << false << "";
        // The keypad: digits only while Num Lock is on.
        QTest::newRow("keypad 7, Num Lock on") << int(Qt::Key_7) << keypad << xkb(71) << false << "Num 7";
        QTest::newRow("keypad 0, Num Lock on") << int(Qt::Key_0) << keypad << xkb(82) << false << "Num 0";
        QTest::newRow("keypad 7, Num Lock off") << int(Qt::Key_Home) << keypad << xkb(71) << false << "";
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << xkb(78) << false << "";
        QTest::newRow("keypad decimal point") << int(Qt::Key_Period) << keypad << xkb(83) << false << "";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << xkb(96) << false << "";
        QTest::newRow("F1") << int(Qt::Key_F1) << none << xkb(59) << false << "F1";
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << xkb(63) << false << "F5";
        QTest::newRow("F12") << int(Qt::Key_F12) << none << xkb(88) << false << "F12";
        QTest::newRow("F13") << int(Qt::Key_F13) << none << xkb(183) << false << "";
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << xkb(42) << false << "";
        QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << xkb(29) << false << "";
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << xkb(56) << false << "";
        QTest::newRow("AltGr alone") << int(Qt::Key_AltGr) << none << xkb(100) << false << "";
        QTest::newRow("Space") << int(Qt::Key_Space) << none << xkb(57) << false << "";
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << xkb(28) << false << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << xkb(1) << false << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << xkb(14) << false << "";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << xkb(111) << false << "";
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << xkb(12) << false << "";
        // Without native information (synthetic events): the key alone decides.
        QTest::newRow("no native code: 1") << int(Qt::Key_1) << none << 0u << false << "1";
        QTest::newRow("no native code: Shift+1 types '!'") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << false << "";
        QTest::newRow("no native code: A") << int(Qt::Key_A) << none << 0u << false << "A";
        QTest::newRow("no native code: Russian EF") << 0x0424 << none << 0u << false << "";
        QTest::newRow("no native code: keypad 3") << int(Qt::Key_3) << keypad << 0u << false << "Num 3";
        // On a layout without Latin letters every key of the letter block has its place's letter,
        // whatever it types; the other keys follow the rules above.
        QTest::newRow("Greek ';' on the Q key") << int(Qt::Key_Semicolon) << none << xkb(16) << true << "Q";
        QTest::newRow("Greek Shift+Q types ':'") << int(Qt::Key_Colon) << Qt::KeyboardModifiers(Qt::ShiftModifier) << xkb(16) << true << "Q";
        QTest::newRow("Greek final sigma on the W key") << 0x03A3 << none << xkb(17) << true << "W";
        QTest::newRow("Greek MU on the M key, layout known") << 0x039C << none << xkb(50) << true << "M";
        QTest::newRow("Greek dead acute on the ; key") << int(Qt::Key_Dead_Acute) << none << xkb(39) << true << "";
        QTest::newRow("Greek minus") << int(Qt::Key_Minus) << none << xkb(12) << true << "";
        QTest::newRow("Hebrew '/' on the Q key") << int(Qt::Key_Slash) << none << xkb(16) << true << "Q";
        QTest::newRow("Hebrew apostrophe on the W key") << int(Qt::Key_Apostrophe) << none << xkb(17) << true << "W";
        QTest::newRow("Hebrew Shift+W types W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ShiftModifier) << xkb(17) << true << "W";
        QTest::newRow("Hebrew QOF on the E key") << 0x05E7 << none << xkb(18) << true << "E";
        QTest::newRow("Hebrew '.' on the / key") << int(Qt::Key_Period) << none << xkb(53) << true << "";
        QTest::newRow("Hindi vowel sign AA on the E key") << 0x093E << none << xkb(18) << true << "E";
        // A Latin layout's punctuation in a letter's place keeps no name (Dvorak's apostrophe).
        QTest::newRow("Dvorak apostrophe on the Q key") << int(Qt::Key_Apostrophe) << none << xkb(16) << false << "";
    }

    void keyNames()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(bool, withoutLatin);
        QFETCH(QString, name);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
        QCOMPARE(KeyCaptureBox::keyNameFor(press, withoutLatin), name);

        // The same event delivered to a box (the offscreen platform tells no layout).
        if (withoutLatin)
            return;
        KeyCaptureBox box;
        box.keyName = "X";
        QCoreApplication::sendEvent(&box, &press);
        QCOMPARE(box.keyName, name);
    }

    void producesExactlyTheVocabulary()
    {
        // Every character key of Latin-1 and every special key up to F35, with and without Shift
        // and the keypad flag.
        QList<int> keys;
        for (int key = 0x20; key <= 0xFF; ++key)
            keys << key;
        for (int key = Qt::Key_Escape; key <= Qt::Key_F35; ++key)
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab && !(key >= Qt::Key_Left && key <= Qt::Key_Down))
                keys << key;
        QSet<QString> names;
        KeyCaptureBox box;
        for (int key : keys)
            for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                    Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
                QKeyEvent press(QEvent::KeyPress, key, modifiers);
                QCoreApplication::sendEvent(&box, &press);
                names << box.keyName;
            }

        QSet<QString> expected{""};
        for (char c = '0'; c <= '9'; ++c)
            expected << QString(QChar(c)) << QString("Num %1").arg(c);
        for (char c = 'A'; c <= 'Z'; ++c)
            expected << QString(QChar(c));
        for (int f = 1; f <= 12; ++f)
            expected << QString("F%1").arg(f);
        QCOMPARE(expected.size(), 59);
        QCOMPARE(names, expected);
    }

    void ctrlF5TogetherLeavesF5()
    {
        KeyCaptureBox box;
        QTest::keyPress(&box, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(box.keyName, QString());
        QTest::keyPress(&box, Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(box.keyName, QString("F5"));
        QTest::keyRelease(&box, Qt::Key_F5, Qt::ControlModifier);
        QTest::keyRelease(&box, Qt::Key_Control);
        QCOMPARE(box.keyName, QString("F5"));
        // A modifier pressed alone after a name empties it.
        QTest::keyClick(&box, Qt::Key_A);
        QTest::keyPress(&box, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(box.keyName, QString());
    }

    void everyKeyPressPaintsAtOnceAndPassesOn()
    {
        KeyRecorder container;
        auto* box = new CountingKeyCaptureBox(&container);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        const int paints = box->paints;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
        QCOMPARE(box->paints, paints + 1);
        // The same name again, as an auto-repeat: painted again.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(box, &repeat);
        QCOMPARE(box->paints, paints + 2);
        QCOMPARE(box->keyName, QString("B"));
        // Enter and Escape reach the box, empty the name and go on to the container like any key.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->keyName, QString());
        box->keyName = "C";
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->keyName, QString());
        QCOMPARE(container.keys, (QList<int>{Qt::Key_B, Qt::Key_B, Qt::Key_Return, Qt::Key_Escape}));
    }

    void writingTheNameDoesNotPaint()
    {
        CountingKeyCaptureBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int paints = box.paints;
        box.keyName = "F7";
        QCoreApplication::processEvents();
        QCOMPARE(box.paints, paints);
    }

    // Focus keys -------------------------------------------------------------------------------

    void focusKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("name");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);

        // Siblings in tab order: First, Box, Label (no focus), Disabled, Panel with Inner, keys
        // (no tab stop), Last. Tab goes to tab stops anywhere; arrows stay among the container's
        // own controls that can take the focus, tab stop or not, and wrap around.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "Inner" << "A";
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << "First" << "A";
        QTest::newRow("Right") << int(Qt::Key_Right) << none << "Keys" << "A";
        QTest::newRow("Down") << int(Qt::Key_Down) << none << "Keys" << "A";
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << shift << "Keys" << "A";
        QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << "First" << "A";
        QTest::newRow("Up") << int(Qt::Key_Up) << none << "First" << "A";
        QTest::newRow("keypad 4, Num Lock off") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "First" << "A";
        // With Ctrl or Alt, Tab reaches the box; with Alt, an arrow does.
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << "Box" << "";
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier) << "Box" << "";
    }

    void focusKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, focused);
        QFETCH(QString, name);

        QWidget window;
        auto add = [&](QWidget* widget, const char* objectName, int top) {
            widget->setObjectName(objectName);
            widget->setGeometry(10, top, 100, 20);
            return widget;
        };
        add(new QCheckBox("first", &window), "First", 0);
        auto* box = static_cast<KeyCaptureBox*>(add(new KeyCaptureBox(&window), "Box", 25));
        add(new QLabel("label", &window), "Label", 50);
        add(new QLineEdit(&window), "Disabled", 75)->setEnabled(false);
        auto* panel = add(new QWidget(&window), "Panel", 100);
        new QLineEdit(panel);
        panel->findChild<QLineEdit*>()->setObjectName("Inner");
        add(new KeyCaptureBox(&window), "Keys", 125);
        add(new QCheckBox("last", &window), "Last", 150);
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->keyName = "A";

        // The key alone, without the presses of its modifier keys (which reach the box themselves).
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(box, &press);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(box->keyName, name);
    }

    void arrowsWrapAroundAndStayWithoutSiblings()
    {
        QWidget window;
        auto* first = new QCheckBox("first", &window);
        auto* box = new KeyCaptureBox(&window);
        box->move(0, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        // The box is the last control: Right wraps to the first.
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), first);

        // Alone in its container (a tab stop elsewhere in the window does not count).
        auto* container = new QWidget(&window);
        container->setGeometry(0, 60, 100, 30);
        auto* lonely = new KeyCaptureBox(container);
        container->show();
        lonely->setFocus();
        lonely->keyName = "B";
        QTest::keyClick(lonely, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), lonely);
        QCOMPARE(lonely->keyName, QString("B"));
    }

    void arrowsFromTheContainersCheckBoxes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("focused");
        const Qt::KeyboardModifiers none;

        // Controls in tab order: First, Box (no tab stop), Label, List, Middle, Last, Panel with
        // Inner. The arrows go through the container's own controls, the box included, and wrap
        // around; the list keeps its arrows.
        QTest::newRow("First, Right") << "First" << int(Qt::Key_Right) << none << "Box";
        QTest::newRow("First, Shift+Down") << "First" << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Box";
        QTest::newRow("List, Up") << "List" << int(Qt::Key_Up) << none << "List";
        QTest::newRow("Middle, Ctrl+Left") << "Middle" << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << "List";
        QTest::newRow("Middle, Down") << "Middle" << int(Qt::Key_Down) << none << "Last";
        QTest::newRow("Last, Right") << "Last" << int(Qt::Key_Right) << none << "First";
        QTest::newRow("First, Up") << "First" << int(Qt::Key_Up) << none << "Last";
    }

    void arrowsFromTheContainersCheckBoxes()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, focused);

        QWidget window;
        int top = 0;
        auto add = [&](QWidget* widget, const char* objectName) {
            widget->setObjectName(objectName);
            widget->setGeometry(10, top, 100, 24);
            top += 30;
            return widget;
        };
        add(new QCheckBox("first", &window), "First");
        auto* box = static_cast<KeyCaptureBox*>(add(new KeyCaptureBox(&window), "Box"));
        add(new QLabel("label", &window), "Label");
        auto* list = static_cast<QListWidget*>(add(new QListWidget(&window), "List"));
        list->addItems({"one", "two", "three"});
        list->setCurrentRow(1);
        add(new QCheckBox("middle", &window), "Middle");
        add(new QCheckBox("last", &window), "Last");
        auto* panel = add(new QWidget(&window), "Panel");
        new QCheckBox("inner", panel);
        ArrowKeyFocus::install(&window);
        window.resize(200, top);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->keyName = "A";
        auto* start = window.findChild<QWidget*>(from);
        start->setFocus();
        // The box was painted last without the focus.
        auto shown = [&] { return keyBoxShown(&window, box); };
        QTRY_COMPARE(shown(), KeyBoxGrey);

        QTest::keyClick(start, Qt::Key(key), modifiers);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(box->keyName, QString("A"));
        if (start == list)
            QCOMPARE(list->currentRow(), 0);
        // Reached by an arrow, the box stays grey until it is painted again.
        QCoreApplication::processEvents();
        QCOMPARE(shown(), KeyBoxGrey);
    }

    void tabWithoutAnotherTabStopStillDoesNotReachTheBox()
    {
        QWidget window;
        auto* box = new KeyCaptureBox(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->keyName = "C";
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->keyName, QString("C"));
    }

    // Mouse ------------------------------------------------------------------------------------

    void clicks_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<bool>("focused");
        QTest::newRow("left click") << Qt::LeftButton << QPoint(40, 12) << true;
        QTest::newRow("right click") << Qt::RightButton << QPoint(40, 12) << false;
        QTest::newRow("left, released outside") << Qt::LeftButton << QPoint(40, 60) << false;
    }

    void clicks()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(bool, focused);
        QWidget window;
        window.resize(200, 100);
        auto* edit = new QLineEdit(&window);
        edit->move(100, 0);
        auto* box = new KeyCaptureBox(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();

        QWindow* handle = window.windowHandle();
        QTest::mousePress(handle, button, {}, QPoint(40, 12));
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::mouseRelease(handle, button, {}, releaseAt);
        QCOMPARE(QApplication::focusWidget() == box, focused);
    }

    // Painting ---------------------------------------------------------------------------------

    void paintsFocusColourFrameAndCentredName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<int>("height");
        QTest::newRow("no focus, Num 7") << "Num 7" << false << 24;
        QTest::newRow("focus, W") << "W" << true << 24;
        QTest::newRow("focus, name from a file") << "Space" << true << 24;
        QTest::newRow("no focus, empty") << "" << false << 24;
        // The name stands at y = 4 whatever the height: not centred vertically.
        QTest::newRow("focus, F10, tall box") << "F10" << true << 60;
    }

    void paintsFocusColourFrameAndCentredName()
    {
        QFETCH(QString, name);
        QFETCH(bool, focus);
        QFETCH(int, height);
        QWidget window;
        auto* other = new QLineEdit(&window);
        other->move(0, 70);
        auto* box = new KeyCaptureBox(&window);
        box->resize(81, height);
        box->keyName = name;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focus ? static_cast<QWidget*>(box) : other)->setFocus();

        const QImage image = box->grab().toImage();
        QCOMPARE(image.size(), QSize(81, height));
        const int bottom = height - 1;
        const QColor brush = focus ? KeyBoxSilver : KeyBoxGrey;
        // A one-pixel black frame around the brush colour.
        for (QPoint p : {QPoint(0, 0), QPoint(80, 0), QPoint(0, bottom), QPoint(80, bottom), QPoint(40, 0),
                         QPoint(0, 12), QPoint(80, 12), QPoint(40, bottom)})
            QCOMPARE(image.pixelColor(p), QColor(Qt::black));
        for (QPoint p : {QPoint(1, 1), QPoint(79, bottom - 1), QPoint(1, 12), QPoint(40, 2)})
            QCOMPARE(image.pixelColor(p), brush);

        // The name's ink lies inside its text cell at ((81 div 2) - (width div 2), 4).
        const QRect ink = inkBox(image, QRect(1, 1, 79, height - 2));
        if (name.isEmpty()) {
            QVERIFY(ink.isNull());
            return;
        }
        QVERIFY(!ink.isNull());
        QVERIFY2(ink.top() >= 4 && ink.top() <= 8, qPrintable(QString::number(ink.top())));
        QVERIFY2(qAbs((ink.left() + ink.right() + 1) - 81) <= 3,
                 qPrintable(QString("ink from %1 to %2").arg(ink.left()).arg(ink.right())));
    }

    void theDialogsFontDoesNotReachTheText()
    {
        QWidget plain;
        auto* plainBox = new KeyCaptureBox(&plain);
        QWidget dialog;
        dialog.setFont(QFont("DejaVu Serif", 30, QFont::Bold, true));
        auto* dialogBox = new KeyCaptureBox(&dialog);
        plainBox->keyName = dialogBox->keyName = "Num 5";
        QCOMPARE(dialogBox->grab().toImage(), plainBox->grab().toImage());
    }

    void showsTheFocusAsItWasAtTheLastPainting()
    {
        QWidget window;
        auto* check = new QCheckBox("check", &window);
        check->move(0, 40);
        auto* next = new KeyCaptureBox(&window);
        next->move(90, 0);
        auto* box = new KeyCaptureBox(&window);
        window.resize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto shown = [&] { return keyBoxShown(&window, box); };
        check->setFocus();
        QTRY_COMPARE(shown(), KeyBoxGrey);

        // A click takes the focus and turns the box silver at once.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, box->geometry().center());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(shown(), KeyBoxSilver);

        // The focus moves on: the box stays silver until it is painted again.
        check->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(shown(), KeyBoxSilver);
        box->update();
        QTRY_COMPARE(shown(), KeyBoxGrey);

        // An arrow key moves the focus onto the box: it stays grey until the next key press.
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), box);
        QCoreApplication::processEvents();
        QCOMPARE(shown(), KeyBoxGrey);
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(shown(), KeyBoxSilver);
        QCOMPARE(box->keyName, QString("X"));
    }

    // A dialog gives the box the focus as it is shown; under a window manager the window becomes
    // active only after its first painting, which finds the box without the focus. The window's
    // activation shows the focus that it brings, and its deactivation the focus that it takes; a
    // move of the focus inside the window does not.
    void theWindowsActivationPaintsTheFocus()
    {
        QWidget window;
        auto* check = new QCheckBox("check", &window);
        check->move(0, 40);
        auto* box = new KeyCaptureBox(&window);
        window.resize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        auto shown = [&] { return keyBoxShown(&window, box); };

        // The focus given while the window is not active yet; the box painted before it is.
        box->setFocus(Qt::OtherFocusReason);
        box->repaint();
        QCOMPARE(shown(), KeyBoxGrey);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), box);
        QTRY_COMPARE(shown(), KeyBoxSilver);

        // Another window becomes active: the box loses the focus with its window and turns grey;
        // it turns silver again when its window is active again.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_COMPARE(shown(), KeyBoxGrey);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(shown(), KeyBoxSilver);

        // Tab moves the focus inside the window: the box stays as it was painted last.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), check);
        QCoreApplication::processEvents();
        QCOMPARE(shown(), KeyBoxSilver);
    }
};

QTEST_MAIN(TestKeyCaptureBox)
#include "tst_keycapturebox.moc"
