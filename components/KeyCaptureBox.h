#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;

// A small box that shows the name of the last key pressed while it has the keyboard focus: "0" to
// "9", "A" to "Z", "Num 0" to "Num 9", "F1" to "F12", or empty for any other key. The name follows
// the key, never the character it types or the modifiers held. The box is no tab stop: a click or
// the program gives it the focus. Tab and the arrow keys move the focus on and never reach it.
class KeyCaptureBox : public QWidget {
    Q_OBJECT

public:
    explicit KeyCaptureBox(QWidget* parent = nullptr);

    // The current key name; writing it neither repaints the box nor notifies anybody. A long name
    // (from a file) is kept whole; the box shows its start (TextCodec::toShownText).
    QString keyName;

    // The key name of a key press: the vocabulary above, or empty. `withoutLatinLetters`: the
    // layout in use puts no Latin letter on any key (Greek, Hebrew, Russian); then every key of
    // the letter block has the name of the Latin letter in its place, whatever it types.
    [[nodiscard]] static QString keyNameFor(const QKeyEvent& event, bool withoutLatinLetters);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The box shows the focus as it was at its last painting: gaining or losing it inside the
    // window paints nothing. The window becoming active or inactive paints the box anew.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeKey(const QKeyEvent& event);
    void takeFocusOnClick();
    // Tab and the arrow keys as the dialog takes them; true if the key was one of them.
    bool moveFocusByKey(const QKeyEvent& event);
    void repaintOnActivation(const QFocusEvent& event);

    // A left press on the box that a release over it makes a click.
    bool clickArmed_ = false;
};
