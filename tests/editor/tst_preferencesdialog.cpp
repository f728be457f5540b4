// The preferences dialog on its own: its layout, filling at every showing, OK and Cancel, the
// folder chooser behind "...", and Detect on Wine prefixes made of the registry fixtures.

#include "components/FolderChooser.h"
#include "components/FolderChooserDialog.h"
#include "components/HotTrackButton.h"
#include "core/ClientDetection.h"
#include "editor/PreferencesDialog.h"
#include "platform/ModalResult.h"
#include "support/ByteNames.h"
#include "support/ModalAnswerer.h"
#include "support/WinePrefixFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// What the dialog showed when it opened.
struct Shown {
    QString path;
    bool multipleAccounts = false;
};

// Runs the dialog modally: notes what it shows, runs `act` on it, then clicks `finish` if the
// dialog is still open. Returns the dialog's result.
int Run(PreferencesDialog& dialog, Shown* shown, const std::function<void()>& act, HotTrackButton* finish)
{
    // The callback is armed before exec() because exec() does not return until the dialog is
    // closed. It captures the dialog by reference so that it reads the edit and check box as they
    // are once the modal loop is running.
    answerNextModal([&dialog, shown, act, finish](QWidget*) {
        // The fields are read before `act` runs, so they hold what the dialog filled in itself
        // rather than what a test typed.
        shown->path = dialog.pathEdit->text();
        shown->multipleAccounts = dialog.multipleAccountsCheck->isChecked();
        if (act)
            act();
        // `act` may already have ended the dialog. The button is clicked only if the dialog is
        // still open, and otherwise the result is whatever `act` left.
        if (dialog.isVisible())
            QTest::mouseClick(finish, Qt::LeftButton);
    });
    // The value returned is compared against ModalResult::Ok or ModalResult::Cancel by the tests
    // below.
    return dialog.exec();
}

} // namespace

// Each test gets a new dialog from init(), and cleanup() destroys it. Only tests that call Run
// several times share one dialog across showings.
class TestPreferencesDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<PreferencesDialog> dialog;
    // This is recorded once so that cleanup() can undo QDir::setCurrent. The chooser test moves
    // the working folder into a temporary folder that is deleted when that test ends.
    QString workingFolder;

