#pragma once

// A folder of the test's own in the temporary folder, removed with everything in it when it goes.
// Tests make names that are not UTF-8 ("caf\xE9"), which QTemporaryDir cannot remove: it walks the
// folder through Qt's text names, and such a name comes back as another name. std::filesystem
// removes by the bytes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

class TemporaryFolder {
public:
    TemporaryFolder() { dir_.setAutoRemove(false); }

    ~TemporaryFolder()
    {
        if (!dir_.isValid())
            return;
        std::error_code error;
        std::filesystem::remove_all(QFile::encodeName(dir_.path()).toStdString(), error);
        if (error)
            qWarning("cannot remove the test folder %s: %s", qPrintable(dir_.path()), error.message().c_str());
    }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] bool isValid() const { return dir_.isValid(); }
    [[nodiscard]] QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
