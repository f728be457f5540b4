#pragma once

#include <QString>
#include <QWidget>

// A small focusable box that shows the name of the last key pressed while it has the focus:
// "0" to "9", "A" to "Z", "Num 0" to "Num 9", "F1" to "F12", or empty for any other key.
// (Placeholder with the final interface; the exact key mapping and painting come next.)
class TKeyExaminer : public QWidget {
    Q_OBJECT

public:
    explicit TKeyExaminer(QWidget* parent = nullptr);

    // The current key name; writing it neither repaints the box nor notifies anybody.
    QString KeyName;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
