// The main window's first showing: the "Templates" folder, the settings file read and applied,
// and the settings file written at the close.

#include "MainWindowTestKit.h"

#include "platform/DesignScale.h"
#include "support/ByteNames.h"
#include "support/ModalAnswerer.h"
#include "support/OrdinaryFileAccess.h"
#include "support/ScreenTestMain.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

const QStringList kAccounts{"--None--", "acct1", "acct2"};

// A settings file as the program writes it, every key in its place.
QByteArray fullSettings()
{
    return "XPos=-40\r\nYPos=50\r\nWidth=900\r\nHeight=600\r\n"
           "Col1=90\r\nCol2=91\r\nCol3=92\r\nCol4=93\r\nCol5=94\r\nCol6=95\r\nCol7=96\r\nCol8=97\r\nCol9=98\r\nCol10=99\r\n"
           "Path=/some/dir=x/\r\nUOPath="
        + fixtureClient().toUtf8()
        + "\r\ntemplwidth=300\r\ntemplheight=400\r\ntemplleft=500\r\ntempltop=60\r\ntemplvis=TRUE\r\nMAcc=true\r\n";
}

// `text` with each pair of `edits` (the text to find, its replacement) replaced in turn.
QByteArray edited(QByteArray text, const QByteArrayList& edits)
{
    for (int i = 0; i + 1 < edits.size(); i += 2)
        text.replace(edits[i], edits[i + 1]);
    return text;
}

QRect layoutGeometry()
{
    return DesignScale::rect(128, 178, 691, 537);
}

QRect layoutTemplatesBounds()
{
    return DesignScale::rect(817, 171, 237, 543);
}

// A window's place and size, those of its frame, as the settings keep them.
QRect placement(const QWidget& w)
{
    return w.frameGeometry();
}

QList<int> columnWidths(const MainWindow& w)
{
    QList<int> widths;
    for (int i = 0; i < 11; ++i)
        widths << w.macroList->header()->sectionSize(i);
    return widths;
}

QList<int> layoutColumnWidths()
{
    QList<int> widths;
    for (const int width : {85, 211, 211, 211, 100, 100, 100, 100, 100, 100, 100})
        widths << DesignScale::px(width);
    return widths;
}

// The number that fullSettings() gives each numeric key.
int fullValue(const QString& key)
{
    static const QMap<QString, int> values{
        {"XPos", -40}, {"YPos", 50}, {"Width", 900}, {"Height", 600},
        {"Col1", 90}, {"Col2", 91}, {"Col3", 92}, {"Col4", 93}, {"Col5", 94},
        {"Col6", 95}, {"Col7", 96}, {"Col8", 97}, {"Col9", 98}, {"Col10", 99},
        {"templwidth", 300}, {"templheight", 400}, {"templleft", 500}, {"templtop", 60}};
    return values.value(key);
}

// The layout's value of a numeric key.
int layoutValue(const QString& key)
{
    if (key.startsWith("Col"))
        return layoutColumnWidths()[key.mid(3).toInt() - 1];
    const QRect g = layoutGeometry();
    const QRect t = layoutTemplatesBounds();
    const QMap<QString, int> values{
        {"XPos", g.x()}, {"YPos", g.y()}, {"Width", g.width()}, {"Height", g.height()},
        {"templwidth", t.width()}, {"templheight", t.height()}, {"templleft", t.left()}, {"templtop", t.top()}};
    return values.value(key);
}

} // namespace

