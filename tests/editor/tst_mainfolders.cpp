// The account, shard and character boxes: the cascade, the change handlers and the character
// change with its save prompt, on the fixture client folder.

#include "MainWindowTestKit.h"

#include "support/ModalAnswerer.h"

#include <QLabel>

namespace {

const QString kNone = "--None--";
const QStringList kAccounts{kNone, "acct1", "acct2"};
const QStringList kShardsOfAcct1{kNone, "ShardA", "ShardB"};
const QStringList kCharactersOfShardA{kNone, "alice", "Bob", "Eve"};
const QStringList kAliceRows{"STRG Shift F1", "Alt Num 3"};

QString CharacterFolder(const QString& shard, const QString& character)
{
    return FixtureClient() + "Desktop/acct1/" + shard + "/" + character + "/";
}

} // namespace

class TestMainFolders : public QObject {
    Q_OBJECT

private slots:
    void cascadeFillsEachLevelDown_data()
    {
        QTest::addColumn<bool>("multiAccounts");
        QTest::newRow("account box shown") << true;
        QTest::newRow("account box hidden, first account used") << false;
    }

    void cascadeFillsEachLevelDown()
    {
        QFETCH(bool, multiAccounts);
        MainWindowKit kit;
        kit.ShowWithClient(multiAccounts);
        THalvornWizardMain& w = *kit.window;
        QCOMPARE(Entries(w.ComboBox1), kAccounts);
        QCOMPARE(w.ComboBox1->currentIndex(), 1);
        QCOMPARE(Entries(w.ComboBox2), kShardsOfAcct1);
        QCOMPARE(w.ComboBox2->currentIndex(), 1);
        QCOMPARE(Entries(w.ComboBox3), kCharactersOfShardA);
        QCOMPARE(w.ComboBox3->currentText(), kNone);
        QCOMPARE(w.FLastCharIndex, 0);
        QCOMPARE(w.ComboBox1->isVisible(), multiAccounts);
        QCOMPARE(w.Label1->isVisible(), multiAccounts);
        QVERIFY(w.ComboBox2->isVisible() && w.ComboBox3->isVisible());
        QCOMPARE(w.FMacros.FMacroCount, 0);
        QCOMPARE(kit.promptsShown, 0);
    }

    void missingFolderLeavesTheBoxesBelow_data()
    {
        QTest::addColumn<QString>("client");
        QTest::newRow("no desktop folder") << QString(HLVN_FIXTURES_DIR "/macrofile/");
        QTest::newRow("client folder without the trailing separator") << QString(HLVN_FIXTURES_DIR "/client");
        QTest::newRow("missing client folder") << QString(HLVN_FIXTURES_DIR "/nothing-here/");
    }

    void missingFolderLeavesTheBoxesBelow()
    {
        QFETCH(QString, client);
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        MainWindowKit::Choose(w.ComboBox2, 2);
        w.FUOPath = client;
        w.FillAccounts();
        QCOMPARE(Entries(w.ComboBox1), QStringList{kNone});
        QCOMPARE(w.ComboBox1->currentIndex(), -1);
        QCOMPARE(w.ComboBox1->currentText(), QString());
        QCOMPARE(Entries(w.ComboBox2), kShardsOfAcct1);
        QCOMPARE(w.ComboBox2->currentIndex(), 2);
        QCOMPARE(Entries(w.ComboBox3), (QStringList{kNone, "carol"}));
    }

