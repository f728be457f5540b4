/*
 * Checks a command line before a dialog takes it. A refused line gets one message that names it
 * and gives the reason, and the check returns false. acceptAnywhere tests the code page and then
 * the separator. acceptAt tests the code page and then asks commandPlaceFault what is wrong with
 * that place. Because the code-page test runs first in both, a line that fails both tests only
 * ever shows the code-page message.
 */
#include "editor/CommandLineCheck.h"

#include "core/MacroTable.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"

namespace {

// "Command 3, "…"," or "The command "…"" for a line with no place yet.
QString lineName(const QString& line, int place)
{
    // Place 0 names the line without a number, so acceptAnywhere's messages begin "The command …".
    // Place 3 gives "Command 3, "…", cannot be saved…".
    const QString quoted = QLatin1Char('"') + TextCodec::toShownText(line) + QLatin1Char('"');
    return place > 0 ? QStringLiteral("Command %1, %2,").arg(place).arg(quoted)
                     : QStringLiteral("The command %1").arg(quoted);
}

// Always returns false, so a caller can return its result as its own answer.
bool refuse(const QString& line, int place, const QString& why)
{
    showMessage(lineName(line, place) + QStringLiteral(" cannot be saved") + why);
    return false;
}

const QString& separatorReason()
{
    static const QString reason =
        QStringLiteral(": the macro file ends every macro with this line, so the commands after it would be read as "
                       "another macro.");
    return reason;
}

bool acceptCodePage(const QString& line, int place)
{
    // Every character the code page lacks is listed in the message, joined by single blanks.
    const QStringList outside = TextCodec::charactersOutsideCodePage(line);
    if (outside.isEmpty())
        return true;
    return refuse(line, place,
                  QStringLiteral(": the macro file keeps its text in the Windows-1252 code page, which has no %1. "
                                 "Please remove or replace what it lacks.")
                      .arg(outside.join(QLatin1Char(' '))));
}

} // namespace

bool CommandLineCheck::acceptAnywhere(const QString& line)
{
    if (!acceptCodePage(line, 0))
        return false;
    // Only a line equal to the whole separator is refused here; a line that merely contains it
    // passes.
    if (line == TextCodec::toText(MacroSeparator))
        return refuse(line, 0, separatorReason());
    return true;
}

bool CommandLineCheck::acceptAt(const QString& line, int place)
{
    if (!acceptCodePage(line, place))
        return false;
    switch (commandPlaceFault(TextCodec::toBytes(line), place)) {
    case CommandPlaceFault::None:
        return true;
    case CommandPlaceFault::Separator:
        // The separator reason is followed by the place rule, so this message has two sentences.
        return refuse(line, place, separatorReason() + QStringLiteral(" It can only be the first command."));
    case CommandPlaceFault::LeftOut:
        return refuse(line, place,
                      QStringLiteral(" in this place: after the first command, the macro file leaves out a command "
                                     "that is empty, a single blank or begins with a control character such as a "
                                     "tab."));
    }
    // Reached only when commandPlaceFault returns a value outside the three handled cases; such a
    // line is accepted.
    return true;
}
