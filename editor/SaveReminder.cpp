#include "editor/SaveReminder.h"

#include "components/HotTrackButton.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

THLVNSaveReminder* HLVNSaveReminder = nullptr;

namespace {

QLabel* AddLabel(QWidget* form, const QString& objectName, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(objectName);
    label->move(DesignScale::Px(left), DesignScale::Px(top));
    label->adjustSize();
    return label;
}

} // namespace

THLVNSaveReminder::THLVNSaveReminder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("HLVNSaveReminder"));
    setWindowTitle(QStringLiteral("Halvorn Wizard"));
    setFont(FormKit::FormFont(QStringLiteral("Verdana"), 13));
    setFixedSize(DesignScale::Size(379, 96));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(DesignScale::Rect(8, 8, 361, 51));

    // The apostrophe of "isn't" is the acute accent U+00B4 (byte 0xB4 of Windows-1252).
    Label1 = AddLabel(this, QStringLiteral("Label1"),
                      QStringLiteral("Your Macros.txt has changed and isn\u00B4t saved yet!"), 16, 16);
    Label2 = AddLabel(this, QStringLiteral("Label2"), QStringLiteral("Would you like to Save it now?"), 16, 32);

    HotTrackButton1 = FormKit::AddButton(this, QStringLiteral("HotTrackButton1"), QStringLiteral("Yes"), 8, 64, 75, 27);
    HotTrackButton2 = FormKit::AddButton(this, QStringLiteral("HotTrackButton2"), QStringLiteral("No"), 88, 64, 75, 27);
    HotTrackButton3 = FormKit::AddButton(this, QStringLiteral("HotTrackButton3"), QStringLiteral("Cancel"), 168, 64, 75, 27);
    ConnectGuarded(HotTrackButton1, &THotTrackButton::clicked, this, &THLVNSaveReminder::HotTrackButton1Click);
    ConnectGuarded(HotTrackButton2, &THotTrackButton::clicked, this, &THLVNSaveReminder::HotTrackButton2Click);
    ConnectGuarded(HotTrackButton3, &THotTrackButton::clicked, this, &THLVNSaveReminder::HotTrackButton3Click);
}

void THLVNSaveReminder::FormShow()
{
    Label1->adjustSize();
    Bevel1->resize(Label1->x() + Label1->width() + DesignScale::Px(10), Bevel1->height());
    setFixedSize(Bevel1->x() + Bevel1->width() + DesignScale::Px(10), height());
    if (const QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

void THLVNSaveReminder::HotTrackButton1Click()
{
    done(ModalResult::Ok);
}

void THLVNSaveReminder::HotTrackButton2Click()
{
    done(ModalResult::Cancel);
}

void THLVNSaveReminder::HotTrackButton3Click()
{
    done(ModalResult::PromptCancel);
}

void THLVNSaveReminder::reject()
{
    // Escape and a close by the window manager must not end the prompt with a result that a
    // caller could take for an answer: only the three buttons answer.
}

void THLVNSaveReminder::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
}
