// Where the editor keeps its files: the user's configuration and data folders for the program, and
// the command descriptions beside the program.

#include "platform/AppFolders.h"
#include "support/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class TestAppFolders : public QObject {
    Q_OBJECT

private slots:
    // The name main() gives the application names the folders.
    void initTestCase() { QCoreApplication::setApplicationName("HalvornWizard"); }

    void userFoldersFollowTheXdgVariables()
    {
        TemporaryUserFolders user;
        QCOMPARE(settingsFilePath(), user.configHome() + "/HalvornWizard/HLVN.ini");
        QCOMPARE(templatesFolder(), user.dataHome() + "/HalvornWizard/Templates/");
        // Asking makes nothing: the folders are made when they are first needed.
        QVERIFY(!QFileInfo::exists(user.configHome()));
        QVERIFY(!QFileInfo::exists(user.dataHome()));
    }

    void descriptionsStayBesideTheProgram()
    {
        QCOMPARE(descriptionFolder(), QCoreApplication::applicationDirPath() + "/desc/");
        setProgramFolder("/some/program");
        QCOMPARE(descriptionFolder(), QString("/some/program/desc/"));
        setProgramFolder(QString());
        QCOMPARE(descriptionFolder(), QCoreApplication::applicationDirPath() + "/desc/");
    }

    void createFolderMakesTheMissingParents()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/a/b/Templates/";
        createFolder(folder);
        QVERIFY(QFileInfo(folder).isDir());
        // A folder that exists already is fine.
        createFolder(folder);
        QVERIFY(QFileInfo(folder).isDir());
    }

    // Root may write anywhere, so the folder is made impossible by a file in its way.
    void createFolderThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("folder");
        QTest::newRow("a file in the folder's place") << "Templates" << "Templates/";
        QTest::newRow("a file in a parent's place") << "HalvornWizard" << "HalvornWizard/Templates/";
    }

    void createFolderThatCannotBeMade()
    {
        QFETCH(QString, inTheWay);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QFile file(dir.path() + "/" + inTheWay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = dir.path() + "/" + folder;
        try {
            createFolder(path);
            QFAIL("no error");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     "Verzeichnis \"" + path.chopped(1) + "\" kann nicht erstellt werden");
        }
    }
};

QTEST_MAIN(TestAppFolders)
#include "tst_appfolders.moc"