    void accountAndShardChangesRefillBelow()
    {
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;

        MainWindowKit::Choose(w.ComboBox1, 2);
        QCOMPARE(Entries(w.ComboBox2), (QStringList{kNone, "ShardC"}));
        QCOMPARE(w.ComboBox2->currentIndex(), 1);
        QCOMPARE(Entries(w.ComboBox3), (QStringList{kNone, "dave"}));
        QCOMPARE(w.ComboBox3->currentIndex(), 0);

        // "--None--" lists nothing: the boxes below keep their entries.
        MainWindowKit::Choose(w.ComboBox1, 0);
        QCOMPARE(Entries(w.ComboBox2), (QStringList{kNone, "ShardC"}));
        MainWindowKit::Choose(w.ComboBox2, 0);
        QCOMPARE(Entries(w.ComboBox3), (QStringList{kNone, "dave"}));

        // A shard change by the keyboard raises the change event like the mouse.
        MainWindowKit::Choose(w.ComboBox1, 1);
        QCOMPARE(w.ComboBox2->currentText(), QString("ShardA"));
        w.ComboBox2->setFocus();
        QTest::keyClick(w.ComboBox2, Qt::Key_Down);
        QCOMPARE(w.ComboBox2->currentText(), QString("ShardB"));
        QCOMPARE(Entries(w.ComboBox3), (QStringList{kNone, "carol"}));
    }

    void characterChangeLoadsItsMacroFile()
    {
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        // The fixture's folder is "Desktop" and alice's file "Macros.txt": found as Windows would.
        MainWindowKit::Choose(w.ComboBox3, 1);
        QCOMPARE(RowCaptions(w.ListView1), kAliceRows);
        QCOMPARE(w.ListView1->topLevelItem(0)->text(1), QString("Say Hello"));
        QCOMPARE(w.FMacros.FMacroCount, 2);
        QVERIFY(!w.FMacros.FModified);
        QCOMPARE(w.FLastDir, CharacterFolder("ShardA", "alice"));
        QCOMPARE(w.FLastCharIndex, 1);

        // "--None--" leaves the table; choosing the loaded character again does nothing at all.
        MainWindowKit::Choose(w.ComboBox3, 0);
        QCOMPARE(w.FLastCharIndex, 1);
        QCOMPARE(w.FMacros.FMacroCount, 2);
        w.FMacros.FModified = true;
        MainWindowKit::Choose(w.ComboBox3, 1);
        QCOMPARE(kit.promptsShown, 0);
        QVERIFY(w.FMacros.FModified);
        QCOMPARE(RowCaptions(w.ListView1), kAliceRows);
    }

    void characterChangeAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveConfirmed");
        QTest::addColumn<bool>("bobLoaded");
        QTest::addColumn<int>("boxIndex");
        QTest::newRow("Yes, saved") << 1 << true << true << 2;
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
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        MainWindowKit::Choose(w.ComboBox3, 1);
        w.FMacros[1].Commands[0] = "Say changed";
        w.FMacros.FModified = true;
        const std::string changedText = w.FMacros.MacroFileText();

        QTemporaryDir out;
        const QString saved = out.path() + "/saved.txt";
        kit.fileAnswers << (saveConfirmed ? saved : QString());
        kit.promptAnswer = answer;
        MainWindowKit::Choose(w.ComboBox3, 2);

        QCOMPARE(kit.promptsShown, 1);
        QCOMPARE(w.ComboBox3->currentIndex(), boxIndex);
        QCOMPARE(kit.dialogs.size(), answer == 1 ? 1 : 0);
        if (answer == 1) {
            QCOMPARE(kit.dialogs[0].kind, FileDialog::Kind::Save);
            QCOMPARE(kit.dialogs[0].initialDir, CharacterFolder("ShardA", "alice"));
        }
        QCOMPARE(QFile::exists(saved), saveConfirmed);
        if (saveConfirmed)
            QCOMPARE(ReadFile(saved), QByteArray::fromStdString(changedText));
        if (bobLoaded) {
            QCOMPARE(RowCaptions(w.ListView1), QStringList{"A"});
            QVERIFY(!w.FMacros.FModified);
            QCOMPARE(w.FLastDir, CharacterFolder("ShardA", "Bob"));
            QCOMPARE(w.FLastCharIndex, 2);
        } else {
            QCOMPARE(w.FMacros.MacroFileText(), changedText);
            QVERIFY(w.FMacros.FModified);
            QCOMPARE(w.FLastDir, CharacterFolder("ShardA", "alice"));
            QCOMPARE(w.FLastCharIndex, 1);
        }

