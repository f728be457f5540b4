#include "platform/ProgramDir.h"

#include <QCoreApplication>

namespace {

QString& override()
{
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString programDir()
{
    return withSlash(override().isEmpty() ? QCoreApplication::applicationDirPath() : override());
}

void setProgramDir(const QString& folder)
{
    override() = folder;
}
