#pragma once

#include "editor/FixedDialog.h"

#include <QString>

class LinkLabel;
class QFrame;
class QGroupBox;
class QLabel;
class HotTrackButton;

// The about box: the program's icon, name and version, a one-line notice, and four links (the
// homepage, an e-mail address, a messenger contact and the web site named in the thanks line) that
// open through the desktop. A modeless window, created once and kept: Help, About shows it (or
// brings it to the front), its OK button hides it. Each showing lays it out afresh from the icon
// and the notice line: the frame around the icon, the OK button below it, the linked name after
// the thanks text, and the widths of both boxes and of the window from the notice's width.
class AboutBox : public FixedDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // A link: the text it shows and the address it opens.
    struct Link {
        QString text;
        QString target;
    };
    struct Links {
        Link mail;
        Link homepage;
        // The page that the messenger contact opens is also the link's tool tip.
        Link messenger;
        Link thanks;
    };
    // The project's own links and the notice line, kept in one place (AboutBox.cpp).
    [[nodiscard]] static const Links& links();
    [[nodiscard]] static QString notice();

    // Help, About: shows the hidden box (which lays it out), or brings the shown box to the front
    // as it stands.
    void showOrRaise();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    LinkLabel* addLink(QWidget* box, const QString& objectName, const Link& link, int left, int top);

    // The controls that the layout moves or measures; the others are only shown.
    QFrame* iconFrame_ = nullptr;
    QLabel* iconImage_ = nullptr;
    HotTrackButton* okButton_ = nullptr;
    QGroupBox* infoBox_ = nullptr;
    QLabel* noticeLabel_ = nullptr;
    QLabel* thanksLabel_ = nullptr;
    LinkLabel* thanksLink_ = nullptr;
    QGroupBox* contactBox_ = nullptr;
};
