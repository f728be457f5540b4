#include "platform/ProgramDir.h"

#include <QCoreApplication>

namespace {

QString& Override()
{
    static QString folder;
    return folder;
}

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString ProgramDir()
{
    return WithSlash(Override().isEmpty() ? QCoreApplication::applicationDirPath() : Override());
}

void SetProgramDir(const QString& folder)
{
    Override() = folder;
}
