#include "editor/PreferencesDialog.h"

#include "components/FolderChooser.h"
#include "components/HotTrackButton.h"
#include "core/ClientDetection.h"
#include "core/WinePrefix.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "platform/FileName.h"
#include "platform/ModalResult.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : FixedDialog(QStringLiteral("preferencesDialog"), QStringLiteral("Halvorn Wizard Preferences"), 410, 123, 295, 333,
                  parent)
{
    setFont(FormKit::formFont(QStringLiteral("MS Sans Serif"), 13));

    pathLabel = addLabel(QStringLiteral("pathLabel"), QStringLiteral("UO - Path:"), 8, 8);
    pathEdit = new QLineEdit(this);
    pathEdit->setObjectName(QStringLiteral("pathEdit"));
    pathEdit->setGeometry(DesignScale::rect(8, 26, 297, 24));
    const QString buttonFont = QStringLiteral("MS Sans Serif");
    chooseFolderButton = FormKit::addButton(this, QStringLiteral("chooseFolderButton"), QStringLiteral("..."), 310, 25, 25, 25,
                                            buttonFont);
    detectButton = FormKit::addButton(this, QStringLiteral("detectButton"), QStringLiteral("Detect"), 340, 25, 57, 25,
                                      buttonFont);
    longPathNote = FormKit::addLongLineNote(this, 8, 86, 226, 32);

    multipleAccountsCheck = new QCheckBox(QStringLiteral("Multiple Accounts"), this);
    multipleAccountsCheck->setObjectName(QStringLiteral("multipleAccountsCheck"));
    multipleAccountsCheck->move(DesignScale::px(8), DesignScale::px(60));
    multipleAccountsCheck->adjustSize();

    okButton = FormKit::addButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 240, 90, 75, 25, buttonFont);
    cancelButton =
        FormKit::addButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 322, 90, 75, 25, buttonFont);

    folderChooser = new FolderChooser(this);
    folderChooser->setObjectName(QStringLiteral("folderChooser"));

    connectGuarded(chooseFolderButton, &HotTrackButton::clicked, this, &PreferencesDialog::chooseFolder);
    connectGuarded(detectButton, &HotTrackButton::clicked, this, &PreferencesDialog::detect);
    connectGuarded(okButton, &HotTrackButton::clicked, this, &PreferencesDialog::acceptPreferences);
    connectGuarded(cancelButton, &HotTrackButton::clicked, this, &PreferencesDialog::cancel);
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (event->spontaneous())
        return;
    showFolder(clientFolder);
    multipleAccountsCheck->setChecked(multipleAccounts);
}

void PreferencesDialog::chooseFolder()
{
    // The chooser starts where it ended last, never at the edit's text.
    if (folderChooser->execute(this))
        showFolder(folderChooser->folder);
}

void PreferencesDialog::detect()
{
    // The client runs under Wine: its registry is that of the prefix Wine would use.
    const std::string prefix =
        WinePrefix::locate(qgetenv("WINEPREFIX").toStdString(), qgetenv("HOME").toStdString());
    showFolder(detectClientFolder(prefix));
}

void PreferencesDialog::showFolder(const std::string& folder)
{
    shownFolder_ = folder;
    folderHeld_ = !FormKit::showLine(pathEdit, longPathNote, FileName::readable(folder));
}

void PreferencesDialog::acceptPreferences()
{
    const QString typed = folderHeld_ ? FileName::readable(shownFolder_) : pathEdit->text();
    if (typed.contains(QLatin1Char('\n')) || typed.contains(QLatin1Char('\r')) || typed.contains(QChar(0))) {
        showMessage(QStringLiteral("The UO - Path holds a line break or a NUL character, which the settings file cannot "
                                   "keep. Please remove it."));
        return;
    }
    clientFolder = folderHeld_ ? shownFolder_ : FileName::fromShown(typed, shownFolder_);
    multipleAccounts = multipleAccountsCheck->isChecked();
    done(ModalResult::Ok);
}

void PreferencesDialog::cancel()
{
    done(ModalResult::Cancel);
}
