#include "platform/ErrorGuard.h"

#include "platform/Dialogs.h"

#include <QString>

#include <exception>

void RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("An unexpected error occurred."));
    }
}
