#include "components/KeyExaminer.h"

#include <QKeyEvent>
#include <QPainter>

TKeyExaminer::TKeyExaminer(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    resize(81, 24);
}

void TKeyExaminer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), hasFocus() ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x80, 0x80, 0x80));
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop, KeyName);
}

void TKeyExaminer::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        KeyName = (keypad ? QStringLiteral("Num ") : QString()) + QChar(key);
    else if (key >= Qt::Key_A && key <= Qt::Key_Z)
        KeyName = QChar(key);
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        KeyName = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else
        KeyName.clear();
    repaint();
    event->ignore();
}

void TKeyExaminer::mousePressEvent(QMouseEvent*)
{
    setFocus(Qt::MouseFocusReason);
    repaint();
}