private slots:
    void initTestCase()
    {
        // The expected window title "Halvorn Wizard Preferences" and the message box captions
        // "Halvorn Wizard" below both contain this name.
        QApplication::setApplicationName("Halvorn Wizard");
        workingFolder = QDir::currentPath();
    }

    void init() { dialog = std::make_unique<PreferencesDialog>(); }

    void cleanup()
    {
        dialog.reset();
        // This restores the folder every test started in. The temporary folder a test switched to
        // is removed by then.
        QDir::setCurrent(workingFolder);
    }

    void layoutAsDesigned()
    {
        QCOMPARE(dialog->objectName(), QString("preferencesDialog"));
        QCOMPARE(dialog->windowTitle(), QString("Halvorn Wizard Preferences"));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        // Design sizes are given at 120 DPI and scaled to the screen's logical DPI. At 96 DPI the
        // scale is 0.8, so 410 x 123 becomes 328 x qRound(98.4) = 98.
        const double scale = dialog->logicalDpiY() / 120.0;
        const auto px = [scale](int design) { return qRound(design * scale); };
        QCOMPARE(dialog->size(), QSize(px(410), px(123)));
        QCOMPARE(dialog->pos(), QPoint(px(295), px(333)));
        QCOMPARE(dialog->font().families().first(), QString("MS Sans Serif"));
        // The 13-pixel design font follows the same scale. At 96 DPI it is qRound(10.4) = 10.
        QCOMPARE(dialog->font().pixelSize(), px(13));
        QCOMPARE(dialog->pathLabel->text(), QString("UO - Path:"));
        QCOMPARE(dialog->pathEdit->width(), px(297));
        QCOMPARE(dialog->multipleAccountsCheck->text(), QString("Multiple Accounts"));
        // Each entry holds a button, its caption and its unscaled design size. The loop scales the
        // size before comparing, so at 96 DPI the 75 x 25 buttons must measure 60 x 20.
        const QList<std::tuple<HotTrackButton*, QString, QSize>> buttons{
            {dialog->chooseFolderButton, "...", QSize(25, 25)},
            {dialog->detectButton, "Detect", QSize(57, 25)},
            {dialog->okButton, "OK", QSize(75, 25)},
            {dialog->cancelButton, "Cancel", QSize(75, 25)},
        };
        for (const auto& [button, caption, size] : buttons) {
            QCOMPARE(button->caption(), caption);
            QCOMPARE(button->size(), QSize(px(size.width()), px(size.height())));
            QVERIFY(!button->showHelp());
        }
        // The buttons lie inside the client area, right of the edit, and do not overlap.
        QVERIFY(dialog->pathEdit->geometry().right() < dialog->chooseFolderButton->x());
        QVERIFY(dialog->chooseFolderButton->geometry().right() < dialog->detectButton->x());
        QVERIFY(dialog->detectButton->geometry().right() < dialog->width());
        // OK and Cancel are checked only against each other and the bottom edge, not against the
        // edit row.
        QVERIFY(dialog->okButton->geometry().right() < dialog->cancelButton->x());
        QVERIFY(dialog->cancelButton->geometry().bottom() < dialog->height());
    }

    void fillsFromTheValuesAtEveryShowing()
    {
        dialog->clientFolder = "/games/uo/";
        dialog->multipleAccounts = true;
        Shown first;
        // The text typed and the box unchecked before Cancel must reach neither the fields nor the
        // next showing.
        const int cancelled = Run(*dialog, &first, [this] {
            dialog->pathEdit->setText("typed before Cancel");
            dialog->multipleAccountsCheck->setChecked(false);
        }, dialog->cancelButton);
        QCOMPARE(cancelled, ModalResult::Cancel);
        QCOMPARE(first.path, QString("/games/uo/"));
        QVERIFY(first.multipleAccounts);
        // clientFolder is a std::string, so it is compared through fromStdString, which reads it
        // as UTF-8.
        QCOMPARE(QString::fromStdString(dialog->clientFolder), QString("/games/uo/"));
        QVERIFY(dialog->multipleAccounts);

        // In the second showing, no `act` runs. The edit must be refilled from the unchanged
        // fields, not from the text typed into the cancelled first showing.
        Shown second;
        Run(*dialog, &second, {}, dialog->cancelButton);
        QCOMPARE(second.path, QString("/games/uo/"));
        QVERIFY(second.multipleAccounts);

        // An empty clientFolder must show an empty edit and an unchecked box, not the values from
        // the earlier showings.
        dialog->clientFolder.clear();
        dialog->multipleAccounts = false;
        Shown third;
        Run(*dialog, &third, {}, dialog->cancelButton);
        QCOMPARE(third.path, QString());
        QVERIFY(!third.multipleAccounts);
    }

    void okTakesTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("check");
        // OK stores exactly what was typed. It adds no trailing slash, does not check that the
        // folder exists, accepts an empty text and trims no blanks.
        QTest::newRow("no trailing / added") << "/games/uo" << true;
        QTest::newRow("a folder that does not exist") << "/no/such/folder/" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks and beyond ASCII kept") << " /Spiele/\u00dcltima \u263a/ " << false;
    }

    void okTakesTheTextAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, check);
        dialog->clientFolder = "/before/";
        // The fields start opposite to `check`, so the comparison below can only pass if OK wrote
        // the box's state.
        dialog->multipleAccounts = !check;
        Shown shown;
        const int result = Run(*dialog, &shown, [&] {
            dialog->pathEdit->setText(typed);
            dialog->multipleAccountsCheck->setChecked(check);
        }, dialog->okButton);
        QCOMPARE(result, ModalResult::Ok);
        // A typed text outside ASCII must come back unchanged through the UTF-8 std::string, with
        // the blanks at both ends kept.
        QCOMPARE(QString::fromStdString(dialog->clientFolder), typed);
        QCOMPARE(dialog->multipleAccounts, check);
    }

    // The edit shows a folder's readable text; OK keeps the folder's bytes while that text is left
    // as shown, and takes the typed text once it is changed.
    void okKeepsTheBytesOfAFolderLeftAsShown_data()
    {
        // This supplies the `name` column (raw folder-name bytes) and the `shown` column (the text
        // the edit is expected to show for them).
        addByteNameRows();
    }

    void okKeepsTheBytesOfAFolderLeftAsShown()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        // The stored folder is built from the raw bytes, while `shown` becomes the full text the
        // edit should display for it.
        const QByteArray folder = "/games/" + name + "/";
        shown = "/games/" + shown + "/";
        dialog->clientFolder = folder.toStdString();
        Shown seen;
        // OK is clicked without touching the edit.
        QCOMPARE(Run(*dialog, &seen, {}, dialog->okButton), ModalResult::Ok);
        QCOMPARE(seen.path, shown);
        // The stored value must still be the original bytes, even though the edit shows different,
        // readable text.
        QCOMPARE(QByteArray::fromStdString(dialog->clientFolder), folder);

        // A changed text is the typed name, as UTF-8.
        Run(*dialog, &seen, [this] { dialog->pathEdit->setText(dialog->pathEdit->text() + "x/"); }, dialog->okButton);
        // After an edit, the original bytes are gone. The stored value is the UTF-8 of the shown
        // text plus the typed "x/".
        QCOMPARE(QByteArray::fromStdString(dialog->clientFolder), (shown + "x/").toUtf8());
    }

    void okRefusesALineBreak_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("LF") << "/games/\nuo/";
        QTest::newRow("CR") << "/games/uo/\r";
        // The NUL row is refused along with CR and LF, as the message text below states.
        QTest::newRow("NUL") << QString("/games/") + QChar(0) + "uo/";
    }

    void okRefusesALineBreak()
    {
        QFETCH(QString, typed);
        dialog->clientFolder = "/before/";
        dialog->multipleAccounts = false;
        MessageBoxSeen seen;
        bool openAfterOk = false;
        QString keptText;
        Shown shown;
        const int result = Run(*dialog, &shown, [&] {
            dialog->pathEdit->setText(typed);
            dialog->multipleAccountsCheck->setChecked(true);
            // The answer is armed before the click because the message box blocks inside the OK
            // click.
            answerNextMessageBox(&seen);
            QTest::mouseClick(dialog->okButton, Qt::LeftButton);
            // A refused OK must leave the dialog open with the typed text in place.
            openAfterOk = dialog->isVisible();
            keptText = dialog->pathEdit->text();
        }, dialog->cancelButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("Halvorn Wizard"));
        QCOMPARE(seen.text, QString("The UO - Path holds a line break or a NUL character, which the settings file "
                                    "cannot keep. Please remove it."));
        QVERIFY(!seen.hasIcon);
        QVERIFY(openAfterOk);
        QCOMPARE(keptText, typed);
        QCOMPARE(result, ModalResult::Cancel);
        // Neither field changes on a refused OK, although the box was checked before it.
        QCOMPARE(QString::fromStdString(dialog->clientFolder), QString("/before/"));
        QVERIFY(!dialog->multipleAccounts);
    }

    void enterAndEscapeEndNothing()
    {
        Shown shown;
        bool openAfterKeys = false;
        const int result = Run(*dialog, &shown, [&] {
            dialog->pathEdit->setFocus();
            // Return and Enter are pressed in the edit to show that neither acts as a default
            // button.
            QTest::keyClick(dialog->pathEdit, Qt::Key_Return);
            QTest::keyClick(dialog->pathEdit, Qt::Key_Enter);
            QTest::keyClick(dialog->pathEdit, Qt::Key_Escape);
            dialog->multipleAccountsCheck->setFocus();
            QTest::keyClick(dialog->multipleAccountsCheck, Qt::Key_Return);
            // Escape is sent to the dialog itself, not only to a child that has focus.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            openAfterKeys = dialog->isVisible();
        }, dialog->cancelButton);
        QVERIFY(openAfterKeys);
        // Cancel can only come from Run's own click, since the dialog was still open after the
        // keys.
        QCOMPARE(result, ModalResult::Cancel);
    }

    void chooseFolderPutsTheChosenFolderIntoTheEdit()
    {
        QTemporaryDir tmp;
        // canonicalFilePath resolves any link in the temporary path. The test compares it with the
        // folder the chooser reports, which must match it exactly.
        const QString base = QFileInfo(tmp.path()).canonicalFilePath();
        QVERIFY(QDir(base).mkpath("Ultima Online"));
        // The chooser's first start is expected to be this working folder.
        QVERIFY(QDir::setCurrent(base));
        // This value differs from the working folder, to show that the chooser's first start
        // ignores the edit's text.
        dialog->clientFolder = "/typed/elsewhere/";

        // First: the chooser starts at the working folder, not at the edit's text.
        QString firstStart = "not seen";
        Shown shown;
        Run(*dialog, &shown, [&] {
            // The answer is armed before "..." is clicked because the chooser's modal loop runs
            // inside that click.
            answerNextModal([&](QWidget* widget) {
                auto* chooser = qobject_cast<FolderChooserDialog*>(widget);
                QVERIFY(chooser);
                firstStart = QString::fromStdString(chooser->currentFolder());
                chooser->setCurrentFolder((base + "/Ultima Online").toStdString());
                QTest::mouseClick(chooser->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            });
            QTest::mouseClick(dialog->chooseFolderButton, Qt::LeftButton);
        }, dialog->okButton);
        QCOMPARE(firstStart, base);
        // The chosen folder comes back with a trailing slash, so base + "/Ultima Online" becomes
        // base + "/Ultima Online/".
        QCOMPARE(QString::fromStdString(dialog->clientFolder), base + "/Ultima Online/");

        // Then it starts where it ended; Abbruch leaves the edit as it is.
        QString secondStart;
        // The same dialog is shown again, so the chooser's position from the previous showing must
        // carry over.
        Run(*dialog, &shown, [&] {
            dialog->pathEdit->setText("typed");
            answerNextModal([&](QWidget* widget) {
                auto* chooser = qobject_cast<FolderChooserDialog*>(widget);
                QVERIFY(chooser);
                secondStart = QString::fromStdString(chooser->currentFolder());
                QTest::mouseClick(chooser->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
            });
            QTest::mouseClick(dialog->chooseFolderButton, Qt::LeftButton);
        }, dialog->okButton);
        // The chooser reports its start without a trailing slash, unlike the text it put into the
        // edit.
        QCOMPARE(secondStart, base + "/Ultima Online");
        // Cancelling the chooser left "typed" in the edit, and the dialog's OK then stored it.
        QCOMPARE(QString::fromStdString(dialog->clientFolder), QString("typed"));
    }

    // The folder chosen last went away: "..." opens at the nearest folder above it, each time.
    void chooseFolderStartsAboveAFolderThatWentAway()
    {
        QTemporaryDir tmp;
        const QString base = QFileInfo(tmp.path()).canonicalFilePath();
        const QString gone = base + "/gone";
        QVERIFY(QDir().mkpath(gone + "/deeper"));
        // The last chosen folder is set directly on the dialog's folderChooser, two levels below
        // base. Both levels are then deleted.
        dialog->folderChooser->folder = gone.toStdString() + "/deeper/";
        QVERIFY(QDir(gone).removeRecursively());
        Shown shown;
        // The cancelled pass runs first. The confirmed pass must still start at base, so a
        // cancelled chooser does not move the start.
        for (const bool confirm : {false, true}) {
            QString start = "not seen";
            Run(*dialog, &shown, [&] {
                dialog->pathEdit->setText("kept");
                answerNextModal([&](QWidget* widget) {
                    auto* chooser = qobject_cast<FolderChooserDialog*>(widget);
                    QVERIFY(chooser);
                    start = QString::fromStdString(chooser->currentFolder());
                    QTest::mouseClick(chooser->findChild<QPushButton*>(confirm ? "okButton" : "cancelButton"),
                                      Qt::LeftButton);
                });
                QTest::mouseClick(dialog->chooseFolderButton, Qt::LeftButton);
            }, dialog->okButton);
            QCOMPARE(start, base);
            // Confirming the chooser at base stores base + "/". Cancelling it leaves the edit's
            // "kept", which OK stores.
            QCOMPARE(QString::fromStdString(dialog->clientFolder), confirm ? base + "/" : QString("kept"));
        }
    }

    void detectReadsTheClientsEntry_data()
    {
        QTest::addColumn<QString>("registry");
        QTest::addColumn<bool>("viaHome"); // no WINEPREFIX: the prefix ".wine" in the home folder
        QTest::addColumn<QString>("detected"); // "<prefix>" stands for the prefix's folder
        // The registry fixture decides which install folder Detect reports.
        QTest::newRow("64-bit prefix") << "win64.reg" << false
                                       << "<prefix>/drive_c/Program Files (x86)/Electronic Arts/Ultima Online Classic/";
        QTest::newRow("32-bit prefix in the home folder") << "win32.reg" << true
                                                          << "<prefix>/drive_c/Program Files/Ultima Online/";
        // A key without the value makes Detect put an empty text into the edit. A missing key or a
        // missing registry file puts the error text there instead.
        QTest::newRow("key without the value") << "novalue.reg" << false << "";
        QTest::newRow("no key") << "nokey.reg" << false << "Detect Error! Please Report!";
        QTest::newRow("no registry file") << "" << false << "Detect Error! Please Report!";
    }

    void detectReadsTheClientsEntry()
    {
        QFETCH(QString, registry);
        QFETCH(bool, viaHome);
        QFETCH(QString, detected);
        QTemporaryDir home;
        // The second argument names the two install folders used in the expected paths of the
        // first two rows.
        const WinePrefixFixture prefix(registry.toStdString(),
                                       {"Program Files (x86)/Electronic Arts/Ultima Online Classic",
                                        "Program Files/Ultima Online"});
        QString prefixFolder = QString::fromStdString(prefix.path());
        if (viaHome) {
            // The fixture, made elsewhere, linked in as ~/.wine.
            QVERIFY(QFile::link(prefixFolder, home.path() + "/.wine"));
            prefixFolder = home.path() + "/.wine";
        }
        // The first argument stands for WINEPREFIX, empty in the home-folder row. The second is
        // the home folder. The object lives until the end of the test, covering Run.
        const WineEnvironment environment(viaHome ? QByteArray() : QFile::encodeName(prefixFolder),
                                          QFile::encodeName(home.path()));
        // Starting from "/before/" shows that OK overwrites the value even with the empty text of
        // the no-value row.
        dialog->clientFolder = "/before/";
        Shown shown;
        const int result = Run(*dialog, &shown, [this] {
            QTest::mouseClick(dialog->detectButton, Qt::LeftButton);
        }, dialog->okButton);
        QCOMPARE(result, ModalResult::Ok);
        // OK takes what Detect put into the edit, the error text included.
        QCOMPARE(QString::fromStdString(dialog->clientFolder), detected.replace("<prefix>", prefixFolder));
    }

    void detectWithoutAnyPrefix()
    {
        // With neither a prefix nor a home folder, there is nowhere to look, and Detect falls back
        // to the error text.
        const WineEnvironment environment{QByteArray(), QByteArray()};
        Shown shown;
        Run(*dialog, &shown, [this] { QTest::mouseClick(dialog->detectButton, Qt::LeftButton); }, dialog->okButton);
        QCOMPARE(QString::fromStdString(dialog->clientFolder), QString("Detect Error! Please Report!"));
    }

    void detectShowsTheRegistryErrorAndKeepsTheEdit()
    {
        WinePrefixFixture prefix("wrongtype.reg");
        // The home folder points nowhere, so the registry read can only come from the WINEPREFIX
        // fixture.
        const WineEnvironment environment(QByteArray::fromStdString(prefix.path()), QByteArray("/nonexistent"));
        MessageBoxSeen seen;
        QString kept;
        Shown shown;
        Run(*dialog, &shown, [&] {
            dialog->pathEdit->setText("/typed/");
            // The answer is armed before Detect because Detect's message box blocks inside the
            // click.
            answerNextMessageBox(&seen);
            QTest::mouseClick(dialog->detectButton, Qt::LeftButton);
            kept = dialog->pathEdit->text();
        }, dialog->cancelButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("Halvorn Wizard"));
        QCOMPARE(seen.text, QString("Invalid data type for \"StartExePath\""));
        // After a registry error, the text typed before Detect stays in the edit.
        QCOMPARE(kept, QString("/typed/"));
    }

    void detectThenCancelChangesNothing()
    {
        WinePrefixFixture prefix("win32.reg");
        const WineEnvironment environment(QByteArray::fromStdString(prefix.path()), QByteArray("/nonexistent"));
        dialog->clientFolder = "/before/";
        dialog->multipleAccounts = true;
        QString detected;
        Shown shown;
        const int result = Run(*dialog, &shown, [&] {
            QTest::mouseClick(dialog->detectButton, Qt::LeftButton);
            detected = dialog->pathEdit->text();
        }, dialog->cancelButton);
        QCOMPARE(result, ModalResult::Cancel);
        // Only the tail of the path is compared, and it is expected in lower case. This differs
        // from the mixed-case win32 row of detectReadsTheClientsEntry, where the fixture was given
        // the folder list.
        QVERIFY(detected.endsWith("/drive_c/program files/ultima online/"));
        // Cancel throws away what Detect put into the edit, and both fields keep their earlier
        // values.
        QCOMPARE(QString::fromStdString(dialog->clientFolder), QString("/before/"));
        QVERIFY(dialog->multipleAccounts);
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test, with init() and
// cleanup() around each.
QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
