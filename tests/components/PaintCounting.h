#pragma once

#include <QPaintEvent>

// A control that counts its paintings, to tell a writer that paints at once from one that only
// stores, and a repaint from none.
template <typename Control>
class PaintCounting : public Control {
public:
    using Control::Control;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        Control::paintEvent(event);
    }
};
