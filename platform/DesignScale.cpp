#include "platform/DesignScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

double ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

int DesignScale::PxFrom(int designPixels, int designDpi)
{
    return static_cast<int>(std::lround(designPixels * ScreenDpi() / designDpi));
}

int DesignScale::Px(int designPixels)
{
    return PxFrom(designPixels, DesignDpi);
}

QSize DesignScale::Size(int width, int height)
{
    return {Px(width), Px(height)};
}

QRect DesignScale::Rect(int left, int top, int width, int height)
{
    return {Px(left), Px(top), Px(width), Px(height)};
}
