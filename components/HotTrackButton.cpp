#include "components/HotTrackButton.h"

#include <QMouseEvent>
#include <QPainter>

THotTrackButton::THotTrackButton(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(75, 25);
}

void THotTrackButton::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void THotTrackButton::SetFont(const QFont& font)
{
    FFont = font;
    update();
}

void THotTrackButton::SetHilfeFont(const QFont& font)
{
    FHilfeFont = font;
    update();
}

void THotTrackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xCA, 0xCB, 0xB4));
    painter.setFont(FFont);
    painter.drawText(rect(), Qt::AlignCenter, FCaption);
}

void THotTrackButton::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
}

void THotTrackButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        emit clicked();
}
