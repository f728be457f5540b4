// The account, shard and character boxes: the cascade, the change handlers and the character
// change with its save prompt, on the fixture client folder.

#include "MainWindowTestKit.h"

#include "support/ModalAnswerer.h"

#include <QAbstractItemView>
#include <QLabel>

#include <filesystem>
#include <fstream>

namespace {

// The placeholder that heads every box list; the tests expect it at index 0, so real folders start
// at index 1.
const QString kNone = "--None--";
// Account entries the fixture client folder gives, in the order the tests expect: the placeholder,
// then acct1 and acct2.
const QStringList kAccounts{kNone, "acct1", "acct2"};
const QStringList kShardsOfAcct1{kNone, "ShardA", "ShardB"};
// acct1/ShardA's character folders as the box lists them, with names in their own case; alice is
// index 1 and Bob index 2, the indexes the character-change tests choose by number.
const QStringList kCharactersOfShardA{kNone, "alice", "Bob", "Eve"};
// First-column captions of alice's macro list once her file is loaded; comparing against them
// tells that her macros are the ones shown.
const QStringList kAliceRows{"STRG Shift F1", "Alt Num 3"};

QString characterFolder(const QString& shard, const QString& character)
{
    // Forward slashes and a trailing separator, the form the tests read back from lastDir and from
    // the save dialog's initial folder; only paths under acct1 can be built.
    return fixtureClient() + "Desktop/acct1/" + shard + "/" + character + "/";
}

// The user opens the box's list and picks entry `index` with Enter, as with the mouse.
void pickFromList(QComboBox* box, int index)
{
    // The choice goes through the popup's own view and a Return key, so the box takes it as a user
    // pick rather than a plain setCurrentIndex call, and the change handlers run as they would for
    // the mouse.
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // The popup closing shows that the Return reached the list and the pick was taken.
    QVERIFY(!list->isVisible());
}

} // namespace

class TestMainFolders : public QObject {
    Q_OBJECT

private slots:
    // Each row runs the same expectations; only the visibility of the account box and its label
    // depends on the flag.
    void cascadeFillsEachLevelDown_data()
    {
        QTest::addColumn<bool>("multiAccounts");
        QTest::newRow("account box shown") << true;
        QTest::newRow("account box hidden, first account used") << false;
    }

    // Even hidden, the account box is filled and selects acct1, and each level below selects its
    // first real folder; the character box alone stays on the placeholder, so no macros load and
    // no prompt appears.
    void cascadeFillsEachLevelDown()
    {
        QFETCH(bool, multiAccounts);
        MainWindowKit kit;
        kit.showWithClient(multiAccounts);
        MainWindow& w = *kit.window;
        QCOMPARE(entries(w.accountBox), kAccounts);
        QCOMPARE(w.accountBox->currentIndex(), 1);
        QCOMPARE(entries(w.shardBox), kShardsOfAcct1);
        QCOMPARE(w.shardBox->currentIndex(), 1);
        QCOMPARE(entries(w.characterBox), kCharactersOfShardA);
        QCOMPARE(w.characterBox->currentText(), kNone);
        // 0 means no character's macros count as loaded.
        QCOMPARE(w.lastCharacterIndex, 0);
        QCOMPARE(w.accountBox->isVisible(), multiAccounts);
        QCOMPARE(w.accountLabel->isVisible(), multiAccounts);
        QVERIFY(w.shardBox->isVisible() && w.characterBox->isVisible());
        QCOMPARE(w.macros.macroCount, 0);
        QCOMPARE(kit.promptsShown, 0);
    }

