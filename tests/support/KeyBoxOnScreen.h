#pragma once

#include <QColor>
#include <QImage>
#include <QScreen>
#include <QWidget>

// The key box's colours: silver when it was painted with the focus, grey without.
inline const QColor KeyBoxSilver(0xC0, 0xC0, 0xC0);
inline const QColor KeyBoxGrey(0x80, 0x80, 0x80);

// The key box's colour as its window shows it: the window's flushed contents, not a fresh painting.
inline QColor keyBoxShown(QWidget* window, const QWidget* box)
{
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    return image.pixelColor(box->mapTo(window, QPoint(3, 3)));
}
