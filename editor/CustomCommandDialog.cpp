/*
 * Asks for one whole command line. OK takes the held long line if there is one, otherwise the
 * edit's text, and passes it through CommandLineCheck::acceptAnywhere. It stores the line in
 * command and ends with Ok only when the check accepts it; a refused line leaves the dialog open
 * with command unchanged. offerLine and releaseLongLine are the only code that sets or clears the
 * held line.
 */
#include "editor/CustomCommandDialog.h"

#include "components/HotTrackButton.h"
#include "editor/CommandLineCheck.h"
#include "editor/FormKit.h"
#include "platform/DesignScale.h"
#include "platform/ErrorGuard.h"
#include "platform/ModalResult.h"

#include <QLabel>
#include <QLineEdit>

CustomCommandDialog::CustomCommandDialog(QWidget* parent)
    : FixedDialog(QStringLiteral("customCommandDialog"), QStringLiteral("HLVNCustomCommand"), 351, 155, 361, 257, parent)
{
    QLabel* prompt = addLabel(QStringLiteral("promptLabel"),
                              QStringLiteral("In case of Future Enhancements in UO you may enter a custom command here:"),
                              8, 8, 335, 34);
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addBevel(QStringLiteral("bevel"), 8, 48, 335, 64);
    addLabel(QStringLiteral("commandLabel"), QStringLiteral("Command:"), 16, 56);

    commandEdit = new QLineEdit(this);
    commandEdit->setObjectName(QStringLiteral("commandEdit"));
    commandEdit->setGeometry(DesignScale::rect(16, 76, 319, 24));
    FormKit::setUpCommandLineEdit(commandEdit);
    longLineNote = FormKit::addLongLineNote(this, 8, 118, 172, 32);

    okButton =
        FormKit::addButton(this, QStringLiteral("okButton"), QStringLiteral("OK"), 188, 120, 75, 27);
    cancelButton =
        FormKit::addButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"), 268, 120, 75, 27);
    connectGuarded(okButton, &HotTrackButton::clicked, this, &CustomCommandDialog::acceptCommand);
    connectGuarded(cancelButton, &HotTrackButton::clicked, this, &CustomCommandDialog::cancel);
}

void CustomCommandDialog::offerLine(const QString& line)
{
    // Cleared first, so that a line which fits in the edit drops any long line held from an
    // earlier offer.
    heldLine_.reset();
    // showLine returns false when the line is too long for the edit; the line is then kept whole
    // for OK.
    if (!FormKit::showLine(commandEdit, longLineNote, line))
        heldLine_ = line;
}

void CustomCommandDialog::releaseLongLine()
{
    // Offering an empty line empties the edit and drops the held line. A line that fit is left in
    // place.
    if (heldLine_)
        offerLine(QString());
}

void CustomCommandDialog::acceptCommand()
{
    // A held line takes precedence over the edit, whose text is only the line's start.
    const QString line = heldLine_.value_or(commandEdit->text());
    if (!CommandLineCheck::acceptAnywhere(line))
        return;
    command = line;
    done(ModalResult::Ok);
}

void CustomCommandDialog::cancel()
{
    done(ModalResult::Cancel);
}
