// The tests' temporary folders leave nothing behind: a folder with names that are not UTF-8 goes
// whole, and Qt's own settings go into the folders of the test that runs and nowhere after.

#include "support/ByteNames.h"
#include "support/TemporaryFolder.h"
#include "support/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The file that Qt's file dialogs keep their state in.
QString qtSettingsFile()
{
    return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
}

void writeQtSettings()
{
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.setValue(QStringLiteral("FileDialog/history"), QStringLiteral("/"));
}

} // namespace

class TestTemporaryFolders : public QObject {
    Q_OBJECT

private slots:
    void aFolderGoesWithEverythingInIt_data() { addByteNameRows(); }

    void aFolderGoesWithEverythingInIt()
    {
        QFETCH(QByteArray, name);
        std::string path;
        {
            TemporaryFolder folder;
            QVERIFY(folder.isValid());
            path = QFile::encodeName(folder.path()).toStdString();
            const std::string inner = path + "/" + name.toStdString() + "/inner";
            std::filesystem::create_directories(inner);
            std::ofstream(inner + "/" + name.toStdString()) << "x";
            QVERIFY(std::filesystem::exists(inner + "/" + name.toStdString()));
        }
        QVERIFY(!std::filesystem::exists(path));
    }

    // Qt takes its settings folder from XDG_CONFIG_HOME at the first use in a process: here inside
    // the first folders, so that nothing reaches the user's own folder should this go wrong.
    void qtSettingsStayInTheRunningTestsFolders()
    {
        QString first;
        {
            TemporaryUserFolders folders;
            first = folders.configHome();
            writeQtSettings();
            QCOMPARE(qtSettingsFile(), folders.configHome() + "/QtProject.conf");
        }
        {
            TemporaryUserFolders folders;
            writeQtSettings();
            QCOMPARE(qtSettingsFile(), folders.configHome() + "/QtProject.conf");
            QVERIFY(QFileInfo::exists(qtSettingsFile()));
        }
        QVERIFY(!QFileInfo::exists(QFileInfo(first).path()));
        // Back where Qt puts them without the test folders.
        const QString userFolder = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
        QCOMPARE(qtSettingsFile(), userFolder + "/QtProject.conf");
    }
};

QTEST_MAIN(TestTemporaryFolders)
#include "tst_temporaryfolders.moc"
