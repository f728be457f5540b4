/*
 * Turns the component's settings into a SplashWindow and runs it in a local event loop until the
 * window emits closed(). Two helpers place the window on the primary screen and the text on the
 * picture. windowOwner checks the owner inside the base-class initialiser, so a bad owner throws
 * before any member is built. execute() stores the text's top, which textTop() then reports.
 */
#include "components/SplashScreen.h"

#include "components/Canvas.h"
#include "components/SplashWindow.h"
#include "platform/ErrorGuard.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <stdexcept>

namespace {

// The window's top on a screen `screenHeight` pixels high, for a picture `pictureHeight` high.
int windowTop(SplashScreen::Orientation orientation, int screenHeight, int pictureHeight)
{
    // Center is also the fallthrough for any other value. With a 1080-pixel screen and a 300-pixel
    // picture, Center gives 540 - 150 = 390 and Bottom gives 1080 - 100 - 300 = 680.
    switch (orientation) {
    case SplashScreen::Orientation::Top:
        return 20;
    case SplashScreen::Orientation::Bottom:
        return screenHeight - 100 - pictureHeight;
    case SplashScreen::Orientation::Center:
        break;
    }
    return screenHeight / 2 - pictureHeight / 2;
}

int textTopOn(SplashScreen::TextOrientation orientation, int pictureHeight, int signedFontHeight)
{
    switch (orientation) {
    case SplashScreen::TextOrientation::Top:
        return 20;
    case SplashScreen::TextOrientation::Center:
        // With a picture 300 high and a signed font height of -16, Center gives 150 + -8 = 142 and
        // Bottom gives 300 - 10 - 16 = 274.
        return pictureHeight / 2 + signedFontHeight / 2;
    case SplashScreen::TextOrientation::Bottom:
        break;
    }
    return pictureHeight - 10 + signedFontHeight;
}

QWidget* windowOwner(QWidget* owner)
{
    // A null owner passes, which gives a component with no parent.
    if (owner != nullptr && !owner->isWindow())
        throw std::invalid_argument("A splash screen belongs to a window, not to a control inside one.");
    return owner;
}

} // namespace

SplashScreen::SplashScreen(QWidget* owner)
    : QObject(windowOwner(owner))
    , font_(Canvas::defaultFont())
    , fontColor_(Canvas::windowTextColor())
    , text_(owner != nullptr ? owner->windowTitle() : QString())
{
}

void SplashScreen::ownerCreated()
{
    if (autoStart_)
        runGuarded([this] { execute(); });
}

bool SplashScreen::execute()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, no window is made and textTop_ keeps its last value.
    if (screen == nullptr)
        return true;

    SplashWindow window;
    window.setPicture(picture_);
    // Only the vertical position changes; x stays where SplashWindow's constructor centred it.
    // Adding the geometry's y keeps the window on a screen whose top is not zero.
    window.move(window.x(), screen->geometry().y() + windowTop(showOptions_, screen->geometry().height(), picture_.height()));
    window.setWait(wait_);
    window.setExitOnClick(exitOnClick_);
    window.setText(text_);
    window.setTextFont(font_, fontColor_);
    window.setTextTransparent(textTransparent_);
    window.setWindowColor(textBackgroundColor_);
    textTop_ = textTopOn(textOrientation_, picture_.height(), Canvas::signedHeight(font_));
    window.setTextTop(textTop_);

    QEventLoop loop;
    // Connecting before open() means a close at the reveal tick still quits the loop. The loop
    // runs only while the window counts as open.
    connect(&window, &SplashWindow::closed, &loop, &QEventLoop::quit);
    window.open();
    if (window.isOpen())
        loop.exec();
    return true;
}
