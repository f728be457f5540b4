// The command builder and the custom-command dialog: opening for a new or a changed line, the
// command change for every argument kind, the nested spell book and custom-command dialog, the
// description files, OK and Cancel.

#include "DialogTestKit.h"

#include "core/CommandCatalogue.h"
#include "platform/DesignScale.h"
#include "platform/ModalResult.h"
#include "platform/TextCodec.h"
#include "support/ModalAnswerer.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

// The fixture folder gives the builder its description files in desc/ below it, as
// windowsAsLaidOut checks. The shipped folder holds the real files that
// shippedDescriptionsFitTheLabel measures.
const QString kFixtureProgramDir = HLVN_FIXTURES_DIR "/builder";
const QString kShippedProgramDir = HLVN_FIXTURES_DIR "/../../resources";

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    // Installs itself on the window and counts each Show event. It never consumes one, since it
    // passes every event on to the base filter.
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

// Moves through the command box with the arrow keys, one choice per key press.
void step(QComboBox* box, int steps)
{
    // A positive count presses Down and a negative one presses Up, one key per choice: -8 moves
    // eight entries up. Each press moves the current entry by one, so a command crossed on the way
    // (CastSpell at 14, Custom at 35) gets its turn as the current one.
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// Clears, then types key by key, so the text goes through the line edit's own key handling instead
// of setText. textFieldTakesTextAsTyped relies on this to catch completion.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestCommandBuilder : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogKit> windows;
    // Fetched again in init from the kit made for that test, so each test works on that kit's
    // windows.
    CommandBuilder* builder = nullptr;

    // Opens the builder as a caller does and runs `whileOpen` once its window is up.
    int openBuilder(int index, bool editMode, const QString& argument, const std::function<void()>& whileOpen)
    {
        // Sets the three inputs a caller fills before exec: the catalogue index, whether a line is
        // being changed, and its argument. whileOpen runs when the first modal window comes up and
        // must close it with OK or Cancel, or exec would not return. Capturing by reference holds
        // because exec runs inside this call.
        builder->commandIndex = index;
        builder->editMode = editMode;
        builder->argument = argument;
        answerNextModal([&](QWidget*) { whileOpen(); });
        return builder->exec();
    }

private slots:
    void init()
    {
        // A fresh kit per test, so text left in an edit or a spell chosen in one test cannot carry
        // into the next.
        windows = std::make_unique<DialogKit>(kFixtureProgramDir);
        builder = commandBuilder();
    }
    void cleanup() { windows.reset(); }

    // A dropped box shows 16 rows and a scroll bar for the rest, not all of its entries at once:
    // the command box's 36 and the skill list's.
    void droppedBoxesShowSixteenRows_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("command box") << "commandBox";
        QTest::newRow("argument box with the skills") << "argumentBox";
    }

    void droppedBoxesShowSixteenRows()
    {
        // Index 12 opens at the skill command, so the argument box holds the skill list. The row
        // at the foot of the viewport must be index 15, the sixteenth. The popup is hidden before
        // the comparison.
        QFETCH(QString, box);
        QComboBox* combo = builder->findChild<QComboBox*>(box);
        openBuilder(12, false, QString(), [&] {
            QVERIFY(combo->count() > 16);
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            QTRY_VERIFY(view->isVisible());
            const int lastShown = view->indexAt(QPoint(1, view->viewport()->height() - 1)).row();
            combo->hidePopup();
            QCOMPARE(lastShown, 15);
            QTest::mouseClick(builder->cancelButton, Qt::LeftButton);
        });
    }

    // Checked without opening. There are 36 commands, with Say at 0, Arm/Disarm at 23 and Custom
    // last at 35. The tests below open the custom-command dialog through index 35.
    void windowsAsLaidOut()
    {
        QCOMPARE(builder->windowTitle(), QString("Halvorn Wizard - Add Command"));
        QCOMPARE(builder->size(), DesignScale::size(393, 242));
        QVERIFY(!(builder->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(builder->descriptionFolder, kFixtureProgramDir + "/desc/");
        QCOMPARE(builder->commandBox->count(), 36);
        QCOMPARE(builder->commandBox->itemText(0), QString("Say"));
        QCOMPARE(builder->commandBox->itemText(23), QString("Arm/Disarm"));
        QCOMPARE(builder->commandBox->itemText(35), QString("Custom"));
        QCOMPARE(builder->commandBox->maxVisibleItems(), 16);
        QVERIFY(!builder->commandBox->isEditable());
        QCOMPARE(builder->descriptionText->size(), DesignScale::size(329, 65));
        QVERIFY(builder->descriptionText->wordWrap());

        CustomCommandDialog* custom = customCommandDialog();
        QCOMPARE(custom->windowTitle(), QString("HLVNCustomCommand"));
        QCOMPARE(custom->size(), DesignScale::size(351, 155));
        QVERIFY(!(custom->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(custom->findChild<QLabel*>("promptLabel")->text().startsWith("In case of Future Enhancements in UO"));
    }

    // Index 0 with no line being changed gives an empty text field and Say's description. OK
    // composes the command and a blank even with nothing typed: "Say ".
    void newCommandOpensAtSayWithAnEmptyTextField()
    {
        QString command;
        QString box;
        QString description;
        const int result = openBuilder(0, false, QString(), [&] {
            command = builder->commandBox->currentText();
            box = boxState(builder);
            description = builder->descriptionText->text();
            click(builder->okButton);
        });
        QCOMPARE(result, ModalResult::Ok);
        QCOMPARE(command, QString("Say"));
        QCOMPARE(box, QString("text:"));
        QCOMPARE(description, QString("Says the text."));
        QCOMPARE(builder->command, QString("Say "));
    }

    // Cancel leaves the earlier command untouched. The next opening, at another command (3), still
    // starts with an empty text field, so the text typed before the Cancel is not carried over.
    void everyOpeningEmptiesTheText()
    {
        builder->command = "earlier line";
        QCOMPARE(openBuilder(0, false, QString(), [&] {
                     typeInto(builder->argumentBox->lineEdit(), "typed");
                     click(builder->cancelButton);
                 }),
                 ModalResult::Cancel);
        QCOMPARE(builder->command, QString("earlier line"));
        QString box;
        openBuilder(3, false, QString(), [&] {
            box = boxState(builder);
            click(builder->cancelButton);
        });
        QCOMPARE(box, QString("text:"));
    }

    // Columns: index, argument handed over, box state as boxState reports it, expected
    // argumentIndex, and composed line. List entries match without regard to case ("nw" gives NW).
    // A skill the list lacks falls back to a text field with argumentIndex -1. A command without
    // an argument hides the box and yields its name alone, and index -1 yields an empty line.
    void openForChange_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("argumentIndex");
        QTest::addColumn<QString>("line");
        QTest::newRow("direction") << 4 << "N" << "list 8:N" << 6 << "Walk N";
        QTest::newRow("direction in other case") << 4 << "nw" << "list 8:NW" << 5 << "Walk NW";
        QTest::newRow("window") << 7 << "backpack" << "list 12:Backpack" << 7 << "Open Backpack";
        QTest::newRow("skill") << 12 << "animal taming" << "list 23:Animal Taming" << 2 << "UseSkill Animal Taming";
        QTest::newRow("skill the list lacks") << 12 << "Fishing" << "text:Fishing" << -1 << "UseSkill Fishing";
        QTest::newRow("hand") << 23 << "LeftHand" << "list 2:LeftHand" << 0 << "Arm/Disarm LeftHand";
        QTest::newRow("free text") << 0 << "hello world" << "text:hello world" << 0 << "Say hello world";
        QTest::newRow("delay") << 27 << "500" << "text:500" << 0 << "Delay 500";
        QTest::newRow("no argument") << 17 << "Bow" << "hidden" << 0 << "Bow";
        QTest::newRow("no argument, slash") << 5 << "War/Peace" << "hidden" << 0 << "War/Peace";
        QTest::newRow("no command") << -1 << "x" << "hidden" << 0 << "";
    }
    void openForChange()
    {
        QFETCH(int, index);
        QFETCH(QString, argument);
        QFETCH(QString, box);
        QFETCH(int, argumentIndex);
        QFETCH(QString, line);
        QString opened;
        // Every row starts from the same argumentIndex, so a value left by the previous row cannot
        // pass for the builder's own.
        builder->argumentIndex = 0;
        QCOMPARE(openBuilder(index, true, argument, [&] {
                     opened = boxState(builder);
                     click(builder->okButton);
                 }),
                 ModalResult::Ok);
        QCOMPARE(opened, box);
        QCOMPARE(builder->argumentIndex, argumentIndex);
        QCOMPARE(builder->command, line);
    }

    // Index -1 leaves the command box with no current entry, and the description falls back to the
    // text that several commandChange rows also show.
    void noCommandReadsTheDescriptionOfNothing()
    {
        QString description;
        openBuilder(-1, true, "x", [&] {
            description = builder->descriptionText->text();
            click(builder->cancelButton);
        });
        QCOMPARE(builder->commandBox->currentIndex(), -1);
        QCOMPARE(description, QString("No description available"));
    }

    // Worked row: from Walk at 4, eight Down presses reach UseSkill at 12, whose box is the
    // 23-skill list at its first entry. At Say (0), text typed survives three steps to Yell
    // because both take free text. From Delay at 27 one Up reaches AttackLast: the box hides and
    // OK drops the typed "500". An empty description file gives an empty text, not the fallback.
    void commandChange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("line");
        QTest::newRow("directions to skills") << 4 << "" << 8 << "UseSkill" << "list 23:Animal Lore" << "Uses a skill."
                                              << "UseSkill Animal Lore";
        QTest::newRow("skills to directions") << 12 << "" << -8 << "Walk" << "list 8:SE"
                                              << "No description available" << "Walk SE";
        QTest::newRow("windows") << 6 << "" << 1 << "Open" << "list 12:Paperdoll" << "No description available"
                                 << "Open Paperdoll";
        QTest::newRow("hands") << 22 << "" << 1 << "Arm/Disarm" << "list 2:RightHand" << "Arm or disarm."
                               << "Arm/Disarm RightHand";
        QTest::newRow("text stays across free-text commands")
            << 0 << "hi there" << 3 << "Yell" << "text:hi there" << "First line.Second line." << "Yell hi there";
        QTest::newRow("no argument hides the box, OK ignores it")
            << 27 << "500" << -1 << "AttackLast" << "hidden" << "No description available" << "AttackLast";
        QTest::newRow("War/Peace") << 4 << "" << 1 << "War/Peace" << "hidden" << "War or peace." << "War/Peace";
        QTest::newRow("empty description") << 18 << "" << -1 << "Bow" << "hidden" << "" << "Bow";
    }
    void commandChange()
    {
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QString, description);
        QFETCH(QString, line);
        QString changedTo;
        QString boxAfter;
        QString descriptionAfter;
        QStringList opened;
        QCOMPARE(openBuilder(start, false, QString(), [&] {
                     if (!typed.isEmpty())
                         typeInto(builder->argumentBox->lineEdit(), typed);
                     // modalsDuring lists the modal windows shown while stepping. It must stay
                     // empty, since none of these paths lands on CastSpell or Custom.
                     opened = modalsDuring([&] { step(builder->commandBox, steps); });
                     changedTo = builder->commandBox->currentText();
                     boxAfter = boxState(builder);
                     descriptionAfter = builder->descriptionText->text();
                     click(builder->okButton);
                 }),
                 ModalResult::Ok);
        QCOMPARE(opened, QStringList());
        QCOMPARE(changedTo, command);
        QCOMPARE(boxAfter, box);
        QCOMPARE(descriptionAfter, description);
        QCOMPARE(builder->command, line);
    }

    // A text field after a list keeps the list's entries but neither completes typed text from
    // them nor adds the typed text to them.
    void textFieldTakesTextAsTyped()
    {
        QString opened;
        QCOMPARE(openBuilder(4, false, QString(), [&] {
                     // One Up from Walk (4) lands on Yell (3). The box turns into a text field
                     // still showing Walk's SE and keeping its 8 entries. The typed "s" must
                     // neither complete to SE nor, on Return, become a ninth entry.
                     step(builder->commandBox, -1);
                     opened = boxState(builder);
                     typeInto(builder->argumentBox->lineEdit(), "s");
                     QTest::keyClick(builder->argumentBox->lineEdit(), Qt::Key_Return);
                     click(builder->okButton);
                 }),
                 ModalResult::Ok);
        QCOMPARE(opened, QString("text:SE"));
        QCOMPARE(builder->command, QString("Yell s"));
        QCOMPARE(builder->argumentBox->count(), 8);
    }

    // "CastSpell" opens the spell book at once, chosen with the arrow keys or preset for a line
    // being changed; the spell book's answer ends the builder. A preset builder is never shown.
    void castSpell_data()
    {
        // Preset rows set index 14 with edit mode and an argument; chosen rows step from 13 to 14.
        // A preset book opens at the argument's spell and a chosen one with none. Add without a
        // choice takes the book's own first spell, and Cancel keeps the earlier line and makes
        // exec return Cancel.
        QTest::addColumn<bool>("preset");
        QTest::addColumn<bool>("add");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("preselected");
        QTest::addColumn<QString>("line");
        QTest::newRow("chosen, Add") << false << true << ModalResult::Ok << "" << "CastSpell Clumsy";
        QTest::newRow("chosen, Cancel") << false << false << ModalResult::Cancel << "" << "earlier line";
        QTest::newRow("preset, Add") << true << true << ModalResult::Ok << "Fireball" << "CastSpell Fireball";
        QTest::newRow("preset, Cancel") << true << false << ModalResult::Cancel << "Fireball" << "earlier line";
    }
    void castSpell()
    {
        QFETCH(bool, preset);
        QFETCH(bool, add);
        QFETCH(int, result);
        QFETCH(QString, preselected);
        QFETCH(QString, line);
        builder->command = "earlier line";
        // Show events of the builder: 0 for a preset proves the spell book runs without the
        // builder ever appearing, and 1 for a chosen spell.
        ShowCounter counter(builder);
        QString opened = "nothing";
        // Queues the answer for the next modal window and records its object name and current
        // spell before clicking. In the chosen case it is queued from inside whileOpen, after the
        // builder is up, so it catches the spell book and not the builder.
        const auto answerSpellBook = [&] {
            answerNextModal([&](QWidget* window) {
                opened = window->objectName() + " '" + spellBook()->currentSpell + "'";
                click(add ? spellBook()->addButton : spellBook()->cancelButton);
            });
        };
        if (preset) {
            builder->commandIndex = 14;
            builder->editMode = true;
            builder->argument = preselected;
            answerSpellBook();
            // Called directly instead of through openBuilder, because no builder window comes up
            // for whileOpen to answer.
            QCOMPARE(builder->exec(), result);
        } else {
            QCOMPARE(openBuilder(13, false, QString(), [&] {
                         answerSpellBook();
                         step(builder->commandBox, 1);
                     }),
                     result);
        }
        QCOMPARE(opened, "spellBook '" + preselected + "'");
        QCOMPARE(builder->command, line);
        QCOMPARE(builder->descriptionText->text(), QString("Casts a spell."));
        QCOMPARE(counter.shown, preset ? 0 : 1);
        QVERIFY(!builder->isVisible());
    }

    void customCommandGivesTheLineAsTyped_data()
    {
        // Lines are kept as typed, blanks and all. The last two rows come close to the refused
        // separator "########", one with a trailing blank and one with seven signs, and both are
        // accepted.
        QTest::addColumn<QString>("typed");
        QTest::newRow("a line") << "Emote2 waves";
        QTest::newRow("blanks kept") << "  x  ";
        QTest::newRow("empty") << "";
        // Close to a line that the macro file cannot hold, but not one.
        QTest::newRow("the separator and a blank") << "######## ";
        QTest::newRow("seven number signs") << "#######";
    }
    void customCommandGivesTheLineAsTyped()
    {
        QFETCH(QString, typed);
        // A line left in the edit must be offered at the next showing (shownText), and the edit
        // keeps the new line after OK.
        customCommandDialog()->commandEdit->setText("last use");
        QString shownText;
        QCOMPARE(openBuilder(0, false, QString(), [&] {
                     answerNextModal([&](QWidget*) {
                         shownText = customCommandDialog()->commandEdit->text();
                         typeInto(customCommandDialog()->commandEdit, typed);
                         click(customCommandDialog()->okButton);
                     });
                     // End jumps to the last entry, Custom, which opens the custom-command dialog
                     // at once. The answer queued just before takes it.
                     QTest::keyClick(builder->commandBox, Qt::Key_End);
                 }),
                 ModalResult::Ok);
        QCOMPARE(shownText, QString("last use"));
        QCOMPARE(builder->command, typed);
        QVERIFY(builder->commandTyped);
        QCOMPARE(builder->descriptionText->text(), QString("Any line."));
        QCOMPARE(customCommandDialog()->commandEdit->text(), typed);

        // The next line that the builder composes itself is no typed line.
        QCOMPARE(openBuilder(0, false, QString(), [&] { click(builder->okButton); }), ModalResult::Ok);
        QVERIFY(!builder->commandTyped);
    }

    // OK in the builder's text field or the custom-command dialog refuses a line that the macro file
    // can hold nowhere, saying which and why; the window stays open with the text as typed, and OK
    // takes it once it is mended.
    void okRefusesALineTheFileCannotHold_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mended"); // typed in place of the refused text
        QTest::addColumn<QString>("line");
        // Refused rows. The code-page message names only the characters the code page lacks, each
        // once, so a mended line that keeps one it has is taken. A character beyond the first
        // 65,536 is two QChars in a QString, yet the message names it as one.
        const QString separator = "The command \"########\" cannot be saved: the macro file ends every macro with "
                                  "this line, so the commands after it would be read as another macro.";
        const QString codePage = QString::fromUtf8(
            "The command \"Say \u041f\u0440\u0438\u0432\u0435\u0442 \u0141\u00f3d\u017a\" cannot be saved: the "
            "macro file keeps its text in the Windows-1252 code page, which has no \u041f \u0440 \u0438 \u0432 "
            "\u0435 \u0442 \u0141 \u017a. Please remove or replace what it lacks.");
        const QString cyrillic = QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442 \u0141\u00f3d\u017a");
        QTest::newRow("custom, the separator") << true << "########" << separator << "Bow" << "Bow";
        QTest::newRow("custom, outside the code page") << true << "Say " + cyrillic << codePage
                                                       << QString::fromUtf8("Say \u00f3") << QString::fromUtf8("Say \u00f3");
        QTest::newRow("text field, outside the code page") << false << cyrillic << codePage << "hi" << "Say hi";
        QTest::newRow("text field, beyond the first 65,536")
            << false << QString::fromUtf8("\U0001F600") << QString::fromUtf8(
                   "The command \"Say \U0001F600\" cannot be saved: the macro file keeps its text in the Windows-1252 "
                   "code page, which has no \U0001F600. Please remove or replace what it lacks.")
            << "" << "Say ";
    }
    void okRefusesALineTheFileCannotHold()
    {
        QFETCH(bool, custom);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, mended);
        QFETCH(QString, line);
        QLineEdit* edit = nullptr;
        QStringList refused;
        bool stayedOpen = false;
        QString kept;
        // Index 35 brings up the custom-command dialog as the first window, so whileOpen acts
        // inside it. Index 0 gives the builder's text field for Say.
        QCOMPARE(openBuilder(custom ? 35 : 0, false, QString(), [&] {
                     QWidget* window = custom ? static_cast<QWidget*>(customCommandDialog()) : builder;
                     edit = custom ? customCommandDialog()->commandEdit : builder->argumentBox->lineEdit();
                     edit->setText(typed);
                     HotTrackButton* ok = custom ? customCommandDialog()->okButton : builder->okButton;
                     // The first OK must show exactly one message box with the expected text,
                     // leave the window open and keep the text. After the mend, the second OK
                     // shows nothing and closes.
                     refused = modalsDuring([&] { click(ok); });
                     stayedOpen = window->isVisible();
                     kept = edit->text();
                     edit->setText(mended);
                     QCOMPARE(modalsDuring([&] { click(ok); }), QStringList());
                 }),
                 ModalResult::Ok);
        QCOMPARE(refused, QStringList{message});
        QVERIFY(stayedOpen);
        QCOMPARE(kept, typed);
        QCOMPARE(builder->command, line);
    }

    // A line typed or pasted into the builder's text field or the custom-command dialog must read
    // back from the macro file as the same line: pasted text ends at its first CR or Ctrl-Z, where
    // the file's reader would end the line or the file; an LF alone stays inside the line.
    void pastedTextEndsWhereTheFileWouldEndTheLine_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("line");
        // Each case runs once for the builder's text field and once for the custom-command dialog.
        // Worked: "hello\r\nworld" pastes as "hello", giving "Say hello" in the text field and
        // "hello" in the dialog.
        for (const bool custom : {false, true}) {
            const char* field = custom ? "custom" : "text field";
            QTest::addRow("%s, CR LF", field) << custom << "hello\r\nworld" << "hello";
            QTest::addRow("%s, CR", field) << custom << "a\rb" << "a";
            QTest::addRow("%s, Ctrl-Z", field) << custom << QString("a\x1a" "b") << "a";
            QTest::addRow("%s, LF alone", field) << custom << "x\ny" << "x\ny";
        }
    }
    void pastedTextEndsWhereTheFileWouldEndTheLine()
    {
        QFETCH(bool, custom);
        QFETCH(QString, pasted);
        QFETCH(QString, line);
        // Goes through the clipboard and paste() so the cut happens on the paste path. A setText
        // would bypass it.
        QApplication::clipboard()->setText(pasted);
        QLineEdit* edit = nullptr;
        QCOMPARE(openBuilder(custom ? 35 : 0, false, QString(), [&] {
                     edit = custom ? customCommandDialog()->commandEdit : builder->argumentBox->lineEdit();
                     edit->clear();
                     edit->paste();
                     click(custom ? customCommandDialog()->okButton : builder->okButton);
                 }),
                 ModalResult::Ok);
        QCOMPARE(edit->text(), line);
        QCOMPARE(builder->command, custom ? line : "Say " + line);
    }

    // A line of any length that the caller hands over comes back whole from the builder's text
    // field and from the custom-command dialog when the user changes nothing.
    void longLineComesBackWhole_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::newRow("text field") << false;
        QTest::newRow("custom") << true;
    }
    void longLineComesBackWhole()
    {
        QFETCH(bool, custom);
        // 40,000 characters handed over in edit mode must come back unchanged when OK is pressed
        // with nothing typed, in both fields.
        const QString argument(40000, 'x');
        QCOMPARE(openBuilder(custom ? 35 : 0, true, argument,
                      [&] { click(custom ? customCommandDialog()->okButton : builder->okButton); }),
                 ModalResult::Ok);
        QCOMPARE(builder->command, custom ? argument : "Say " + argument);
    }

    // A line too long to edit that the custom-command dialog held for a line being changed is
    // given up when the builder opens next: the edit is empty and takes a typed line again.
    void aLongLineHeldForCustomIsGivenUpAtTheNextOpening()
    {
        // A line longer than TextCodec::EditableLineLimit opens the edit read-only. The outer
        // answer cancels the dialog after queueing a Cancel for the builder. That answer then
        // takes the builder, which Cancel in the custom-command dialog leaves showing on Custom.
        const QString line = "Emote2 " + QString(TextCodec::EditableLineLimit, 'x');
        bool heldThen = false;
        answerNextModal([&](QWidget*) {
            heldThen = customCommandDialog()->commandEdit->isReadOnly();
            answerNextModal([&](QWidget*) { click(builder->cancelButton); });
            click(customCommandDialog()->cancelButton);
        });
        builder->commandIndex = 35;
        builder->editMode = true;
        builder->argument = line;
        QCOMPARE(builder->exec(), ModalResult::Cancel);
        QVERIFY(heldThen);

        QString shownNext;
        bool heldNext = true;
        // The next opening must offer an empty, editable edit that accepts a typed line.
        QCOMPARE(openBuilder(0, false, QString(), [&] {
                     answerNextModal([&](QWidget*) {
                         shownNext = customCommandDialog()->commandEdit->text();
                         heldNext = customCommandDialog()->commandEdit->isReadOnly();
                         QTest::keyClicks(customCommandDialog()->commandEdit, "Emote2 y");
                         click(customCommandDialog()->okButton);
                     });
                     QTest::keyClick(builder->commandBox, Qt::Key_End);
                 }),
                 ModalResult::Ok);
        QCOMPARE(shownNext, QString());
        QVERIFY(!heldNext);
        QCOMPARE(builder->command, QString("Emote2 y"));
    }

    // After a cancelled custom-command dialog the builder stays open on "Custom"; its OK offers the
    // custom-command dialog again instead of writing a line "Custom ...".
    void okOnCustomAsksForTheLineAgain()
    {
        QString afterCancel;
        QString secondShowing;
        // The cancelled dialog leaves the builder open on Custom. Its OK only brings the dialog
        // back, which modalsDuring records, and still holds "Emote2 x". The builder stays open
        // because no line came from the dialog, and the second OK in the dialog writes the line.
        QCOMPARE(openBuilder(0, false, QString(), [&] {
                     answerNextModal([&](QWidget*) {
                         typeInto(customCommandDialog()->commandEdit, "Emote2 x");
                         click(customCommandDialog()->cancelButton);
                     });
                     QTest::keyClick(builder->commandBox, Qt::Key_End);
                     afterCancel = builder->commandBox->currentText() + (builder->isVisible() ? " open" : " closed");
                     const QStringList cancelled = modalsDuring([&] { click(builder->okButton); });
                     QCOMPARE(cancelled, QStringList{"customCommandDialog"});
                     QVERIFY(builder->isVisible());
                     answerNextModal([&](QWidget*) {
                         secondShowing = customCommandDialog()->commandEdit->text();
                         click(customCommandDialog()->okButton);
                     });
                     click(builder->okButton);
                 }),
                 ModalResult::Ok);
        QCOMPARE(afterCancel, QString("Custom open"));
        QCOMPARE(secondShowing, QString("Emote2 x"));
        QCOMPARE(builder->command, QString("Emote2 x"));
    }

    void cancelOnCustomLeavesTheCommandAlone()
    {
        builder->command = "earlier line";
        // End opens the custom-command dialog, which modalsDuring notes. The builder's Cancel
        // afterwards keeps the earlier command.
        QCOMPARE(openBuilder(0, false, QString(), [&] {
                     const QStringList opened =
                         modalsDuring([&] { QTest::keyClick(builder->commandBox, Qt::Key_End); });
                     QCOMPARE(opened, QStringList{"customCommandDialog"});
                     click(builder->cancelButton);
                 }),
                 ModalResult::Cancel);
        QCOMPARE(builder->command, QString("earlier line"));
    }

    // A line being changed that no catalogue command makes arrives as "Custom" with the whole line:
    // the custom-command dialog opens at once holding it, and the builder's window stays hidden.
    void customPresetOffersTheWholeLine()
    {
        // In edit mode, index 35 with the whole line opens the dialog at once holding that line,
        // and OK returns it unchanged. The counter proves the builder never shows.
        builder->commandIndex = 35;
        builder->editMode = true;
        builder->argument = "Emote2 x";
        ShowCounter counter(builder);
        QString offered;
        answerNextModal([&](QWidget*) {
            offered = customCommandDialog()->commandEdit->text();
            click(customCommandDialog()->okButton);
        });
        QCOMPARE(builder->exec(), ModalResult::Ok);
        QCOMPARE(offered, QString("Emote2 x"));
        QCOMPARE(builder->command, QString("Emote2 x"));
        QCOMPARE(counter.shown, 0);
    }

    // A description file that exists but cannot be read: the error box shows, the description
    // keeps its text, and the spell book's result still ends the builder.
    void unreadableDescription()
    {
        QTemporaryDir folder;
        // CastSpell.dsc exists as a link to the process's memory file, so the builder finds the
        // file yet cannot read text from it. The message box must name the file.
        QVERIFY(QFile::link("/proc/self/mem", folder.filePath("CastSpell.dsc")));
        builder->descriptionFolder = folder.path() + "/";
        MessageBoxSeen seen;
        QCOMPARE(openBuilder(13, false, QString(), [&] {
                     answerNextModal([&](QWidget*) {
                         answerNextMessageBox(&seen);
                         click(spellBook()->addButton);
                     });
                     step(builder->commandBox, 1);
                 }),
                 ModalResult::Ok);
        QVERIFY(seen.shown);
        QVERIFY2(seen.text.contains("CastSpell.dsc"), qPrintable(seen.text));
        // The description stays at the fallback text while the spell book's Add still composes the
        // line.
        QCOMPARE(builder->descriptionText->text(), QString("No description available"));
        QCOMPARE(builder->command, QString("CastSpell Clumsy"));
    }

    void shippedDescriptionsFitTheLabel()
    {
        // Each catalogue entry's shipped description must be readable, not the fallback. Wrapped
        // in the label's font and width, it must fit the label's height.
        const QFontMetrics metrics(builder->descriptionText->font());
        const QRect area(QPoint(), builder->descriptionText->size());
        for (const CommandDef& entry : commandCatalogue) {
            // Built from data and size, so descFile needs no terminating null.
            const QString file = QString::fromLatin1(entry.descFile.data(), entry.descFile.size());
            const QString text = builder->readDescription(kShippedProgramDir + "/desc/" + file);
            QVERIFY2(text != "No description available", qPrintable(file));
            const QRect needed = metrics.boundingRect(area, Qt::TextWordWrap, text);
            QVERIFY2(needed.height() <= area.height(), qPrintable(file));
        }
    }
};

// Runs the private slots in order, with the QApplication the windows need.
QTEST_MAIN(TestCommandBuilder)
#include "tst_commandbuilder.moc"
