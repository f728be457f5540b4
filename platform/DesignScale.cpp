/*
 * Converts design pixels to the primary screen's logical vertical resolution, taking 96 dpi when
 * there is no screen.
 */
#include "platform/DesignScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int DesignScale::pxFrom(int designPixels, int designDpi)
{
    // Rounds to nearest: on a 96 dpi screen, 13 design pixels at 120 give lround(10.4) = 10.
    return static_cast<int>(std::lround(designPixels * screenDpi() / designDpi));
}

int DesignScale::px(int designPixels)
{
    return pxFrom(designPixels, DesignDpi);
}

QSize DesignScale::size(int width, int height)
{
    return {px(width), px(height)};
}

QRect DesignScale::rect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}
