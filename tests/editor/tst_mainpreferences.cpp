// File, Preferences in the main window: the dialog filled from the window's values, OK taking the
// client folder and the account switch and refilling the folder boxes, Cancel changing nothing,
// and a start with a bad settings file mended through the preferences.

#include "MainWindowTestKit.h"

#include "core/SettingsFile.h"
#include "editor/PreferencesDialog.h"
#include "support/ModalAnswerer.h"
#include "support/WinePrefixFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// "--None--" is the first entry of every account and character box.
const QString kNone = "--None--";
const QStringList kAccounts{kNone, "acct1", "acct2"};
// These are the characters the fixture client lists for the account chosen by showWithClient;
// index 1 is "alice".
const QStringList kCharactersOfShardA{kNone, "alice", "Bob", "Eve"};

// What the preferences dialog showed when File, Preferences opened it.
struct Shown {
    // This stays false when the modal window that opened was not the preferences dialog, so
    // callers can check it.
    bool shown = false;
    QString path;
    bool multipleAccounts = false;
};

// Chooses File, Preferences; the dialog notes what it shows, runs `act`, and is ended with its
// button `finish` ("okButton" or "cancelButton").
Shown choosePreferences(MainWindow& w, const std::function<void(PreferencesDialog&)>& act, const char* finish)
{
    Shown shown;
    PreferencesDialog& dialog = *w.preferencesDialog();
    answerNextModal([&](QWidget* widget) {
        // On any other window the callback only warns and clicks nothing.
        if (widget != &dialog) {
            qWarning("the next modal window is not the preferences dialog");
            return;
        }
        shown.shown = true;
        // Path and switch are read before act runs, so they record what the dialog was filled
        // with.
        shown.path = dialog.pathEdit->text();
        shown.multipleAccounts = dialog.multipleAccountsCheck->isChecked();
        if (act)
            act(dialog);
        // The ending button is found by its object name.
        QTest::mouseClick(dialog.findChild<HotTrackButton*>(finish), Qt::LeftButton);
    });
    w.preferencesAction->trigger();
    return shown;
}

} // namespace

