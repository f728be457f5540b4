#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// Where a caption stands on the button.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The push button of every dialog: a flat, owner-drawn button with a face colour at rest, under
// the pointer and pressed, two one-pixel rings (raised, sunken while pressed), its caption in its
// own font, and an optional help bubble that shows the hint after the pointer has rested on it.
// It never takes the keyboard focus and has no disabled look.
//
// Mouse rules: a left press captures the mouse until its release; while the left button is held,
// enter and leave reach only the capturing control, and an enter is ignored while any control
// holds the capture; other buttons capture nothing, so their release elsewhere leaves the button
// pressed. See the .cpp for how Qt's implicit grab is mapped onto these rules.
class THotTrackButton : public QWidget {
    Q_OBJECT

public:
    explicit THotTrackButton(QWidget* parent = nullptr);
    ~THotTrackButton() override;

    // Writers that repaint draw the whole button at once; the others only store, and the value
    // shows at the next drawing or the next showing of the bubble.
    [[nodiscard]] QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);

    [[nodiscard]] QColor DarkBorderColor1() const { return FDarkBorderColor1; }
    void SetDarkBorderColor1(const QColor& color);
    [[nodiscard]] QColor DarkBorderColor2() const { return FDarkBorderColor2; }
    void SetDarkBorderColor2(const QColor& color);
    [[nodiscard]] QColor LightBorderColor1() const { return FLightBorderColor1; }
    void SetLightBorderColor1(const QColor& color);
    [[nodiscard]] QColor LightBorderColor2() const { return FLightBorderColor2; }
    void SetLightBorderColor2(const QColor& color);
    [[nodiscard]] QColor NormalColor() const { return FNormalColor; }
    void SetNormalColor(const QColor& color);
    [[nodiscard]] QColor MouseOverColor() const { return FMouseOverColor; }
    void SetMouseOverColor(const QColor& color);
    [[nodiscard]] QColor ClickedColor() const { return FClickedColor; }
    void SetClickedColor(const QColor& color);
    [[nodiscard]] QColor HilfeBackColor() const { return FHilfeBackColor; }
    void SetHilfeBackColor(const QColor& color);
    [[nodiscard]] QColor HilfeBorderColor() const { return FHilfeBorderColor; }
    void SetHilfeBorderColor(const QColor& color);

    [[nodiscard]] const QFont& Font() const { return FFont; }
    // Copies the font into the button's own font; the parent's font never reaches it.
    void SetFont(const QFont& font);

    [[nodiscard]] bool ShowHilfe() const { return FShowHilfe; }
    void SetShowHilfe(bool showHilfe);

    // Milliseconds of hovering before the bubble shows; values below 1 become 1.
    [[nodiscard]] int HilfeEinblendeZeit() const { return FHilfeEinblendeZeit; }
    void SetHilfeEinblendeZeit(int milliseconds);

    // The bubble's frame width and text margin in pixels.
    [[nodiscard]] int HilfeBorderWidth() const { return FHilfeBorderWidth; }
    void SetHilfeBorderWidth(int pixels);

    [[nodiscard]] const QFont& HilfeFont() const { return FHilfeFont; }
    void SetHilfeFont(const QFont& font);

    // Milliseconds the bubble stays; 0 keeps it (following the pointer) until the pointer leaves.
    // Values below 0 become 0.
    [[nodiscard]] int HilfeAusblendeZeit() const { return FHilfeAusblendeZeit; }
    void SetHilfeAusblendeZeit(int milliseconds);

    // The bubble's text. It is the button's own and shows in no other tool tip.
    [[nodiscard]] QString Hint() const { return FHint; }
    void SetHint(const QString& hint);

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
    void DrawButton(QPainter& painter);
    [[nodiscard]] QColor FaceColor() const;
    void FillFace(QPainter& painter, const QColor& face);
    void DrawBorder(QPainter& painter);
    void DrawCaption(QPainter& painter, const QColor& face);

    void CMMouseEnter();
    void CMMouseLeave();
    void InternalMouseDown();
    void InternalMouseUp();
    void ShowHilfeTimer();
    void HideHilfeTimer();

    // The platform's pointer tracking: enter and leave as the original platform sends them.
    void PointerOver(bool over);
    [[nodiscard]] static bool AnyControlHoldsCapture();
    void ForgetLostCapture(const QMouseEvent& event);
    [[nodiscard]] bool ReachesButton(const QMouseEvent& event) const;

    QColor FDarkBorderColor1;
    QColor FDarkBorderColor2;
    QColor FLightBorderColor1;
    QColor FLightBorderColor2;
    QColor FNormalColor;
    QColor FMouseOverColor;
    QColor FClickedColor;
    QString FCaption;
    bool FShowHilfe = false;
    QTimer* FShowTimer = nullptr;
    QTimer* FHideTimer = nullptr;
    int FHilfeEinblendeZeit = 1000;
    int FHilfeAusblendeZeit = 2000;
    QLabel* FHilfeForm = nullptr;
    int FHilfeBorderWidth = 3;
    QColor FHilfeBorderColor;
    QColor FHilfeBackColor;
    QFont FHilfeFont;
    TAlignment FAlignment = taCenter;
    bool FMouseOver = false;
    bool FPressed = false;
    QFont FFont;
    QString FHint;

    // The pointer is over the button as far as enter and leave have told (set even when an enter
    // is ignored), so that each crossing is told once.
    bool FPointerOver = false;
    // The button holds the mouse capture: a left press on it that is not yet released.
    bool FCapture = false;
    // A left press on the button that a release inside it makes a click.
    bool FClickArmed = false;
};
