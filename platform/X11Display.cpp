/*
 * Returns the application's X display on the xcb platform, and null on any other.
 */
#include "platform/X11Display.h"

Display* X11Display::ofApplication()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}
