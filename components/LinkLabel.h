#pragma once

#include "components/LinkStyle.h"
#include "components/PointerTracker.h"

#include <QCursor>
#include <QLabel>

#include <functional>
#include <optional>

// A text label that behaves like a link: while the pointer is over it, its text takes the link
// colour and an underline and the pointer the link's shape (the hand); a mouse press gives the
// text the click colour. The look comes from the label's own LinkStyle. What a click does is the
// owner's business (clicked()).
//
// The hover look is taken at an accepted enter and given back at an accepted leave:
// - an enter is ignored while the pointer is already inside, while the label is disabled, or
//   while any control holds the mouse capture (a drag from another control never enters it);
// - a leave is ignored unless the pointer is inside and the label is enabled;
// - at the enter the label saves its cursor, text colour and font style, and the leave restores
//   exactly those, so a bold or underlined label stays so. A press's click colour lasts until
//   that restoring leave.
// The text is shown as it is (plain text); the label's owner sizes it (adjustSize()).
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    // The styles of a font that the hover look saves and restores.
    enum class FontStyle { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };
    Q_DECLARE_FLAGS(FontStyles, FontStyle)

    // The link style starts with the hover look on: the hand, blue text ($FF0000 as $00BBGGRR),
    // an underline, and purple ($800080) after a press.
    explicit LinkLabel(QWidget* parent = nullptr);
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] const LinkStyle& linkStyle() const { return linkStyle_; }
    // Copies the values into the label's own style; nothing is repainted, the values are read at
    // the next enter, leave or press.
    void setLinkStyle(const LinkStyle& style);

    // The font style saved at the last accepted enter with the hover look on, which the next such
    // leave restores. Writing it only stores it.
    [[nodiscard]] FontStyles storedStyle() const { return storedStyle_; }
    void setStoredStyle(FontStyles style);

    // The colour of the text (the label's font colour). A disabled label shows its text greyed,
    // whatever this says.
    [[nodiscard]] QColor textColor() const;
    void setTextColor(const QColor& color);

    // A handler of mouse presses on the label, which takes the place of the click colour: once one
    // is set, presses no longer change the text colour. An empty handler gives it back.
    using PressHandler = std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position)>;
    void setPressHandler(PressHandler handler);

signals:
    // The left button pressed on the label and released over it.
    void clicked();
    // An accepted enter and an accepted leave, each sent before the look changes. Both always
    // carry no buttons, no modifiers and the position (100, 100), wherever the pointer is.
    void mouseEnter(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void mouseLeave(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint& position);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pointerEntered();
    void pointerLeft();
    void pressed(const QMouseEvent& event);

    LinkStyle linkStyle_;
    PointerTracker tracker_;
    bool mouseInside_ = false;
    // Saved at the enter: the label's own cursor (none: the label showed its parent's), its text
    // colour and its font style.
    std::optional<QCursor> savedCursor_;
    QColor savedColor_ = QColor(0, 0, 0);
    FontStyles storedStyle_;
    PressHandler pressHandler_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LinkLabel::FontStyles)
