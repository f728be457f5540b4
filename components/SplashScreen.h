#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>

class QWidget;

// A splash screen placed on a window: it shows its picture with one line of text in a borderless
// window (SplashWindow) and closes it after a set time, or on a click on the picture. With
// autoStart set, the owner window runs it while it is being created: the owner calls
// ownerCreated() once its own controls stand, and that returns only after the splash has closed.
class SplashScreen : public QObject {
    Q_OBJECT

public:
    // Where the window stands on the primary screen, vertically: centred, 20 pixels below the top,
    // or with its bottom edge 100 pixels above the screen's bottom.
    enum class Orientation { Center, Top, Bottom };
    Q_ENUM(Orientation)

    // Where the text stands on the picture, vertically: see textTop().
    enum class TextOrientation { Center, Top, Bottom };
    Q_ENUM(TextOrientation)

    // The owner must be a window; its title becomes the text. A widget that is no window is
    // refused with std::invalid_argument, and no component is made. Without an owner the text
    // starts empty and nothing runs the splash but execute().
    explicit SplashScreen(QWidget* owner);

    [[nodiscard]] Orientation showOptions() const { return showOptions_; }
    void setShowOptions(Orientation orientation) { showOptions_ = orientation; }

    [[nodiscard]] TextOrientation textOrientation() const { return textOrientation_; }
    void setTextOrientation(TextOrientation orientation) { textOrientation_ = orientation; }

    // A left click on the picture closes the splash.
    [[nodiscard]] bool exitOnClick() const { return exitOnClick_; }
    void setExitOnClick(bool exitOnClick) { exitOnClick_ = exitOnClick; }

    // Seconds the splash stays; see SplashWindow::closeInterval() for how it becomes a timer.
    [[nodiscard]] double wait() const { return wait_; }
    void setWait(double seconds) { wait_ = seconds; }

    // The text's font and colour; the component keeps copies of its own.
    [[nodiscard]] const QFont& font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    [[nodiscard]] QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color) { fontColor_ = color; }

    // The splash window's colour, seen behind opaque text.
    [[nodiscard]] QColor textBackgroundColor() const { return textBackgroundColor_; }
    void setTextBackgroundColor(const QColor& color) { textBackgroundColor_ = color; }

    // The picture; its size becomes the window's size. An empty picture shows nothing.
    [[nodiscard]] const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture) { picture_ = picture; }

    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    // Transparent text is drawn straight on the picture, opaque text on the window's colour.
    [[nodiscard]] bool textTransparent() const { return textTransparent_; }
    void setTextTransparent(bool transparent) { textTransparent_ = transparent; }

    // Run the splash from the owner's creation (ownerCreated()).
    [[nodiscard]] bool autoStart() const { return autoStart_; }
    void setAutoStart(bool autoStart) { autoStart_ = autoStart; }

    // The text's top on the picture as the last execute() worked it out, from the picture's height
    // h and the font's signed height f (minus its character height): Bottom h - 10 + f (the text's
    // top 10 pixels plus its character height above the picture's bottom), Top 20, Center
    // h / 2 + f / 2.
    [[nodiscard]] int textTop() const { return textTop_; }

    // The owner's creation event: runs execute() when autoStart is set. An error on the way is
    // shown in the application's error box, and the owner's creation goes on.
    void ownerCreated();

    // Shows the splash and returns only after it has closed; always true. Each call makes a new
    // window. Without any screen there is nothing to show, and it returns at once.
    bool execute();

private:
    Orientation showOptions_ = Orientation::Center;
    TextOrientation textOrientation_ = TextOrientation::Bottom;
    bool exitOnClick_ = true;
    double wait_ = 2.0;
    QFont font_;
    QColor fontColor_;
    QColor textBackgroundColor_ = Qt::black;
    QImage picture_;
    QString text_;
    bool textTransparent_ = true;
    bool autoStart_ = false;
    int textTop_ = 0;
};
