#include "editor/HotkeyDialog.h"

#include "components/ArrowKeyFocus.h"
#include "components/HotTrackButton.h"
#include "components/KeyCaptureBox.h"
#include "core/MacroTable.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

HotkeyDialog::HotkeyDialog(const MacroTable& macros, QWidget* parent)
    : ModalDialog(parent)
    , macros_(macros)
{
    setObjectName(QStringLiteral("hotkeyDialog"));
    setWindowTitle(QStringLiteral("Insert Template"));
    setFont(FormKit::formFont(QStringLiteral("MS Sans Serif"), 13));
    setDesignClientSize(312, 162);
    move(DesignScale::px(181), DesignScale::px(212));

    keyGroup = new QGroupBox(this);
    keyGroup->setObjectName(QStringLiteral("keyGroup"));
    keyGroup->setGeometry(DesignScale::rect(0, 0, 312, 121));

    promptLabel = new QLabel(QStringLiteral("Please enter a key combination for that macro"), keyGroup);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setGeometry(DesignScale::rect(8, 12, 296, 34));
    promptLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    promptLabel->setWordWrap(true);

    keyBox = new KeyCaptureBox(keyGroup);
    keyBox->setObjectName(QStringLiteral("keyBox"));
    keyBox->setGeometry(DesignScale::rect(115, 50, 81, 24));

    auto addCheckBox = [this](const char* name, const QString& caption, int left) {
        auto* box = new QCheckBox(caption, keyGroup);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(DesignScale::rect(left, 88, 65, 21));
        return box;
    };
    ctrlCheck = addCheckBox("ctrlCheck", QStringLiteral("CTRL"), 64);
    altCheck = addCheckBox("altCheck", QStringLiteral("ALT"), 136);
    shiftCheck = addCheckBox("shiftCheck", QStringLiteral("Shift"), 200);
    // The arrows move the focus from the check boxes to the key box too.
    ArrowKeyFocus::install(keyGroup);

    const QString buttonFont = QStringLiteral("MS Sans Serif");
    okButton = FormKit::addButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 8, 129, 75, 25, buttonFont);
    cancelButton = FormKit::addButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 88, 129, 75, 25, buttonFont);
    connectGuarded(okButton, &HotTrackButton::clicked, this, &HotkeyDialog::acceptHotkey);
    connectGuarded(cancelButton, &HotTrackButton::clicked, this, &HotkeyDialog::cancel);
}

void HotkeyDialog::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    runGuarded([this] { prepareForShow(); });
}

void HotkeyDialog::prepareForShow()
{
    // The key and ticks of the last showing stay; only the focus goes to the key box.
    keyBox->setFocus(Qt::OtherFocusReason);
}

void HotkeyDialog::acceptHotkey()
{
    const std::string key = TextCodec::toBytes(keyBox->keyName);
    // Without a key the new record would be counted but never shown nor saved: wait for one.
    if (!isFilled(key))
        return;
    if (macros_.findHotkeyConflict(key, ctrlCheck->isChecked(), altCheck->isChecked(),
                                                       shiftCheck->isChecked())) {
        showMessage(QStringLiteral("This combination is already in use!"));
        return;
    }
    done(ModalResult::Ok);
}

void HotkeyDialog::cancel()
{
    done(ModalResult::Cancel);
}