        if (answer == 1 && !saveConfirmed) {
            // Picking the character left shown asks again, and so does any other; Cancel puts the
            // loaded character back.
            kit.promptAnswer = 3;
            MainWindowKit::Choose(w.ComboBox3, 2);
            QCOMPARE(kit.promptsShown, 2);
            QCOMPARE(w.ComboBox3->currentIndex(), 1);
            MainWindowKit::Choose(w.ComboBox3, 3);
            QCOMPARE(kit.promptsShown, 3);
            QCOMPARE(w.ComboBox3->currentIndex(), 1);
        }
    }

    void failedSaveAtTheCharacterChangeLoadsNothing()
    {
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        MainWindowKit::Choose(w.ComboBox3, 1);
        w.FMacros.FModified = true;
        kit.promptAnswer = 1;
        kit.fileAnswers << kit.ProgramFile("no-such-folder/macros.txt");
        MessageBoxSeen error;
        AnswerNextMessageBox(&error);
        MainWindowKit::Choose(w.ComboBox3, 2);
        QVERIFY(error.shown);
        QVERIFY2(error.text.contains("no-such-folder/macros.txt"), qPrintable(error.text));
        QCOMPARE(w.FMacros.FMacroCount, 2);
        QVERIFY(w.FMacros.FModified);
        QCOMPARE(w.FLastCharIndex, 1);
        QCOMPARE(w.FLastDir, CharacterFolder("ShardA", "alice"));
    }

    void missingMacroFileEmptiesTheTableOnly()
    {
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        MainWindowKit::Choose(w.ComboBox3, 1);
        MessageBoxSeen error;
        AnswerNextMessageBox(&error);
        MainWindowKit::Choose(w.ComboBox3, 3);
        QVERIFY(error.shown);
        QCOMPARE(error.caption, QString("Halvorn Wizard"));
        QVERIFY2(error.text.contains("acct1/ShardA/Eve/macros.txt"), qPrintable(error.text));
        QCOMPARE(w.FMacros.FMacroCount, 0);
        QCOMPARE(RowCaptions(w.ListView1), kAliceRows);
        QCOMPARE(w.ComboBox3->currentIndex(), 3);
        QCOMPARE(w.FLastDir, CharacterFolder("ShardA", "alice"));
        QCOMPARE(w.FLastCharIndex, 1);
    }

    void sameIndexInAnotherShardLoads()
    {
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        MainWindowKit::Choose(w.ComboBox3, 1);
        MainWindowKit::Choose(w.ComboBox2, 2);
        QCOMPARE(w.FLastCharIndex, 0);
        MainWindowKit::Choose(w.ComboBox3, 1);
        QCOMPARE(RowCaptions(w.ListView1), QStringList{"Alt C"});
        QCOMPARE(w.FLastDir, CharacterFolder("ShardB", "carol"));
    }

    // After a reset the boxes keep their entries; a character chosen at once is looked for below
    // account and shard folders named "--None--".
    void characterAfterResetLooksUnderNone()
    {
        MainWindowKit kit;
        kit.ShowWithClient();
        THalvornWizardMain& w = *kit.window;
        MainWindowKit::Choose(w.ComboBox3, 1);
        w.ResetAccountSelection();
        QCOMPARE(w.ComboBox1->currentText(), kNone);
        QCOMPARE(w.ComboBox2->currentText(), kNone);
        QCOMPARE(w.ComboBox3->currentText(), kNone);
        QCOMPARE(Entries(w.ComboBox3), kCharactersOfShardA);
        QCOMPARE(w.FLastCharIndex, 0);

        MessageBoxSeen error;
        AnswerNextMessageBox(&error);
        MainWindowKit::Choose(w.ComboBox3, 2);
        QVERIFY2(error.text.contains("--None--/--None--/Bob/macros.txt"), qPrintable(error.text));
        QCOMPARE(w.FMacros.FMacroCount, 0);

        MainWindowKit::Choose(w.ComboBox1, 1);
        MainWindowKit::Choose(w.ComboBox3, 2);
        QCOMPARE(RowCaptions(w.ListView1), QStringList{"A"});
    }
};

QTEST_MAIN(TestMainFolders)
#include "tst_mainfolders.moc"
