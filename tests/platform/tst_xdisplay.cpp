// The platform layer's X calls go only where the program's windows are X windows. The offscreen
// platform, too, holds an X connection when DISPLAY is set and something in the process has made
// an OpenGL context, while its window ids are no X windows: there a dialog's title bar hints and
// the keyboard layout leave the X server alone, as they do with no X connection at all. Each case
// runs in a child process of its own, on the test's own X server, since an X error ends the
// process through Xlib's default error handler.

#include "platform/KeyboardLayout.h"
#include "platform/ModalDialog.h"

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTest>

#include <stdexcept>
#include <vector>

#include "support/ChildProcess.h"
#include "support/WindowManagerSession.h"

// Xlib's headers define macros (None, Bool, Status, ...) that clash with Qt's names: they come last.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Gives every key of the X server a Greek letter in place of its symbols: a layout without Latin
// letters, which the keyboard layout reports where it asks the X server.
bool setGreekKeyboard()
{
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr)
        return false;
    int first = 0;
    int last = 0;
    XDisplayKeycodes(x, &first, &last);
    const int keys = last - first + 1;
    int symbolsPerKey = 0;
    XFree(XGetKeyboardMapping(x, static_cast<KeyCode>(first), keys, &symbolsPerKey));
    std::vector<KeySym> greek(static_cast<std::size_t>(keys * symbolsPerKey), XK_Greek_alpha);
    XChangeKeyboardMapping(x, first, symbolsPerKey, greek.data(), keys);
    XSync(x, False);
    XCloseDisplay(x);
    return true;
}

// The X connection that Qt holds, whatever the platform.
Display* qtConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

} // namespace

class TestXDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(setGreekKeyboard(), "cannot open the test's X server"); }

    // A dialog without a close box is shown, which writes its title bar hints, and the keyboard
    // layout is asked, after an OpenGL context has been made. On X11 the hints are on the dialog's
    // window and the Greek layout is seen; on the offscreen platform nothing goes to the X server:
    // the process lives and the layout is not known.
    void callsTheXServerOnlyOnX11_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("onX11");
        QTest::newRow("xcb") << QByteArray("xcb") << true;
        QTest::newRow("offscreen with an X connection") << QByteArray("offscreen") << false;
    }

    void callsTheXServerOnlyOnX11()
    {
        QFETCH(QByteArray, platform);
        QFETCH(bool, onX11);
        const ChildOutcome outcome = runInChild({.timeLimitSeconds = 60}, [&] {
            qputenv("QT_QPA_PLATFORM", platform);
            int argc = 1;
            char name[] = "tst_xdisplay";
            char* argv[] = {name, nullptr};
            QApplication application(argc, argv);
            QOffscreenSurface surface;
            surface.create();
            QOpenGLContext context;
            if (!context.create())
                throw std::runtime_error("no OpenGL context on the test's X server");
            Display* connection = qtConnection();
            if (connection == nullptr)
                throw std::runtime_error("Qt holds no X connection after making an OpenGL context");

            ModalDialog dialog(nullptr, ModalDialog::CloseBox::Hidden);
            dialog.requestMinimizeButton();
            dialog.show();
            // The error of a request on a window id that is no X window has come back by now.
            XSync(connection, False);
            if (onX11 && WindowManagerSession::motifHints(&dialog).empty())
                throw std::runtime_error("the dialog's window has no title bar hints");
            if (KeyboardLayout::lacksLatinLetters() != onX11)
                throw std::runtime_error(onX11 ? "the Greek layout of the X server was not seen"
                                               : "the keyboard layout was asked of the X server");
        });
        QVERIFY2(outcome.skipReason.empty(), outcome.skipReason.c_str());
        QVERIFY2(outcome.exited, "the child was killed");
        QCOMPARE(QString::fromStdString(outcome.message), QString());
        QVERIFY2(!outcome.threw, "the child ended with status 1 and no message, as Xlib's default error handler "
                                 "ends a process on an X error (its message is in the output above)");
    }
};

// Like QTEST_APPLESS_MAIN, on an X server of the test's own: each case makes its application in
// its child process.
int main(int argc, char* argv[])
{
    WindowManagerSession session;
    if (!session.error.isEmpty()) {
        qCritical("%s", qPrintable(session.error));
        return 1;
    }
    TestXDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xdisplay.moc"
