#pragma once

// Points the user's configuration and data folders (XDG_CONFIG_HOME, XDG_DATA_HOME) at a temporary
// folder for as long as it lives, so that tests never touch the real ones.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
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
    }

    ~TemporaryUserFolders()
    {
        restore("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
        restore("XDG_DATA_HOME", hadData_, oldData_);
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

    QTemporaryDir root_;
    QByteArray oldConfig_;
    QByteArray oldData_;
    bool hadConfig_;
    bool hadData_;
};
