#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The borderless window of a splash screen: a picture with one line of text on it. It is opened
// invisible, centred on the primary screen at its design size of 340 x 250 pixels (at 96 dots per
// inch); the reveal timer's one tick, 5 milliseconds later, sizes it to the picture, places the
// text and only then shows it. It closes when its close timer runs out, or on a left click on the
// picture when exitOnClick is set; a click on the text does nothing.
//
// A window that could never close is closed at once: a wait of no milliseconds leaves only a click
// to close it, so without exitOnClick, or without a picture on a screen to click, it closes at the
// tick instead of staying for ever. Without any screen nothing is shown.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    // The window's size in its layout, at 96 dots per inch.
    static constexpr int DesignWidth = 340;
    static constexpr int DesignHeight = 250;
    static constexpr int DesignDpi = 96;
    static constexpr int RevealDelayMs = 5;

    SplashWindow();

    // The close timer's interval for a wait in seconds: the wait times 1000, rounded to the nearest
    // whole millisecond with a half going to the even neighbour. 0 (no close timer) for a wait that
    // comes to no millisecond or less, or that is no number; at most the largest interval a timer
    // takes.
    [[nodiscard]] static int closeInterval(double waitSeconds);

    // The settings, given before open().
    void setPicture(const QImage& picture);
    void setWait(double seconds);
    void setExitOnClick(bool exitOnClick);
    void setText(const QString& text);
    void setTextTop(int top);
    void setTextFont(const QFont& font, const QColor& color);
    // Transparent text is drawn straight on the picture; opaque text on the window's colour.
    void setTextTransparent(bool transparent);
    void setWindowColor(const QColor& color);

    // Opens the window: it counts as open from now on and shows at the reveal timer's tick.
    void open();
    // Hides the window and stops its timers; emits closed() once.
    void closeSplash();
    [[nodiscard]] bool isOpen() const { return open_; }

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void reveal();
    // A picture to show and a screen to show it on: the window is shown, and can be clicked.
    [[nodiscard]] bool canBeSeen() const;

    QLabel* picture_ = nullptr;
    QLabel* textLabel_ = nullptr;
    QTimer* revealTimer_ = nullptr;
    QTimer* closeTimer_ = nullptr;

    double wait_ = 0.0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool exitOnClick_ = false;
    QString text_;
    int textTop_ = 0;
    bool open_ = false;
    // A left press on the picture, which a release over it makes a click.
    bool clickArmed_ = false;
};
