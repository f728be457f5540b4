#pragma once

#include <QColor>
#include <Qt>

// The hover look of a link label: whether it is used, the pointer's shape and the text colour
// while the pointer is over the label, whether the text is underlined then, and the text colour
// after a mouse press. A plain value: the label keeps its own copy, so writing a label's style
// copies these values, and a change takes effect when the label next reads it (at an accepted
// enter or leave; the click colour at a press).
//
// A style made by itself is all off: no hover look, the arrow pointer, black text, no underline.
class LinkStyle {
public:
    LinkStyle() = default;

    [[nodiscard]] bool hotTrackEnabled() const { return hotTrackEnabled_; }
    void setHotTrackEnabled(bool enabled) { hotTrackEnabled_ = enabled; }

    [[nodiscard]] Qt::CursorShape cursor() const { return cursor_; }
    void setCursor(Qt::CursorShape cursor) { cursor_ = cursor; }

    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }

    [[nodiscard]] QColor clickColor() const { return clickColor_; }
    void setClickColor(const QColor& color) { clickColor_ = color; }

    [[nodiscard]] bool underline() const { return underline_; }
    void setUnderline(bool underline) { underline_ = underline; }

    friend bool operator==(const LinkStyle&, const LinkStyle&) = default;

private:
    bool hotTrackEnabled_ = false;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
    QColor color_ = QColor(0, 0, 0);
    bool underline_ = false;
    QColor clickColor_ = QColor(0, 0, 0);
};
