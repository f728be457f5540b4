#include "editor/instemp.h"

#include "components/HotTrackButton.h"
#include "components/KeyExaminer.h"
#include "core/MacroTable.h"
#include "editor/FormKit.h"
#include "editor/MAin.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

THLVNinstemp* HLVNinstemp = nullptr;

THLVNinstemp::THLVNinstemp(QWidget* parent)
    : TModalDialog(parent)
{
    setObjectName(QStringLiteral("HLVNinstemp"));
    setWindowTitle(QStringLiteral("Insert Template"));
    setFont(FormKit::FormFont(QStringLiteral("MS Sans Serif"), 13));
    SetDesignClientSize(312, 162);
    move(DesignScale::Px(181), DesignScale::Px(212));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(DesignScale::Rect(0, 0, 312, 121));

    Label1 = new QLabel(QStringLiteral("Please enter a key combination for that macro"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(DesignScale::Rect(8, 12, 296, 34));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    KeyExaminer1 = new TKeyExaminer(GroupBox1);
    KeyExaminer1->setObjectName(QStringLiteral("KeyExaminer1"));
    KeyExaminer1->setGeometry(DesignScale::Rect(115, 50, 81, 24));

    auto addCheckBox = [this](const char* name, const QString& caption, int left) {
        auto* box = new QCheckBox(caption, GroupBox1);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(DesignScale::Rect(left, 88, 65, 21));
        return box;
    };
    CheckBox1 = addCheckBox("CheckBox1", QStringLiteral("CTRL"), 64);
    CheckBox2 = addCheckBox("CheckBox2", QStringLiteral("ALT"), 136);
    CheckBox3 = addCheckBox("CheckBox3", QStringLiteral("Shift"), 200);

    const QString buttonFont = QStringLiteral("MS Sans Serif");
    HotTrackButton1 = FormKit::AddButton(this, QStringLiteral("HotTrackButton1"), QStringLiteral("OK"), 8, 129, 75, 25, buttonFont);
    HotTrackButton2 = FormKit::AddButton(this, QStringLiteral("HotTrackButton2"), QStringLiteral("Cancel"), 88, 129, 75, 25, buttonFont);
    ConnectGuarded(HotTrackButton1, &THotTrackButton::clicked, this, &THLVNinstemp::HotTrackButton1Click);
    ConnectGuarded(HotTrackButton2, &THotTrackButton::clicked, this, &THLVNinstemp::HotTrackButton2Click);
}

void THLVNinstemp::showEvent(QShowEvent* event)
{
    TModalDialog::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void THLVNinstemp::FormShow()
{
    // The key and ticks of the last showing stay; only the focus goes to the key box.
    KeyExaminer1->setFocus(Qt::OtherFocusReason);
}

void THLVNinstemp::HotTrackButton1Click()
{
    const std::string key = TextCodec::ToBytes(KeyExaminer1->KeyName);
    // Without a key the new record would be counted but never shown nor saved: wait for one.
    if (!IsFilled(key))
        return;
    if (HalvornWizardMain->FMacros.FindHotkeyConflict(key, CheckBox1->isChecked(), CheckBox2->isChecked(),
                                                       CheckBox3->isChecked())) {
        ShowMessage(QStringLiteral("This combination is already in use!"));
        return;
    }
    done(ModalResult::Ok);
}

void THLVNinstemp::HotTrackButton2Click()
{
    done(ModalResult::Cancel);
}
