/*
 * Runs a handler; a std::exception shows its what() text read as UTF-8, anything else a fixed
 * message.
 */
#include "platform/ErrorGuard.h"

#include "platform/Dialogs.h"

#include <QString>

#include <exception>

void runGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("An unexpected error occurred."));
    }
}