class TestMainSettings : public QObject {
    Q_OBJECT

private slots:
    void roundTrip()
    {
        MainWindowKit kit;
        writeFile(kit.settingsFile(), fullSettings());
        kit.window->show();
        MainWindow& w = *kit.window;

        QCOMPARE(placement(w), QRect(-40, 50, 900, 600));
        QCOMPARE(columnWidths(w), (QList<int>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99, DesignScale::px(100)}));
        QCOMPARE(text(w.lastDir), QString("/some/dir=x/"));
        QCOMPARE(text(w.clientFolder), fixtureClient());
        QVERIFY(w.multipleAccounts);
        QCOMPARE(placement(*w.templatesWindow()), QRect(500, 60, 300, 400));
        QVERIFY(w.templatesWindow()->isVisible());
        QCOMPARE(text(w.openDialog.initialDir), QString("/some/dir=x/"));
        QCOMPARE(text(w.saveDialog.initialDir), QString("/some/dir=x/"));
        // The folder boxes are filled after the settings, from the client folder read.
        QCOMPARE(entries(w.accountBox), kAccounts);
        QVERIFY(w.accountBox->isVisible());

        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(readFile(kit.settingsFile()), fullSettings());
    }

    void firstRunKeepsTheLayout()
    {
        MainWindowKit kit;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(fixtureClient()));
        kit.window->show();
        QVERIFY(QDir::setCurrent(before));
        MainWindow& w = *kit.window;
        QVERIFY(QFileInfo(kit.templatesPath()).isDir());
        QCOMPARE(placement(w), layoutGeometry());
        QCOMPARE(columnWidths(w), layoutColumnWidths());
        QVERIFY(!w.multipleAccounts);
        QVERIFY(!w.accountBox->isVisible());
        QVERIFY(!w.accountLabel->isVisible());
        // Without a client folder the boxes list "desktop" below the working folder.
        QCOMPARE(entries(w.accountBox), kAccounts);
        QCOMPARE(w.shardBox->currentText(), QString("ShardA"));

        w.close();
        const QRect t = layoutTemplatesBounds();
        const QRect g = layoutGeometry();
        QByteArray expected = QString("XPos=%1\r\nYPos=%2\r\nWidth=%3\r\nHeight=%4\r\n")
                                  .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).toLatin1();
        for (int i = 0; i < 10; ++i)
            expected += "Col" + QByteArray::number(i + 1) + "=" + QByteArray::number(layoutColumnWidths()[i]) + "\r\n";
        expected += QString("templwidth=%1\r\ntemplheight=%2\r\ntemplleft=%3\r\ntempltop=%4\r\n")
                        .arg(t.width()).arg(t.height()).arg(t.left()).arg(t.top()).toLatin1();
        expected += "templvis=FALSE\r\nMAcc=false\r\n";
        QCOMPARE(readFile(kit.settingsFile()), expected);
    }

    void namesInAnyCaseSwitchesExact()
    {
        MainWindowKit kit;
        // Every name and value in lower case ("templvis=true" hides the templates window), then
        // the client folder back as it is and "MAcc" switched on in upper case only.
        QByteArray settings = fullSettings().toLower();
        settings.replace("uopath=" + fixtureClient().toLower().toUtf8(), "uopath=" + fixtureClient().toUtf8());
        settings.replace("macc=true", "MACC=TRUE");
        settings = "xpos=7\r\nXPos=8\r\n" + settings;
        writeFile(kit.settingsFile(), settings);
        kit.window->show();
        MainWindow& w = *kit.window;
        QCOMPARE(w.x(), 7);
        QCOMPARE(w.frameGeometry().width(), 900);
        QCOMPARE(text(w.clientFolder), fixtureClient());
        QVERIFY(!w.templatesWindow()->isVisible());
        QVERIFY(!w.multipleAccounts);
        QVERIFY(!w.accountBox->isVisible());
        QCOMPARE(entries(w.accountBox), kAccounts);

        w.close();
        const QByteArray written = readFile(kit.settingsFile());
        QVERIFY2(written.startsWith("XPos=7\r\nYPos=50\r\n"), written.constData());
        QCOMPARE(written.count("XPos="), 1);
        QVERIFY(written.endsWith("templvis=FALSE\r\nMAcc=false\r\n"));
    }

    // A missing or malformed number: one error box names each bad key, that value keeps the
    // layout's, and every other value still applies; the next close writes all of them back.
    void badValueKeepsItsDefaultOnly_data()
    {
        QTest::addColumn<QByteArrayList>("edits");
        QTest::addColumn<QStringList>("badKeys");
        QTest::newRow("blank before =") << QByteArrayList{"XPos=-40", "XPos =-40"} << QStringList{"XPos"};
        QTest::newRow("missing line") << QByteArrayList{"Height=600\r\n", ""} << QStringList{"Height"};
        QTest::newRow("malformed column") << QByteArrayList{"Col5=94", "Col5=9x4"} << QStringList{"Col5"};
        QTest::newRow("too large") << QByteArrayList{"Col10=99", "Col10=4294967296"} << QStringList{"Col10"};
        QTest::newRow("empty templates value") << QByteArrayList{"templleft=500", "templleft="} << QStringList{"templleft"};
        QTest::newRow("two bad keys, one box")
            << QByteArrayList{"YPos=50", "YPos=fifty", "templtop=60", "templtop=6 0"} << QStringList{"YPos", "templtop"};
    }

    void badValueKeepsItsDefaultOnly()
    {
        QFETCH(QByteArrayList, edits);
        QFETCH(QStringList, badKeys);
        MainWindowKit kit;
        writeFile(kit.settingsFile(), edited(fullSettings(), edits));
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        kit.window->show();
        MainWindow& w = *kit.window;
        QVERIFY(error.shown);
        QCOMPARE(error.caption, QString("Halvorn Wizard"));
        const QStringList lines = error.text.split('\n');
        QCOMPARE(lines.size(), badKeys.size());
        for (int i = 0; i < badKeys.size(); ++i) {
            QVERIFY2(lines[i].contains("is not a valid integer value") && lines[i].contains("\"" + badKeys[i] + "\""),
                     qPrintable(error.text));
        }

        // The values as the full file gives them, the bad ones as laid out.
        const auto expected = [&badKeys](const QString& key) {
            return badKeys.contains(key) ? layoutValue(key) : fullValue(key);
        };
        QCOMPARE(placement(w), QRect(expected("XPos"), expected("YPos"), expected("Width"), expected("Height")));
        QList<int> columns;
        for (int i = 1; i <= 10; ++i)
            columns << expected("Col" + QString::number(i));
        QCOMPARE(columnWidths(w), columns << DesignScale::px(100));
        QCOMPARE(placement(*w.templatesWindow()),
                 QRect(expected("templleft"), expected("templtop"), expected("templwidth"), expected("templheight")));
        QVERIFY(w.templatesWindow()->isVisible());
        QCOMPARE(text(w.lastDir), QString("/some/dir=x/"));
        QCOMPARE(text(w.clientFolder), fixtureClient());
        QVERIFY(w.multipleAccounts);
        QCOMPARE(text(w.openDialog.initialDir), QString("/some/dir=x/"));
        // The folder boxes are filled from the client folder read.
        QCOMPARE(entries(w.accountBox), kAccounts);
        QVERIFY(w.accountBox->isVisible());

        // Nothing the user wrote is lost at the close: the file comes back whole, the bad keys with
        // the layout's values.
        w.close();
        QVERIFY(!w.isVisible());
        QString written = QString::fromLatin1(fullSettings());
        for (const QString& key : badKeys)
            written.replace(QRegularExpression("(?m)^" + key + "=[^\r]*"), key + "=" + QString::number(layoutValue(key)));
        QCOMPARE(readFile(kit.settingsFile()), written.toLatin1());
    }

    // Sizes beyond the screens are held to the available virtual desktop (the test's one screen of
    // 1024 x 768), a window wholly off every screen, or with its title bar off them, comes to the
    // primary screen's corner, and the close writes the values applied; a window whose title bar
    // has a column of pixels on a screen stays where it is.
    void sizesAndPlacesHeldToTheScreens_data()
    {
        QTest::addColumn<QByteArrayList>("edits");
        QTest::addColumn<QByteArrayList>("written");
        QTest::newRow("main window larger than the screens")
            << QByteArrayList{"Width=900", "Width=100000", "Height=600", "Height=100000"}
            << QByteArrayList{"Width=900", "Width=1024", "Height=600", "Height=768"};
        QTest::newRow("templates window of the largest size")
            << QByteArrayList{"templwidth=300", "templwidth=2147483647", "templheight=400", "templheight=2147483647"}
            << QByteArrayList{"templwidth=300", "templwidth=1024", "templheight=400", "templheight=768"};
        QTest::newRow("column wider than the screens")
            << QByteArrayList{"Col2=91", "Col2=2147483647"} << QByteArrayList{"Col2=91", "Col2=1024"};
        QTest::newRow("main window off to the right")
            << QByteArrayList{"XPos=-40", "XPos=1024"} << QByteArrayList{"XPos=-40", "XPos=0", "YPos=50", "YPos=0"};
        QTest::newRow("main window wholly left of the screen")
            << QByteArrayList{"XPos=-40", "XPos=-900"} << QByteArrayList{"XPos=-40", "XPos=0", "YPos=50", "YPos=0"};
        QTest::newRow("main window with one column of pixels on the screen")
            << QByteArrayList{"XPos=-40", "XPos=-899"} << QByteArrayList{"XPos=-40", "XPos=-899"};
        QTest::newRow("main window at the screen's top edge")
            << QByteArrayList{"YPos=50", "YPos=0"} << QByteArrayList{"YPos=50", "YPos=0"};
        QTest::newRow("main window with its title bar above the screen")
            << QByteArrayList{"YPos=50", "YPos=-1"} << QByteArrayList{"XPos=-40", "XPos=0", "YPos=50", "YPos=0"};
        QTest::newRow("main window with its title bar at the screen's bottom edge")
            << QByteArrayList{"YPos=50", "YPos=760"} << QByteArrayList{"XPos=-40", "XPos=0", "YPos=50", "YPos=0"};
        QTest::newRow("templates window with its title bar above the screen")
            << QByteArrayList{"templtop=60", "templtop=-10"} << QByteArrayList{"templleft=500", "templleft=0", "templtop=60", "templtop=0"};
        QTest::newRow("templates window at the far corners")
            << QByteArrayList{"templleft=500", "templleft=-2147483648", "templtop=60", "templtop=2147483647"}
            << QByteArrayList{"templleft=500", "templleft=0", "templtop=60", "templtop=0"};
    }

    void sizesAndPlacesHeldToTheScreens()
    {
        QFETCH(QByteArrayList, edits);
        QFETCH(QByteArrayList, written);
        MainWindowKit kit;
        writeFile(kit.settingsFile(), edited(fullSettings(), edits));
        kit.window->show();
        MainWindow& w = *kit.window;
        QVERIFY(w.templatesWindow()->isVisible());
        const QByteArray expected = edited(fullSettings(), written);
        const auto value = [&expected](const QByteArray& key) {
            const QRegularExpression line("(?m)^" + QString::fromLatin1(key) + "=(-?\\d+)\r$");
            return line.match(QString::fromLatin1(expected)).captured(1).toInt();
        };
        QCOMPARE(placement(w), QRect(value("XPos"), value("YPos"), value("Width"), value("Height")));
        QCOMPARE(placement(*w.templatesWindow()),
                 QRect(value("templleft"), value("templtop"), value("templwidth"), value("templheight")));
        QCOMPARE(w.macroList->header()->sectionSize(1), value("Col2"));
        w.close();
        QCOMPARE(readFile(kit.settingsFile()), expected);
    }

    // A malformed number of megabytes: the error box quotes its start and says that it was cut.
    void longBadValueIsQuotedCut()
    {
        MainWindowKit kit;
        const QByteArray bad = QByteArray("1x").repeated(1024 * 1024);
        QByteArray settings = fullSettings();
        settings.replace("XPos=-40", "XPos=" + bad);
        writeFile(kit.settingsFile(), settings);
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        kit.window->show();
        QVERIFY(error.shown);
        QCOMPARE(error.text, "\"" + QString::fromLatin1(bad.left(100)) + QChar(0x2026)
                     + "\" (only its first 100 characters are shown) is not a valid integer value (setting \"XPos\" in \""
                     + kit.settingsFile() + "\")");
        QCOMPARE(kit.window->x(), layoutValue("XPos"));
    }

    void templatesFolderThatCannotBeCreated()
    {
        MainWindowKit kit;
        writeFile(kit.templatesPath(), "a file in the folder's place");
        writeFile(kit.settingsFile(), fullSettings());
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        kit.window->show();
        MainWindow& w = *kit.window;
        QVERIFY(error.shown);
        QCOMPARE(error.text, "Verzeichnis \"" + kit.templatesPath() + "\" kann nicht erstellt werden");
        QVERIFY(w.isVisible());
        QCOMPARE(placement(w), layoutGeometry());
        QVERIFY(!w.multipleAccounts);
        QCOMPARE(w.accountBox->count(), 0);
        QVERIFY(w.accountBox->isVisible());
    }

    // The client folder and the last folder are the file system's bytes from the settings file,
    // through the folder boxes and a character's load, to the file dialogs and back at the close.
    void foldersKeepTheirBytesThroughTheSettings_data() { addByteNameRows(); }

    void foldersKeepTheirBytesThroughTheSettings()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        MainWindowKit kit;
        // The client folder and the character folder both carry the name.
        const QByteArray client = QFile::encodeName(kit.workDir.path()) + "/UO " + name + "/";
        const QByteArray character = client + "desktop/acct/shard/" + name + "/";
        std::filesystem::create_directories(character.toStdString());
        std::filesystem::copy_file(QFile::encodeName(fixtureClient()).toStdString() + "Desktop/acct1/ShardA/Bob/macros.txt",
                                   character.toStdString() + "macros.txt");
        const QByteArray lastDir = client + "last/";
        QByteArray settings = fullSettings();
        settings.replace("Path=/some/dir=x/", "Path=" + lastDir);
        settings.replace("UOPath=" + fixtureClient().toUtf8(), "UOPath=" + client);
        writeFile(kit.settingsFile(), settings);

        kit.window->show();
        MainWindow& w = *kit.window;
        QCOMPARE(QByteArray::fromStdString(w.clientFolder), client);
        QCOMPARE(QByteArray::fromStdString(w.openDialog.initialDir), lastDir);
        QCOMPARE(QByteArray::fromStdString(w.saveDialog.initialDir), lastDir);
        QCOMPARE(entries(w.accountBox), (QStringList{"--None--", "acct"}));
        QCOMPARE(entries(w.characterBox), (QStringList{"--None--", shown}));

        MainWindowKit::choose(w.characterBox, 1);
        QVERIFY(w.macros.macroCount > 0);
        QCOMPARE(QByteArray::fromStdString(w.lastDir), character);
        kit.fileAnswers << QString();
        w.openAction->trigger();
        QCOMPARE(kit.dialogs.size(), 1);
        QCOMPARE(QByteArray::fromStdString(w.openDialog.initialDir), character);

        w.close();
        QCOMPARE(readFile(kit.settingsFile()),
                 QByteArray(settings).replace("Path=" + lastDir, "Path=" + character));
    }

    // A character folder whose name holds a line break (a legal Linux name): its macro file loads
    // and saves, and the close writes every other setting, keeps the "Path" line that the file
    // held (none if none) and says which in one message, so that the name writes no line of its own.
    void aFolderWithALineBreakKeepsTheStoredPath_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("storedPath"); // the file's "Path" line; none when empty
        QTest::addColumn<QString>("outcome");       // the message's end
        const QString kept = "\"Path\" keeps the value it had there.";
        const QString leftOut = "the file held no \"Path\" value, so its line is left out.";
        QTest::newRow("LF, a Path stored") << QByteArray("Bob\nUOPath=injected") << QByteArray("Path=/some/dir=x/\r\n")
                                           << kept;
        QTest::newRow("CR, a Path stored") << QByteArray("Bob\rUOPath=injected") << QByteArray("Path=/some/dir=x/\r\n")
                                           << kept;
        QTest::newRow("LF, no Path stored") << QByteArray("Bob\nUOPath=injected") << QByteArray() << leftOut;
        QTest::newRow("LF, an empty Path stored") << QByteArray("Bob\nUOPath=injected") << QByteArray("Path=\r\n")
                                                  << leftOut;
    }

    void aFolderWithALineBreakKeepsTheStoredPath()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, storedPath);
        QFETCH(QString, outcome);
        MainWindowKit kit;
        const QByteArray client = QFile::encodeName(kit.workDir.path()) + "/UO/";
        const QByteArray character = client + "desktop/acct/shard/" + name + "/";
        std::filesystem::create_directories(character.toStdString());
        std::filesystem::copy_file(QFile::encodeName(fixtureClient()).toStdString() + "Desktop/acct1/ShardA/Bob/macros.txt",
                                   character.toStdString() + "macros.txt");
        QByteArray settings = fullSettings();
        settings.replace("UOPath=" + fixtureClient().toUtf8(), "UOPath=" + client);
        settings.replace("Path=/some/dir=x/\r\n", storedPath);
        writeFile(kit.settingsFile(), settings);

        kit.window->show();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        QVERIFY(w.macros.macroCount > 0);
        QCOMPARE(QByteArray::fromStdString(w.lastDir), character);
        const QString macroFile = QFile::decodeName(character + "macros.txt");
        QVERIFY(QFile::remove(macroFile));
        kit.fileAnswers << macroFile;
        w.saveAction->trigger();
        QVERIFY(QFileInfo(macroFile).size() > 0);
        QCOMPARE(QByteArray::fromStdString(w.lastDir), character);

        MessageBoxSeen kept;
        answerNextMessageBox(&kept);
        w.quitAction->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(kept.shown);
        QCOMPARE(kept.text, "The folder \"" + QFile::decodeName(character)
                                + "\" holds a line break in its name, which the settings file cannot hold: " + outcome);
        QCOMPARE(readFile(kit.settingsFile()), QByteArray(settings).replace("Path=\r\n", ""));
    }

    // A settings file whose values the start did not take in is left as it is at the close, with
    // one message, whatever changed in the session: none of its values is lost.
    void aFileNotReadAtStartIsKeptAtTheClose_data()
    {
        QTest::addColumn<bool>("templatesFolderFails");
        QTest::addColumn<QString>("startError");
        QTest::newRow("templates folder cannot be made") << true << "Verzeichnis \"<templates>\" kann nicht erstellt werden";
        // Mode 0200 (write only), read with the file permissions of an ordinary user also by root.
        QTest::newRow("file cannot be read") << false << "Cannot open file \"<settings>\": Permission denied";
    }

    void aFileNotReadAtStartIsKeptAtTheClose()
    {
        QFETCH(bool, templatesFolderFails);
        QFETCH(QString, startError);
        MainWindowKit kit;
        const QByteArray settingsPath = QFile::encodeName(kit.settingsFile());
        const QByteArray settings = fullSettings().replace("Path=/some/dir=x/", "Path=/last/Char\xE9/");
        writeFile(kit.settingsFile(), settings);
        if (templatesFolderFails)
            writeFile(kit.templatesPath(), "a file in the folder's place");
        else
            QVERIFY(::chmod(settingsPath.constData(), 0200) == 0);
        MainWindow& w = *kit.window;
        {
            const OrdinaryFileAccess asAUser;
            MessageBoxSeen error;
            answerNextMessageBox(&error);
            w.show();
            QVERIFY(error.shown);
            QCOMPARE(error.text, startError.replace("<templates>", kit.templatesPath())
                                     .replace("<settings>", kit.settingsFile()));
            // What the session changes would otherwise replace the file's values.
            w.clientFolder = "/elsewhere/";
            w.multipleAccounts = false;
            MessageBoxSeen kept;
            answerNextMessageBox(&kept);
            w.quitAction->trigger();
            QVERIFY(!w.isVisible());
            QVERIFY(kept.shown);
            QCOMPARE(kept.text, "The settings file \"" + kit.settingsFile()
                                    + "\" was not read at start, so it is left as it was: the settings of this "
                                      "session are not saved.");
        }
        if (!templatesFolderFails) {
            struct stat info {};
            QVERIFY(::stat(settingsPath.constData(), &info) == 0);
            QCOMPARE(info.st_mode & 07777, 0200u);
            QVERIFY(::chmod(settingsPath.constData(), 0600) == 0);
        }
        QCOMPARE(readFile(kit.settingsFile()), settings);
    }

    // Without a settings file there is nothing to lose: the close writes one, also after a start
    // that ended early.
    void aFirstStartWritesTheFileAlsoWhenTheTemplatesFolderFails()
    {
        MainWindowKit kit;
        writeFile(kit.templatesPath(), "a file in the folder's place");
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        kit.window->show();
        QVERIFY(error.shown);
        kit.window->lastDir = "/last/Char\xE9/";
        kit.window->close();
        QVERIFY(!kit.window->isVisible());
        const QByteArray written = readFile(kit.settingsFile());
        QVERIFY2(written.startsWith("XPos="), written.constData());
        QVERIFY(written.contains("\r\nPath=/last/Char\xE9/\r\n"));
        QVERIFY(written.endsWith("templvis=FALSE\r\nMAcc=false\r\n"));
    }
};

// A screen larger than the offscreen platform's own, so that the sizes of fullSettings() fit it.
HLVN_TEST_MAIN_WITH_SCREENS(TestMainSettings, "1024x768.json")
#include "tst_mainsettings.moc"
