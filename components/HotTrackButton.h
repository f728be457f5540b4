#pragma once

#include "components/PointerTracker.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The push button of every dialog: a flat, owner-drawn button with a face colour at rest, under
// the pointer and pressed, two one-pixel rings (raised, sunken while pressed), its caption in its
// own font, and an optional help bubble that shows the hint after the pointer has rested on it.
// It never takes the keyboard focus and has no disabled look.
//
// Mouse rules: a left press captures the mouse until its release; while the left button is held,
// enter and leave reach only the capturing control, and an enter is ignored while any control
// holds the capture (a pointer brought over the button by a drag from another control leaves it at
// rest, even after the release, until it leaves and enters again); other buttons capture nothing,
// so their release elsewhere leaves the button pressed. PointerTracker keeps these rules for the
// button and the link label alike, and maps Qt's implicit grab onto them.
class HotTrackButton : public QWidget {
    Q_OBJECT

public:
    // Where a caption stands on the button.
    enum class Alignment { Left, Right, Center };

    explicit HotTrackButton(QWidget* parent = nullptr);
    ~HotTrackButton() override;

    // Writers that repaint draw the whole button at once; the others only store, and the value
    // shows at the next drawing or the next showing of the bubble.
    [[nodiscard]] QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    [[nodiscard]] Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    [[nodiscard]] QColor darkBorderColor1() const { return darkBorderColor1_; }
    void setDarkBorderColor1(const QColor& color);
    [[nodiscard]] QColor darkBorderColor2() const { return darkBorderColor2_; }
    void setDarkBorderColor2(const QColor& color);
    [[nodiscard]] QColor lightBorderColor1() const { return lightBorderColor1_; }
    void setLightBorderColor1(const QColor& color);
    [[nodiscard]] QColor lightBorderColor2() const { return lightBorderColor2_; }
    void setLightBorderColor2(const QColor& color);
    [[nodiscard]] QColor normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& color);
    [[nodiscard]] QColor mouseOverColor() const { return mouseOverColor_; }
    void setMouseOverColor(const QColor& color);
    [[nodiscard]] QColor clickedColor() const { return clickedColor_; }
    void setClickedColor(const QColor& color);
    [[nodiscard]] QColor helpBackColor() const { return helpBackColor_; }
    void setHelpBackColor(const QColor& color);
    [[nodiscard]] QColor helpBorderColor() const { return helpBorderColor_; }
    void setHelpBorderColor(const QColor& color);

    [[nodiscard]] const QFont& buttonFont() const { return buttonFont_; }
    // Copies the font into the button's own font; the parent's font never reaches it.
    void setButtonFont(const QFont& font);

    [[nodiscard]] bool showHelp() const { return showHelp_; }
    void setShowHelp(bool showHelp);

    // Milliseconds of hovering before the bubble shows; values below 1 become 1.
    [[nodiscard]] int helpShowDelay() const { return helpShowDelay_; }
    void setHelpShowDelay(int milliseconds);

    // The bubble's frame width and text margin in pixels.
    [[nodiscard]] int helpBorderWidth() const { return helpBorderWidth_; }
    void setHelpBorderWidth(int pixels);

    [[nodiscard]] const QFont& helpFont() const { return helpFont_; }
    void setHelpFont(const QFont& font);

    // Milliseconds the bubble stays; 0 keeps it (following the pointer) until the pointer leaves.
    // Values below 0 become 0.
    [[nodiscard]] int helpHideDelay() const { return helpHideDelay_; }
    void setHelpHideDelay(int milliseconds);

    // The bubble's text. It is the button's own and shows in no other tool tip.
    [[nodiscard]] QString hint() const { return hint_; }
    void setHint(const QString& hint);

signals:
    // A left press on the button released with the pointer inside it; sent while the button
    // still looks pressed. The second press of a double click makes no click.
    void clicked();
    // The pointer moved over the button, or anywhere while the button holds the capture.
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position);
    // Sent after the hover look is drawn.
    void mouseEnter();
    // Sent after the bubble is hidden and the rest look drawn.
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawButton(QPainter& painter);
    [[nodiscard]] QColor faceColor() const;
    void fillFace(QPainter& painter, const QColor& face);
    void drawBorder(QPainter& painter);
    void drawCaption(QPainter& painter, const QColor& face);

    void enterButton();
    void leaveButton();
    void pressButton();
    void releaseButton();
    void showHelpBubble();
    void hideHelpBubble();

    QColor darkBorderColor1_;
    QColor darkBorderColor2_;
    QColor lightBorderColor1_;
    QColor lightBorderColor2_;
    QColor normalColor_;
    QColor mouseOverColor_;
    QColor clickedColor_;
    QString caption_;
    bool showHelp_ = false;
    QTimer* showTimer_ = nullptr;
    QTimer* hideTimer_ = nullptr;
    int helpShowDelay_ = 1000;
    int helpHideDelay_ = 2000;
    QLabel* helpBubble_ = nullptr;
    int helpBorderWidth_ = 3;
    QColor helpBorderColor_;
    QColor helpBackColor_;
    QFont helpFont_;
    Alignment alignment_ = Alignment::Center;
    bool mouseOver_ = false;
    bool pressed_ = false;
    QFont buttonFont_;
    QString hint_;

    // Enter, leave and the mouse capture as Windows tells them to a control.
    PointerTracker tracker_;
};