    // Three client folders from which no account can be listed: one without a desktop folder, one
    // whose path lacks the trailing separator, and one that does not exist.
    void missingFolderLeavesTheBoxesBelow_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("no desktop folder") << QString(HLVN_FIXTURES_DIR "/macrofile/");
        QTest::newRow("client folder without the trailing separator") << QString(HLVN_FIXTURES_DIR "/client");
        QTest::newRow("missing client folder") << QString(HLVN_FIXTURES_DIR "/nothing-here/");
    }

    // Starts from the working fixture with ShardB chosen, then points the client folder elsewhere
    // and refills the accounts.
    void missingFolderLeavesTheBoxesBelow()
    {
        QFETCH(QString, client);
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.shardBox, 2);
        // The client folder is set directly and fillAccounts called by hand, without any folder
        // dialog.
        w.clientFolder = client.toStdString();
        w.fillAccounts();
        QCOMPARE(entries(w.accountBox), QStringList{kNone});
        // The placeholder is listed but nothing is selected: index -1, empty text, and the boxes
        // below keep the ShardB state.
        QCOMPARE(w.accountBox->currentIndex(), -1);
        QCOMPARE(w.accountBox->currentText(), QString());
        QCOMPARE(entries(w.shardBox), kShardsOfAcct1);
        QCOMPARE(w.shardBox->currentIndex(), 2);
        QCOMPARE(entries(w.characterBox), (QStringList{kNone, "carol"}));
    }

    void accountAndShardChangesRefillBelow()
    {
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;

        // acct2 holds the single shard ShardC, selected at once, whose only character dave is
        // listed while the character box stays on the placeholder.
        MainWindowKit::choose(w.accountBox, 2);
        QCOMPARE(entries(w.shardBox), (QStringList{kNone, "ShardC"}));
        QCOMPARE(w.shardBox->currentIndex(), 1);
        QCOMPARE(entries(w.characterBox), (QStringList{kNone, "dave"}));
        QCOMPARE(w.characterBox->currentIndex(), 0);

        // "--None--" lists nothing: the boxes below keep their entries.
        MainWindowKit::choose(w.accountBox, 0);
        QCOMPARE(entries(w.shardBox), (QStringList{kNone, "ShardC"}));
        MainWindowKit::choose(w.shardBox, 0);
        QCOMPARE(entries(w.characterBox), (QStringList{kNone, "dave"}));

        // A shard change by the keyboard raises the change event like the mouse.
        MainWindowKit::choose(w.accountBox, 1);
        QCOMPARE(w.shardBox->currentText(), QString("ShardA"));
        // Focus plus Down changes the shard from the keyboard; carol being listed shows the shard
        // handler ran for that change too.
        w.shardBox->setFocus();
        QTest::keyClick(w.shardBox, Qt::Key_Down);
        QCOMPARE(w.shardBox->currentText(), QString("ShardB"));
        QCOMPARE(entries(w.characterBox), (QStringList{kNone, "carol"}));
    }

    // The account or the shard already shown, picked again, changes nothing: the loaded character
    // stays chosen with its macros. Another entry lists its folders below.
    void pickingTheShownAccountOrShardChangesNothing_data()
    {
        // True tests the account box, false the shard box.
        QTest::addColumn<bool>("account"); // else the shard box
        // Shard and character entries expected after index 2 of the tested box is picked: acct2
        // lists ShardC and dave, ShardB lists carol.
        QTest::addColumn<QStringList>("shardsAfterOther");
        QTest::addColumn<QStringList>("charactersAfterOther");
        QTest::newRow("account box") << true << QStringList{kNone, "ShardC"} << QStringList{kNone, "dave"};
        QTest::newRow("shard box") << false << kShardsOfAcct1 << QStringList{kNone, "carol"};
    }

    void pickingTheShownAccountOrShardChangesNothing()
    {
        QFETCH(bool, account);
        QFETCH(QStringList, shardsAfterOther);
        QFETCH(QStringList, charactersAfterOther);
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        pickFromList(w.characterBox, 1);
        QCOMPARE(rowCaptions(w.macroList), kAliceRows);
        // With the macros marked modified, any reload would either prompt or clear the flag, so
        // both checks below catch a handler that ran when it should not.
        w.macros.modified = true;

        QComboBox* box = account ? w.accountBox : w.shardBox;
        pickFromList(box, 1);
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(entries(w.shardBox), kShardsOfAcct1);
        QCOMPARE(w.shardBox->currentText(), QString("ShardA"));
        QCOMPARE(entries(w.characterBox), kCharactersOfShardA);
        QCOMPARE(w.characterBox->currentText(), QString("alice"));
        // Still 1: the repick refilled nothing below, or the character box would be back on the
        // placeholder with 0.
        QCOMPARE(w.lastCharacterIndex, 1);
        // alice's macros are the ones loaded: picked again, she loads nothing and asks nothing.
        pickFromList(w.characterBox, 1);
        QCOMPARE(kit.promptsShown, 0);
        QVERIFY(w.macros.modified);
        QCOMPARE(rowCaptions(w.macroList), kAliceRows);

        pickFromList(box, 2);
        QCOMPARE(entries(w.shardBox), shardsAfterOther);
        // The account case selects ShardC, the only shard of acct2, at index 1; the shard case
        // keeps the ShardB pick at index 2.
        QCOMPARE(w.shardBox->currentIndex(), account ? 1 : 2);
        QCOMPARE(entries(w.characterBox), charactersAfterOther);
        QCOMPARE(w.characterBox->currentText(), kNone);
        // The refill drops the loaded character to 0 without a prompt, although the macros are
        // still marked modified.
        QCOMPARE(w.lastCharacterIndex, 0);
        QCOMPARE(kit.promptsShown, 0);
    }

    void characterChangeLoadsItsMacroFile()
    {
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        // The fixture's folder is "Desktop" and alice's file "Macros.txt": found as Windows would.
        MainWindowKit::choose(w.characterBox, 1);
        QCOMPARE(rowCaptions(w.macroList), kAliceRows);
        QCOMPARE(w.macroList->topLevelItem(0)->text(1), QString("Say Hello"));
        QCOMPARE(w.macros.macroCount, 2);
        QVERIFY(!w.macros.modified);
        // lastDir becomes the loaded character's folder; it later serves as the save dialog's
        // starting folder.
        QCOMPARE(text(w.lastDir), characterFolder("ShardA", "alice"));
        QCOMPARE(w.lastCharacterIndex, 1);

        // "--None--" leaves the table; choosing the loaded character again does nothing at all.
        MainWindowKit::choose(w.characterBox, 0);
        // The placeholder loads nothing and keeps lastCharacterIndex at alice's 1, which is why
        // choosing her again is seen as the loaded character.
        QCOMPARE(w.lastCharacterIndex, 1);
        QCOMPARE(w.macros.macroCount, 2);
        w.macros.modified = true;
        MainWindowKit::choose(w.characterBox, 1);
        QCOMPARE(kit.promptsShown, 0);
        QVERIFY(w.macros.modified);
        QCOMPARE(rowCaptions(w.macroList), kAliceRows);
    }

    // Each row pairs the prompt answer (1 Yes, 2 No, 3 Cancel, as the row names say) with whether
    // the save dialog returns a path, whether Bob ends up loaded and which box index is left
    // shown.
    void characterChangeAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveConfirmed");
        QTest::addColumn<bool>("bobLoaded");
        QTest::addColumn<int>("boxIndex");
        QTest::newRow("Yes, saved") << 1 << true << true << 2;
        // Bob is not loaded, yet the box is left showing him at index 2; only Cancel puts alice's
        // index 1 back.
        QTest::newRow("Yes, save dialog cancelled") << 1 << false << false << 2;
        QTest::newRow("No") << 2 << false << true << 2;
        QTest::newRow("Cancel") << 3 << false << false << 1;
    }

    void characterChangeAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveConfirmed);
        QFETCH(bool, bobLoaded);
        QFETCH(int, boxIndex);
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        // A command of the loaded macros is changed and the file text taken after the change, so
        // both the saved file and the table kept on refusal can be compared with it.
        w.macros[1].commands[0] = "Say changed";
        w.macros.modified = true;
        const std::string changedText = w.macros.macroFileText();

        QTemporaryDir out;
        const QString saved = out.path() + "/saved.txt";
        // An empty path answers the save dialog as cancelled.
        kit.fileAnswers << (saveConfirmed ? saved : QString());
        kit.promptAnswer = answer;
        MainWindowKit::choose(w.characterBox, 2);

        QCOMPARE(kit.promptsShown, 1);
        QCOMPARE(w.characterBox->currentIndex(), boxIndex);
        // Only Yes opens a file dialog: a Save dialog starting in alice's folder, taken from
        // lastDir.
        QCOMPARE(kit.dialogs.size(), answer == 1 ? 1 : 0);
        if (answer == 1) {
            QCOMPARE(kit.dialogs[0].kind, FileDialog::Kind::Save);
            QCOMPARE(kit.dialogs[0].initialDir, characterFolder("ShardA", "alice"));
        }
        QCOMPARE(QFile::exists(saved), saveConfirmed);
        if (saveConfirmed)
            QCOMPARE(readFile(saved), QByteArray::fromStdString(changedText));
        if (bobLoaded) {
            QCOMPARE(rowCaptions(w.macroList), QStringList{"A"});
            QVERIFY(!w.macros.modified);
            QCOMPARE(text(w.lastDir), characterFolder("ShardA", "Bob"));
            QCOMPARE(w.lastCharacterIndex, 2);
        } else {
            // When Bob is not loaded, the edited text, the modified flag, lastDir and
            // lastCharacterIndex all stay alice's.
            QCOMPARE(w.macros.macroFileText(), changedText);
            QVERIFY(w.macros.modified);
            QCOMPARE(text(w.lastDir), characterFolder("ShardA", "alice"));
            QCOMPARE(w.lastCharacterIndex, 1);
        }

        if (answer == 1 && !saveConfirmed) {
            // Picking the character left shown asks again, and so does any other; Cancel puts the
            // loaded character back.
            kit.promptAnswer = 3;
            // The box shows Bob at index 2 but lastCharacterIndex is 1, so picking 2 is still a
            // change and prompts; Cancel returns the box to 1.
            MainWindowKit::choose(w.characterBox, 2);
            QCOMPARE(kit.promptsShown, 2);
            QCOMPARE(w.characterBox->currentIndex(), 1);
            MainWindowKit::choose(w.characterBox, 3);
            QCOMPARE(kit.promptsShown, 3);
            QCOMPARE(w.characterBox->currentIndex(), 1);
        }
    }

    // Saving into a folder that does not exist fails; the message names the path, and the change
    // stops as with Cancel: alice's two macros and the modified flag stay.
    void failedSaveAtTheCharacterChangeLoadsNothing()
    {
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        w.macros.modified = true;
        kit.promptAnswer = 1;
        kit.fileAnswers << kit.file("no-such-folder/macros.txt");
        // error records the next message box, so it is armed before the choice that raises that
        // box.
        MessageBoxSeen error;
        answerNextMessageBox(&error);
        MainWindowKit::choose(w.characterBox, 2);
        QVERIFY(error.shown);
        QVERIFY2(error.text.contains("no-such-folder/macros.txt"), qPrintable(error.text));
        QCOMPARE(w.macros.macroCount, 2);
        QVERIFY(w.macros.modified);
        QCOMPARE(w.lastCharacterIndex, 1);
        QCOMPARE(text(w.lastDir), characterFolder("ShardA", "alice"));
    }

    // A character whose macro file cannot be read: the table is emptied, the list shows that, and
    // no character counts as loaded, so the one loaded before loads again when picked.
    void unreadableMacroFileLeavesNothingLoaded_data()
    {
        QTest::addColumn<QString>("character");
        QTest::newRow("no macro file in the character's folder") << "nofile";
        QTest::newRow("a folder named macros.txt") << "folder";
        QTest::newRow("no right to read") << "locked";
    }

    void unreadableMacroFileLeavesNothingLoaded()
    {
        QFETCH(QString, character);
        MainWindowKit kit;
        // A client tree with a lower-case desktop folder: alice gets a copy of the fixture's file
        // under the lower-case name, and three characters get a macros.txt that cannot be read.
        const QString shard = kit.file("client/desktop/acct/shard/");
        writeFile(shard + "alice/macros.txt", readFile(characterFolder("ShardA", "alice") + "Macros.txt"));
        QVERIFY(QDir().mkpath(shard + "nofile"));
        QVERIFY(QDir().mkpath(shard + "folder/macros.txt"));
        writeFile(shard + "locked/macros.txt", "A 0 0 0\r\nSay locked\r\n########\r\n");
        // An empty permission set takes away the right to read; a user who can still open the
        // file, as root can, leaves that row nothing to test.
        QVERIFY(QFile::setPermissions(shard + "locked/macros.txt", QFileDevice::Permissions()));
        if (character == "locked" && QFile(shard + "locked/macros.txt").open(QIODevice::ReadOnly))
            QSKIP("This user reads files without read permission (root): no unreadable file to test with.");

        kit.window->show();
        MainWindow& w = *kit.window;
        w.clientFolder = kit.file("client/").toStdString();
        w.fillAccounts();
        // The listing's order is the file system's.
        const QStringList characters = entries(w.characterBox);
        QStringList sorted = characters;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{kNone, "alice", "folder", "locked", "nofile"}));
        // The index is looked up, since the listing's order is not fixed.
        const int alice = characters.indexOf("alice");
        MainWindowKit::choose(w.characterBox, alice);
        QCOMPARE(rowCaptions(w.macroList), kAliceRows);

        MessageBoxSeen error;
        answerNextMessageBox(&error);
        MainWindowKit::choose(w.characterBox, characters.indexOf(character));
        QVERIFY(error.shown);
        // The error box's caption is the application's name.
        QCOMPARE(error.caption, QString("Halvorn Wizard"));
        QVERIFY2(error.text.contains("shard/" + character + "/macros.txt"), qPrintable(error.text));
        QCOMPARE(w.macros.macroCount, 0);
        QCOMPARE(rowCaptions(w.macroList), QStringList());
        QCOMPARE(w.characterBox->currentText(), character);
        // lastDir stays in alice's folder, while lastCharacterIndex drops to 0, so no character
        // counts as loaded.
        QCOMPARE(text(w.lastDir), shard + "alice/");
        QCOMPARE(w.lastCharacterIndex, 0);

        // File, Save writes what the list shows: nothing.
        kit.fileAnswers << kit.file("saved.txt");
        // Saving now writes the empty table, not alice's file.
        w.saveAction->trigger();
        QCOMPARE(readFile(kit.file("saved.txt")), QByteArray());

        // The character loaded before loads again.
        MainWindowKit::choose(w.characterBox, alice);
        QCOMPARE(rowCaptions(w.macroList), kAliceRows);
        // She counts as loaded again at her own index.
        QCOMPARE(w.lastCharacterIndex, alice);
    }

    // A folder name that is not valid UTF-8 (one copied from the client's Windows folders) is
    // listed as readable text and opens, at every level: each entry keeps the name's bytes. Two
    // names that read alike each open their own folder.
    void folderNamesThatAreNotUtf8()
    {
        MainWindowKit kit;
        // The lower-case desktop folder is used, whereas the fixture's is "Desktop"; both are
        // found.
        const std::string desktop = kit.file("client/desktop/").toStdString();
        // "Acc\xE4" (a Windows-1252 "ä") and "Acc\xC3\xA4" (a UTF-8 "ä") both read "Accä".
        for (const std::string account : {"Acc\xE4", "Acc\xC3\xA4"}) {
            // The shard and character names also keep bytes that are not UTF-8, so each level must
            // list and open them.
            const std::string folder = desktop + account + "/S\xE9rv/Bj\xF6rn";
            std::filesystem::create_directories(folder);
            // Each file's command carries its account folder's bytes, so the loaded macro shows
            // which folder was opened.
            std::ofstream(folder + "/macros.txt", std::ios::binary) << "A 0 0 0\r\nSay " + account + "\r\n########\r\n";
        }
        kit.window->show();
        MainWindow& w = *kit.window;
        w.clientFolder = kit.file("client/").toStdString();
        w.multipleAccounts = true;
        w.fillAccounts();
        // Both entries display alike; each entry's item data keeps its folder's own bytes.
        QCOMPARE(entries(w.accountBox), (QStringList{kNone, "Accä", "Accä"}));
        for (const int account : {1, 2}) {
            MainWindowKit::choose(w.accountBox, account);
            QCOMPARE(entries(w.shardBox), (QStringList{kNone, "Sérv"}));
            QCOMPARE(entries(w.characterBox), (QStringList{kNone, "Björn"}));
            MainWindowKit::choose(w.characterBox, 1);
            QCOMPARE(w.macros.macroCount, 1);
            // The command must match the picked entry's bytes, proving the second "Accä" opened
            // its own folder, not the first.
            QCOMPARE(w.macros[1].commands[0], "Say " + w.accountBox->itemData(account).toByteArray().toStdString());
        }
    }

    void sameIndexInAnotherShardLoads()
    {
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        MainWindowKit::choose(w.shardBox, 2);
        // The shard change drops lastCharacterIndex to 0, so index 1 in ShardB is not taken for
        // alice, who was already loaded.
        QCOMPARE(w.lastCharacterIndex, 0);
        MainWindowKit::choose(w.characterBox, 1);
        // carol's file holds a single macro captioned "Alt C".
        QCOMPARE(rowCaptions(w.macroList), QStringList{"Alt C"});
        QCOMPARE(text(w.lastDir), characterFolder("ShardB", "carol"));
    }

    // After a reset the boxes keep their entries; a character chosen at once is looked for below
    // account and shard folders named "--None--".
    void characterAfterResetLooksUnderNone()
    {
        MainWindowKit kit;
        kit.showWithClient();
        MainWindow& w = *kit.window;
        MainWindowKit::choose(w.characterBox, 1);
        // The reset puts each box on the placeholder and lists nothing anew.
        w.resetAccountSelection();
        QCOMPARE(w.accountBox->currentText(), kNone);
        QCOMPARE(w.shardBox->currentText(), kNone);
        QCOMPARE(w.characterBox->currentText(), kNone);
        QCOMPARE(entries(w.characterBox), kCharactersOfShardA);
        QCOMPARE(w.lastCharacterIndex, 0);

        MessageBoxSeen error;
        answerNextMessageBox(&error);
        MainWindowKit::choose(w.characterBox, 2);
        // The path is built from the placeholder texts shown in the account and shard boxes, so
        // the load fails with that path named and the table is emptied.
        QVERIFY2(error.text.contains("--None--/--None--/Bob/macros.txt"), qPrintable(error.text));
        QCOMPARE(w.macros.macroCount, 0);

        // Choosing acct1 again refills the shard box with ShardA selected, after which Bob's file
        // loads with its single macro "A".
        MainWindowKit::choose(w.accountBox, 1);
        MainWindowKit::choose(w.characterBox, 2);
        QCOMPARE(rowCaptions(w.macroList), QStringList{"A"});
    }
};

// QTEST_MAIN creates the application object and runs the private slots as test functions; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainFolders)
#include "tst_mainfolders.moc"
