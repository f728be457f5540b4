#include "editor/customcommand.h"

#include "components/HotTrackButton.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"

#include <QLabel>
#include <QLineEdit>

THLVNCustomCommand* HLVNCustomCommand = nullptr;

THLVNCustomCommand::THLVNCustomCommand(QWidget* parent)
    : FixedDialog(QStringLiteral("HLVNCustomCommand"), QStringLiteral("HLVNCustomCommand"), 351, 155, 361, 257, parent)
{
    QLabel* prompt = AddLabel(QStringLiteral("Label1"),
                              QStringLiteral("In case of Future Enhancements in UO you may enter a custom command here:"),
                              8, 8, 335, 34);
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddBevel(QStringLiteral("Bevel1"), 8, 48, 335, 64);
    AddLabel(QStringLiteral("Label2"), QStringLiteral("Command:"), 16, 56);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(DesignScale::Rect(16, 76, 319, 24));
    FormKit::SetUpCommandLineEdit(Edit1);

    HotTrackButton1 =
        FormKit::AddButton(this, QStringLiteral("HotTrackButton1"), QStringLiteral("OK"), 188, 120, 75, 27);
    HotTrackButton2 =
        FormKit::AddButton(this, QStringLiteral("HotTrackButton2"), QStringLiteral("Cancel"), 268, 120, 75, 27);
    ConnectGuarded(HotTrackButton1, &THotTrackButton::clicked, this, &THLVNCustomCommand::HotTrackButton1Click);
    ConnectGuarded(HotTrackButton2, &THotTrackButton::clicked, this, &THLVNCustomCommand::HotTrackButton2Click);
}

void THLVNCustomCommand::HotTrackButton1Click()
{
    FCommand = Edit1->text();
    done(ModalResult::Ok);
}

void THLVNCustomCommand::HotTrackButton2Click()
{
    done(ModalResult::Cancel);
}
