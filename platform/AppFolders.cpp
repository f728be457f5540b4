/*
 * Builds the paths of the settings file, the templates folder and the description folder from Qt's
 * per-user standard locations and the executable's folder, and creates folders on demand. A
 * function-local static holds the program folder that setProgramFolder sets and descriptionFolder
 * reads. While that text is empty, the executable's folder is used.
 */
#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace {

QString& programFolderOverride()
{
    // Created at first use, empty until setProgramFolder stores a text.
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString withoutSlash(QString folder)
{
    // Stops at one character, so "/" stays the root instead of becoming empty; "a/b//" becomes
    // "a/b".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QString settingsFilePath()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)) + QStringLiteral("HLVN.ini");
}

QString templatesFolder()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) + QStringLiteral("Templates/");
}

QString descriptionFolder()
{
    const QString& folder = programFolderOverride();
    return withSlash(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder) + QStringLiteral("desc/");
}

void createFolder(const QString& folder)
{
    const QString path = withoutSlash(folder);
    // A folder that already exists returns at once; otherwise mkpath creates it with any missing
    // parents, and only its failure throws.
    if (QFileInfo(path).isDir() || QDir().mkpath(path))
        return;
    const QString message = QStringLiteral("Verzeichnis \"%1\" kann nicht erstellt werden").arg(path);
    throw std::runtime_error(message.toStdString());
}

void setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}
