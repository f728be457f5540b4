#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// The push button of every dialog: a flat, owner-drawn button with a face colour at rest, under
// the pointer and pressed, two one-pixel rings, and an optional delayed help bubble.
// (Placeholder with the final interface; the full drawing and hover rules come next.)
class THotTrackButton : public QWidget {
    Q_OBJECT

public:
    explicit THotTrackButton(QWidget* parent = nullptr);

    [[nodiscard]] QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    [[nodiscard]] const QFont& Font() const { return FFont; }
    // Copies the font into the button's own font; the parent's font never reaches it.
    void SetFont(const QFont& font);

    [[nodiscard]] const QFont& HilfeFont() const { return FHilfeFont; }
    void SetHilfeFont(const QFont& font);

signals:
    // A left press on the button released inside it.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString FCaption;
    QFont FFont;
    QFont FHilfeFont;
    bool FPressed = false;
};
