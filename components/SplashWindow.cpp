#include "components/SplashWindow.h"

#include "components/Canvas.h"
#include "platform/DesignScale.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <limits>

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashWindow"));
    // Closing the splash must never end the program, even when it is the only window shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->move(0, 0);
    picture_->installEventFilter(this);

    // In front of the picture; sized to its text. It takes no click: a press on it goes to the
    // window, which does nothing with it.
    textLabel_ = new QLabel(this);
    textLabel_->setObjectName(QStringLiteral("textLabel"));
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setMargin(0);
    textLabel_->setAutoFillBackground(true);

    revealTimer_ = new QTimer(this);
    revealTimer_->setObjectName(QStringLiteral("revealTimer"));
    revealTimer_->setSingleShot(true);
    revealTimer_->setInterval(RevealDelayMs);
    connect(revealTimer_, &QTimer::timeout, this, &SplashWindow::reveal);

    closeTimer_ = new QTimer(this);
    closeTimer_->setObjectName(QStringLiteral("closeTimer"));
    closeTimer_->setSingleShot(true);
    connect(closeTimer_, &QTimer::timeout, this, &SplashWindow::closeSplash);

    // Centred on the screen at the design size; the picture's size replaces it at the reveal,
    // growing to the right and downwards, so the left edge stays where the design size put it.
    resize(DesignScale::pxFrom(DesignWidth, DesignDpi), DesignScale::pxFrom(DesignHeight, DesignDpi));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

int SplashWindow::closeInterval(double waitSeconds)
{
    const double milliseconds = waitSeconds * 1000.0;
    if (!(milliseconds > 0.0)) // also a wait that is no number
        return 0;
    if (milliseconds >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    double whole = std::floor(milliseconds);
    const double fraction = milliseconds - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<int>(whole);
}

void SplashWindow::setPicture(const QImage& picture)
{
    picture_->setPixmap(QPixmap::fromImage(picture));
    picture_->resize(picture.size());
    pictureWidth_ = picture.width();
    pictureHeight_ = picture.height();
}

void SplashWindow::setWait(double seconds)
{
    wait_ = seconds;
}

void SplashWindow::setExitOnClick(bool exitOnClick)
{
    exitOnClick_ = exitOnClick;
}

void SplashWindow::setText(const QString& text)
{
    text_ = text;
}

void SplashWindow::setTextTop(int top)
{
    textTop_ = top;
}

void SplashWindow::setTextFont(const QFont& font, const QColor& color)
{
    textLabel_->setFont(Canvas::ownedFont(font));
    // Only the text's colour is the label's own: its background comes from the window.
    QPalette colours;
    colours.setColor(QPalette::WindowText, color);
    textLabel_->setPalette(colours);
}

void SplashWindow::setTextTransparent(bool transparent)
{
    textLabel_->setAutoFillBackground(!transparent);
}

void SplashWindow::setWindowColor(const QColor& color)
{
    QPalette colours;
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void SplashWindow::open()
{
    open_ = true;
    revealTimer_->start();
}

void SplashWindow::reveal()
{
    if (!open_)
        return;
    resize(pictureWidth_, pictureHeight_);
    textLabel_->setText(text_);
    textLabel_->adjustSize();
    textLabel_->move(width() / 2 - textLabel_->width() / 2, textTop_);

    const int interval = closeInterval(wait_);
    closeTimer_->setInterval(interval);
    if (interval == 0 && !(exitOnClick_ && canBeSeen())) {
        closeSplash();
        return;
    }
    if (interval > 0)
        closeTimer_->start();
    // Only now does the splash appear, at its final size with its text in place. A window that
    // has just been shown is in front.
    if (canBeSeen())
        show();
}

bool SplashWindow::canBeSeen() const
{
    return pictureWidth_ > 0 && pictureHeight_ > 0 && QGuiApplication::primaryScreen() != nullptr;
}

void SplashWindow::closeSplash()
{
    if (!open_)
        return;
    open_ = false;
    revealTimer_->stop();
    closeTimer_->stop();
    hide();
    emit closed();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    closeSplash();
    event->accept();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picture_) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton)
                clickArmed_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton && clickArmed_) {
                clickArmed_ = false;
                if (picture_->rect().contains(release->position().toPoint()) && exitOnClick_)
                    closeSplash();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