class TestMainPreferences : public QObject {
    Q_OBJECT

private slots:
    void theDialogComesAfterTheAboutBoxAndBeforeTheTemplatesWindow()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        // indexOf gives the creation order of the window's children and -1 for one that is
        // missing, hence the check about >= 0.
        const QObjectList children = w.children();
        const qsizetype about = children.indexOf(w.aboutBox());
        const qsizetype preferences = children.indexOf(w.preferencesDialog());
        const qsizetype templates = children.indexOf(w.templatesWindow());
        QVERIFY(children.indexOf(w.savePrompt()) < about);
        QVERIFY(about >= 0 && about < preferences && preferences < templates);
        QVERIFY(templates < children.indexOf(w.hotkeyDialog()));
    }

    void okWithNothingChangedRefillsTheBoxes()
    {
        MainWindowKit kit;
        // The client is loaded with the account switch on, and choosing character 1 loads its two
        // macros.
        kit.showWithClient(true);
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        QCOMPARE(w.macros.macroCount, 2);
        QCOMPARE(w.characterBox->currentText(), QString("alice"));

        // An empty act is skipped by the if in choosePreferences.
        const Shown shown = choosePreferences(w, {}, "okButton");
        QVERIFY(shown.shown);
        QCOMPARE(shown.path, fixtureClient());
        QVERIFY(shown.multipleAccounts);
        QCOMPARE(text(w.clientFolder), fixtureClient());
        QCOMPARE(entries(w.accountBox), kAccounts);
        QCOMPARE(entries(w.characterBox), kCharactersOfShardA);
        // Refilling the boxes resets the character to "--None--" and lastCharacterIndex to 0.
        QCOMPARE(w.characterBox->currentText(), kNone);
        QCOMPARE(w.lastCharacterIndex, 0);
        // The loaded macros stay in the table.
        QCOMPARE(w.macros.macroCount, 2);
        QCOMPARE(w.macroList->topLevelItemCount(), 2);
    }

    void okTakesTheFolderAsTypedAndTheSwitch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("multipleAccounts");
        QTest::addColumn<QStringList>("accounts");
        QTest::newRow("with the trailing /, account box shown") << fixtureClient() << true << kAccounts;
        QTest::newRow("with the trailing /, account box hidden") << fixtureClient() << false << kAccounts;
        // Without the trailing "/" the folder is stored as typed, and no accounts are found, so
        // only "--None--" is listed.
        QTest::newRow("without the trailing /: taken as typed") << fixtureClient().chopped(1) << true << QStringList{kNone};
    }

    void okTakesTheFolderAsTypedAndTheSwitch()
    {
        QFETCH(QString, typed);
        QFETCH(bool, multipleAccounts);
        QFETCH(QStringList, accounts);
        MainWindowKit kit;
        // With no client loaded, the dialog opens with an empty path and the switch unticked.
        kit.window->show();
        MainWindow& w = *kit.window;
        QCOMPARE(entries(w.accountBox), QStringList{kNone});

        const Shown shown = choosePreferences(w, [&](PreferencesDialog& dialog) {
            dialog.pathEdit->setText(typed);
            dialog.multipleAccountsCheck->setChecked(multipleAccounts);
        }, "okButton");
        QCOMPARE(shown.path, QString());
        QVERIFY(!shown.multipleAccounts);
        QCOMPARE(text(w.clientFolder), typed);
        QCOMPARE(w.multipleAccounts, multipleAccounts);
        QCOMPARE(entries(w.accountBox), accounts);
        // Both the account box and its label follow the switch.
        QCOMPARE(w.accountBox->isVisible(), multipleAccounts);
        QCOMPARE(w.accountLabel->isVisible(), multipleAccounts);
    }

    void cancelAfterTypingAndDetectChangesNothing()
    {
        // Detect fills the path edit from the Wine prefix set up here, so the prefix and the
        // environment must last through the dialog.
        const WinePrefixFixture prefix("win32.reg");
        const WineEnvironment environment(QByteArray::fromStdString(prefix.path()), qgetenv("HOME"));
        MainWindowKit kit;
        kit.showWithClient(true);
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);

        QString detected;
        choosePreferences(w, [&](PreferencesDialog& dialog) {
            dialog.pathEdit->setText("/typed/");
            dialog.multipleAccountsCheck->setChecked(false);
            QTest::mouseClick(dialog.detectButton, Qt::LeftButton);
            // The detected path is read before Cancel closes the dialog.
            detected = dialog.pathEdit->text();
        }, "cancelButton");
        QVERIFY2(detected.endsWith("/drive_c/program files/ultima online/"), qPrintable(detected));
        QCOMPARE(text(w.clientFolder), fixtureClient());
        QVERIFY(w.multipleAccounts);
        // The boxes were not refilled: the loaded character is still chosen.
        QCOMPARE(w.characterBox->currentText(), QString("alice"));
        // The index 1 set by choose is kept, which shows no refill ran.
        QCOMPARE(w.lastCharacterIndex, 1);
        QVERIFY(w.accountBox->isVisible());

        // The next opening shows the window's values again, not what was typed.
        const Shown again = choosePreferences(w, {}, "cancelButton");
        QCOMPARE(again.path, fixtureClient());
        QVERIFY(again.multipleAccounts);
    }

    void aBadSettingsFileIsMendedThroughThePreferences()
    {
        MainWindowKit kit;
        // Col5 holds a value that is not a number, and the file has no UOPath and no MAcc.
        writeFile(kit.settingsFile(),
                  "XPos=10\r\nYPos=20\r\nWidth=700\r\nHeight=500\r\nCol1=80\r\nCol2=200\r\nCol3=200\r\nCol4=200\r\n"
                  "Col5=9x4\r\nCol6=100\r\nCol7=100\r\nCol8=100\r\nCol9=100\r\nCol10=100\r\n"
                  "templwidth=237\r\ntemplheight=543\r\ntemplleft=817\r\ntempltop=171\r\ntemplvis=FALSE\r\n");
        MessageBoxSeen error;
        // The answer is set up before show because the error appears while the window is shown.
        answerNextMessageBox(&error);
        kit.window->show();
        MainWindow& w = *kit.window;
        QVERIFY(error.shown);

        choosePreferences(w, [](PreferencesDialog& dialog) {
            dialog.pathEdit->setText(fixtureClient());
            dialog.multipleAccountsCheck->setChecked(true);
        }, "okButton");
        QCOMPARE(entries(w.accountBox), kAccounts);
        QVERIFY(w.accountBox->isVisible());

        // Closing the window writes the settings file read below.
        w.close();
        const QByteArray written = readFile(kit.settingsFile());
        const SettingsFile settings = SettingsFile::fromText(written.toStdString());
        QCOMPARE(settings.value("UOPath"), fixtureClient().toStdString());
        QCOMPARE(settings.value("MAcc"), std::string("true"));
        for (const char* key : {"XPos", "YPos", "Width", "Height", "Col1", "Col2", "Col3", "Col4", "Col5", "Col6",
                                "Col7", "Col8", "Col9", "Col10", "templwidth", "templheight", "templleft", "templtop"}) {
            // Each key is written once, so the bad value was replaced rather than added to.
            QCOMPARE(written.count(QByteArray(key) + "="), 1);
            // A ConversionError from intValue fails the test with its message; templvis is left
            // out of the list because its value is not a number.
            try {
                (void)settings.intValue(key);
            } catch (const ConversionError& failure) {
                QFAIL(failure.what());
            }
        }
    }
};

QTEST_MAIN(TestMainPreferences)
#include "tst_mainpreferences.moc"
