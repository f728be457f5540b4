// The main window's first showing: the "Templates" folder, the settings file read and applied,
// and the settings file written at the close.

#include "MainWindowTestKit.h"

#include "platform/DesignScale.h"
#include "support/ModalAnswerer.h"

#include <QHeaderView>
#include <QLabel>

namespace {

const QStringList kAccounts{"--None--", "acct1", "acct2"};

// A settings file as the program writes it, every key in its place.
QByteArray FullSettings()
{
    return "XPos=-40\r\nYPos=50\r\nWidth=900\r\nHeight=600\r\n"
           "Col1=90\r\nCol2=91\r\nCol3=92\r\nCol4=93\r\nCol5=94\r\nCol6=95\r\nCol7=96\r\nCol8=97\r\nCol9=98\r\nCol10=99\r\n"
           "Path=/some/dir=x/\r\nUOPath="
        + FixtureClient().toUtf8()
        + "\r\ntemplwidth=300\r\ntemplheight=400\r\ntemplleft=500\r\ntempltop=60\r\ntemplvis=TRUE\r\nMAcc=true\r\n";
}

QRect LayoutGeometry()
{
    return DesignScale::Rect(128, 178, 691, 537);
}

QRect LayoutTemplatesBounds()
{
    return DesignScale::Rect(817, 171, 237, 543);
}

// The window's place (its frame's corner) and its size inside the frame, as the settings keep them.
QRect Placement(const THalvornWizardMain& w)
{
    return {w.pos(), w.size()};
}

QList<int> ColumnWidths(const THalvornWizardMain& w)
{
    QList<int> widths;
    for (int i = 0; i < 11; ++i)
        widths << w.ListView1->header()->sectionSize(i);
    return widths;
}

QList<int> LayoutColumnWidths()
{
    QList<int> widths;
    for (const int width : {85, 211, 211, 211, 100, 100, 100, 100, 100, 100, 100})
        widths << DesignScale::Px(width);
    return widths;
}

} // namespace

class TestMainSettings : public QObject {
    Q_OBJECT

private slots:
    void roundTrip()
    {
        MainWindowKit kit;
        WriteFile(kit.ProgramFile("HLVN.ini"), FullSettings());
        kit.window->show();
        THalvornWizardMain& w = *kit.window;

        QCOMPARE(Placement(w), QRect(-40, 50, 900, 600));
        QCOMPARE(ColumnWidths(w), (QList<int>{90, 91, 92, 93, 94, 95, 96, 97, 98, 99, DesignScale::Px(100)}));
        QCOMPARE(w.FLastDir, QString("/some/dir=x/"));
        QCOMPARE(w.FUOPath, FixtureClient());
        QVERIFY(w.FMultiAccounts);
        QCOMPARE(w.FTemplatesBounds, QRect(500, 60, 300, 400));
        QVERIFY(w.FTemplatesVisible);
        QCOMPARE(w.OpenDialog1.InitialDir, QString("/some/dir=x/"));
        QCOMPARE(w.SaveDialog1.InitialDir, QString("/some/dir=x/"));
        // The folder boxes are filled after the settings, from the client folder read.
        QCOMPARE(Entries(w.ComboBox1), kAccounts);
        QVERIFY(w.ComboBox1->isVisible());

        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(ReadFile(kit.ProgramFile("HLVN.ini")), FullSettings());
    }

    void firstRunKeepsTheLayout()
    {
        MainWindowKit kit;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(FixtureClient()));
        kit.window->show();
        QVERIFY(QDir::setCurrent(before));
        THalvornWizardMain& w = *kit.window;
        QVERIFY(QFileInfo(kit.ProgramFile("Templates")).isDir());
        QCOMPARE(Placement(w), LayoutGeometry());
        QCOMPARE(ColumnWidths(w), LayoutColumnWidths());
        QVERIFY(!w.FMultiAccounts);
        QVERIFY(!w.ComboBox1->isVisible());
        QVERIFY(!w.Label1->isVisible());
        // Without a client folder the boxes list "desktop" below the working folder.
        QCOMPARE(Entries(w.ComboBox1), kAccounts);
        QCOMPARE(w.ComboBox2->currentText(), QString("ShardA"));

