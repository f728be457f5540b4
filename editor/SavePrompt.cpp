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

// Centred on the screen at every showing (FormShow), so the layout's place does not matter.
THLVNSaveReminder::THLVNSaveReminder(QWidget* parent)
    : FixedDialog(QStringLiteral("HLVNSaveReminder"), QStringLiteral("Halvorn Wizard"), 379, 96, 0, 0, parent)
{
    Bevel1 = AddBevel(QStringLiteral("Bevel1"), 8, 8, 361, 51);
    // The apostrophe of "isn't" is the acute accent U+00B4 (byte 0xB4 of Windows-1252).
    Label1 = AddLabel(QStringLiteral("Label1"), QStringLiteral("Your Macros.txt has changed and isn\u00B4t saved yet!"), 16, 16);
    Label2 = AddLabel(QStringLiteral("Label2"), QStringLiteral("Would you like to Save it now?"), 16, 32);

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
    // A close by the window system keeps the changes, like Cancel: the result 2 of other dialogs
    // would mean No here and drop them.
    done(ModalResult::PromptCancel);
}

void THLVNSaveReminder::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous())
        RunGuarded([this] { FormShow(); });
}
