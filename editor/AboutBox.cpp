#include "editor/AboutBox.h"

#include "components/HotTrackButton.h"
#include "components/LinkLabel.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/FramePlace.h"
#include "platform/LinkOpener.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QShowEvent>
#include <QUrl>

const AboutBox::Links& AboutBox::links()
{
    // The addresses lie under the reserved example domain until the project has its own.
    static const Links all{
        {QStringLiteral("halvorn@example.org"), QStringLiteral("mailto:halvorn@example.org")},
        {QStringLiteral("www.example.org"), QStringLiteral("https://www.example.org/")},
        {QStringLiteral("123456789"), QStringLiteral("https://messenger.example.org/123456789")},
        {QStringLiteral("Example Guild"), QStringLiteral("https://guild.example.org/")},
    };
    return all;
}

QString AboutBox::notice()
{
    return QStringLiteral("Keyboard macro editor for the game client");
}

namespace {

// A label that sizes itself to its text: the text's full width, trailing blanks included, by the
// height of its font.
void sizeToText(QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

QLabel* addTextLabel(QWidget* parent, const QString& objectName, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->move(DesignScale::px(left), DesignScale::px(top));
    sizeToText(label);
    return label;
}

QGroupBox* addGroupBox(QWidget* parent, const QString& objectName, const QString& title, int left, int top,
                       int width, int height)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    box->setGeometry(DesignScale::rect(left, top, width, height));
    return box;
}

// The icon as the box shows it: its usual 32 x 32 picture, else the first size it has.
QSize iconSize(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() || sizes.contains(QSize(32, 32)) ? QSize(32, 32) : sizes.constFirst();
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : FixedDialog(QStringLiteral("aboutBox"), QStringLiteral("Halvorn Wizard - About"), 368, 288, 353, 325, parent)
{
    iconFrame_ = addBevel(QStringLiteral("iconFrame"), 11, 11, 44, 44);
    iconImage_ = new QLabel(this);
    iconImage_->setObjectName(QStringLiteral("iconImage"));
    iconImage_->setGeometry(DesignScale::rect(16, 16, 32, 32));
    addTextLabel(this, QStringLiteral("titleLabel"), QStringLiteral("Halvorn Wizard V1.0.0.0"), 72, 16);

    okButton_ = FormKit::addButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 8, 64, 49, 27,
                                   QStringLiteral("MS Sans Serif"));
    connectGuarded(okButton_, &HotTrackButton::clicked, static_cast<QWidget*>(this), &QWidget::hide);

    infoBox_ = addGroupBox(this, QStringLiteral("infoBox"), QStringLiteral("Info"), 72, 40, 289, 128);
    addTextLabel(infoBox_, QStringLiteral("nameLabel"), QStringLiteral("Halvorn Wizard "), 16, 24);
    noticeLabel_ = addTextLabel(infoBox_, QStringLiteral("noticeLabel"), notice(), 16, 40);
    // A thin bar in the colour 6974519 ($006A6C37: red 55, green 108, blue 106), outlined in black.
    auto* bar = new QFrame(infoBox_);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setGeometry(DesignScale::rect(16, 60, 217, 5));
    bar->setFrameStyle(QFrame::Box | QFrame::Plain);
    bar->setLineWidth(1);
    QPalette barColours = bar->palette();
    barColours.setColor(QPalette::Window, QColor(55, 108, 106));
    barColours.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(barColours);
    bar->setAutoFillBackground(true);
    thanksLabel_ = addTextLabel(infoBox_, QStringLiteral("thanksLabel"), QStringLiteral("Special danks an "), 16, 96);
    thanksLink_ = addLink(infoBox_, QStringLiteral("thanksLink"), links().thanks, 0, 96);

    contactBox_ = addGroupBox(this, QStringLiteral("contactBox"), QStringLiteral("Kontakt"), 72, 176, 289, 104);
    addTextLabel(contactBox_, QStringLiteral("homepageLabel"), QStringLiteral("Homepage:"), 16, 28);
    addLink(contactBox_, QStringLiteral("homepageLink"), links().homepage, 96, 28);
    addTextLabel(contactBox_, QStringLiteral("mailLabel"), QStringLiteral("E-Mail:"), 16, 50);
    addLink(contactBox_, QStringLiteral("mailLink"), links().mail, 96, 50);
    addTextLabel(contactBox_, QStringLiteral("messengerLabel"), QStringLiteral("ICQ:"), 16, 72);
    LinkLabel* messengerLink = addLink(contactBox_, QStringLiteral("messengerLink"), links().messenger, 96, 72);
    messengerLink->setToolTip(links().messenger.target);
}

LinkLabel* AboutBox::addLink(QWidget* box, const QString& objectName, const Link& link, int left, int top)
{
    auto* label = new LinkLabel(link.text, box);
    label->setObjectName(objectName);
    label->move(DesignScale::px(left), DesignScale::px(top));
    sizeToText(label);
    // Whether the desktop could open it is not examined: a link that fails shows nothing.
    const QUrl target(link.target);
    connect(label, &LinkLabel::clicked, this, [target] { runGuarded([&] { (void)openLink(target); }); });
    return label;
}

void AboutBox::showOrRaise()
{
    show();
    raise();
    activateWindow();
}

void AboutBox::layOut()
{
    // The labels that size themselves to their text stand at their text's size.
    sizeToText(noticeLabel_);
    sizeToText(thanksLabel_);

    // The application's icon, the image sized to it (an application without an icon leaves the
    // image as it stands).
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        const QSize size = iconSize(icon);
        iconImage_->setPixmap(icon.pixmap(size, devicePixelRatioF()));
        iconImage_->resize(size);
    }
    // The steps' distances are whole pixels, as the icon's own size is.
    iconFrame_->resize(iconImage_->width() + 9, iconImage_->height() + 9);
    okButton_->move(okButton_->x(), iconFrame_->y() + iconFrame_->height() + 6);
    thanksLink_->move(thanksLabel_->x() + thanksLabel_->width(), thanksLink_->y());
    infoBox_->resize(noticeLabel_->x() + noticeLabel_->width() + 10, infoBox_->height());
    contactBox_->resize(infoBox_->width(), contactBox_->height());
    // The window's frame ends 12 pixels right of the boxes. The frame is the window manager's,
    // outside the client area; before the box is first framed, the main window's stands in for it.
    FramePlace::setFixedOuterWidth(this, contactBox_->x() + contactBox_->width() + 12);
    // The frame's corner stays where it was, at first the layout's place.
    FramePlace::move(this, pos());
}

void AboutBox::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { layOut(); });
}