        w.close();
        const QRect t = LayoutTemplatesBounds();
        const QRect g = LayoutGeometry();
        QByteArray expected = QString("XPos=%1\r\nYPos=%2\r\nWidth=%3\r\nHeight=%4\r\n")
                                  .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).toLatin1();
        for (int i = 0; i < 10; ++i)
            expected += "Col" + QByteArray::number(i + 1) + "=" + QByteArray::number(LayoutColumnWidths()[i]) + "\r\n";
        expected += QString("templwidth=%1\r\ntemplheight=%2\r\ntemplleft=%3\r\ntempltop=%4\r\n")
                        .arg(t.width()).arg(t.height()).arg(t.left()).arg(t.top()).toLatin1();
        expected += "templvis=FALSE\r\nMAcc=false\r\n";
        QCOMPARE(ReadFile(kit.ProgramFile("HLVN.ini")), expected);
    }

    void namesInAnyCaseSwitchesExact()
    {
        MainWindowKit kit;
        // Every name and value in lower case ("templvis=true" hides the templates window), then
        // the client folder back as it is and "MAcc" switched on in upper case only.
        QByteArray settings = FullSettings().toLower();
        settings.replace("uopath=" + FixtureClient().toLower().toUtf8(), "uopath=" + FixtureClient().toUtf8());
        settings.replace("macc=true", "MACC=TRUE");
        settings = "xpos=7\r\nXPos=8\r\n" + settings;
        WriteFile(kit.ProgramFile("HLVN.ini"), settings);
        kit.window->show();
        THalvornWizardMain& w = *kit.window;
        QCOMPARE(w.x(), 7);
        QCOMPARE(w.width(), 900);
        QCOMPARE(w.FUOPath, FixtureClient());
        QVERIFY(!w.FTemplatesVisible);
        QVERIFY(!w.FMultiAccounts);
        QVERIFY(!w.ComboBox1->isVisible());
        QCOMPARE(Entries(w.ComboBox1), kAccounts);

        w.close();
        const QByteArray written = ReadFile(kit.ProgramFile("HLVN.ini"));
        QVERIFY2(written.startsWith("XPos=7\r\nYPos=50\r\n"), written.constData());
        QCOMPARE(written.count("XPos="), 1);
        QVERIFY(written.endsWith("templvis=FALSE\r\nMAcc=false\r\n"));
    }

    void badValueStopsTheStart_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("templatesApplied");
        QTest::newRow("blank before =") << QByteArray("XPos=-40") << QByteArray("XPos =-40") << "XPos" << false;
        QTest::newRow("missing line") << QByteArray("Height=600\r\n") << QByteArray() << "Height" << false;
        QTest::newRow("malformed column") << QByteArray("Col5=94") << QByteArray("Col5=9x4") << "Col5" << true;
        QTest::newRow("too large") << QByteArray("Col10=99") << QByteArray("Col10=4294967296") << "Col10" << true;
    }

    void badValueStopsTheStart()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, key);
        QFETCH(bool, templatesApplied);
        MainWindowKit kit;
        WriteFile(kit.ProgramFile("HLVN.ini"), FullSettings().replace(from, to));
        MessageBoxSeen error;
        AnswerNextMessageBox(&error);
        kit.window->show();
        THalvornWizardMain& w = *kit.window;
        QVERIFY(error.shown);
        QVERIFY2(error.text.contains("is not a valid integer value") && error.text.contains("\"" + key + "\""),
                 qPrintable(error.text));
        QVERIFY(w.isVisible());
        // What came before the bad value is applied, nothing after it.
        QCOMPARE(w.FTemplatesBounds, templatesApplied ? QRect(500, 60, 300, 400) : LayoutTemplatesBounds());
        QCOMPARE(w.FTemplatesVisible, templatesApplied);
        QCOMPARE(Placement(w), LayoutGeometry());
        QCOMPARE(ColumnWidths(w), LayoutColumnWidths());
        QVERIFY(!w.FMultiAccounts);
        QVERIFY(w.FUOPath.isEmpty() && w.FLastDir.isEmpty());
        QVERIFY(w.OpenDialog1.InitialDir.isEmpty());
        // The folder boxes are not filled, and the account box stays as laid out.
        QCOMPARE(w.ComboBox1->count(), 0);
        QCOMPARE(w.ComboBox2->count(), 0);
        QCOMPARE(w.ComboBox3->count(), 0);
        QVERIFY(w.ComboBox1->isVisible());
    }

    void templatesFolderThatCannotBeCreated()
    {
        MainWindowKit kit;
        WriteFile(kit.ProgramFile("Templates"), "a file in the folder's place");
        WriteFile(kit.ProgramFile("HLVN.ini"), FullSettings());
        MessageBoxSeen error;
        AnswerNextMessageBox(&error);
        kit.window->show();
        THalvornWizardMain& w = *kit.window;
        QVERIFY(error.shown);
        QCOMPARE(error.text, "Verzeichnis \"" + kit.ProgramFile("Templates") + "\" kann nicht erstellt werden");
        QVERIFY(w.isVisible());
        QCOMPARE(Placement(w), LayoutGeometry());
        QVERIFY(!w.FMultiAccounts);
        QCOMPARE(w.ComboBox1->count(), 0);
        QVERIFY(w.ComboBox1->isVisible());
    }
};

QTEST_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
