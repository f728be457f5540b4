#pragma once

// Points the user's configuration and data folders (XDG_CONFIG_HOME, XDG_DATA_HOME) at a temporary
// folder for as long as it lives, so that tests never touch the real ones, and removes it with all
// that the program made there.

#include "TemporaryFolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QtGlobal>

class TemporaryUserFolders {
public:
    TemporaryUserFolders()
        : oldConfig_(qgetenv("XDG_CONFIG_HOME"))
        , oldData_(qgetenv("XDG_DATA_HOME"))
        , hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , hadData_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configHome());
    }

    ~TemporaryUserFolders()
    {
        restore("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
        restore("XDG_DATA_HOME", hadData_, oldData_);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, oldNativeSettings_);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, oldIniSettings_);
    }

    TemporaryUserFolders(const TemporaryUserFolders&) = delete;
    TemporaryUserFolders& operator=(const TemporaryUserFolders&) = delete;

    // Neither folder exists until the program makes it.
    QString configHome() const { return root_.path() + QStringLiteral("/config"); }
    QString dataHome() const { return root_.path() + QStringLiteral("/data"); }

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    // QSettings reads XDG_CONFIG_HOME once in a process, so Qt's own settings (the file dialogs'
    // "QtProject.conf") would go on into the first test's folder after it is gone, and make it
    // again. Their folder is therefore set here too, and put back as it was at the end.
    static QString settingsFolder(QSettings::Format format)
    {
        return QFileInfo(QSettings(format, QSettings::UserScope, QStringLiteral("folder")).fileName()).path();
    }

    QString oldNativeSettings_ = settingsFolder(QSettings::NativeFormat);
    QString oldIniSettings_ = settingsFolder(QSettings::IniFormat);
    TemporaryFolder root_;
    QByteArray oldConfig_;
    QByteArray oldData_;
    bool hadConfig_;
    bool hadData_;
};
