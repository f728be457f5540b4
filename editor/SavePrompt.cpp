#include "editor/SavePrompt.h"

#include "components/HotTrackButton.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/FramePlace.h"
#include "platform/ModalResult.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

// Centred on the screen at every showing (prepareForShow), so the layout's place does not matter.
SavePrompt::SavePrompt(QWidget* parent)
    : FixedDialog(QStringLiteral("savePrompt"), QStringLiteral("Halvorn Wizard"), 379, 96, 0, 0, parent)
{
    bevel = addBevel(QStringLiteral("bevel"), 8, 8, 361, 51);
    // The apostrophe of "isn't" is the acute accent U+00B4 (byte 0xB4 of Windows-1252).
    changedLabel = addLabel(QStringLiteral("changedLabel"), QStringLiteral("Your Macros.txt has changed and isn\u00B4t saved yet!"), 16, 16);
    questionLabel = addLabel(QStringLiteral("questionLabel"), QStringLiteral("Would you like to Save it now?"), 16, 32);

    yesButton = FormKit::addButton(this, QStringLiteral("yesButton"), QStringLiteral("Yes"), 8, 64, 75, 27);
    noButton = FormKit::addButton(this, QStringLiteral("noButton"), QStringLiteral("No"), 88, 64, 75, 27);
    cancelButton = FormKit::addButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 168, 64, 75, 27);
    connectGuarded(yesButton, &HotTrackButton::clicked, this, &SavePrompt::answerYes);
    connectGuarded(noButton, &HotTrackButton::clicked, this, &SavePrompt::answerNo);
    connectGuarded(cancelButton, &HotTrackButton::clicked, this, &SavePrompt::answerCancel);
}

void SavePrompt::prepareForShow()
{
    changedLabel->adjustSize();
    bevel->resize(changedLabel->x() + changedLabel->width() + DesignScale::px(10), bevel->height());
    // The frame ends 10 pixels right of the bevel, and the prompt is centred by its frame. The
    // frame's margins are known once the window manager has framed the prompt; before its first
    // showing the main window's frame stands in for them.
    FramePlace::setFixedOuterWidth(this, bevel->x() + bevel->width() + DesignScale::px(10));
    if (const QScreen* shown = screen()) {
        QRect frame = rect().marginsAdded(FramePlace::margins(this));
        frame.moveCenter(shown->availableGeometry().center());
        FramePlace::move(this, frame.topLeft());
    }
}

void SavePrompt::answerYes()
{
    done(ModalResult::Ok);
}

void SavePrompt::answerNo()
{
    done(ModalResult::Cancel);
}

void SavePrompt::answerCancel()
{
    done(ModalResult::PromptCancel);
}

void SavePrompt::reject()
{
    // A close by the window system keeps the changes, like Cancel: the result 2 of other dialogs
    // would mean No here and drop them.
    done(ModalResult::PromptCancel);
}

void SavePrompt::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { prepareForShow(); });
}
