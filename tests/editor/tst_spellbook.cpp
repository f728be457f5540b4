// The spell book: circles, the list and its highlight, the six labels, preselection, Add and
// Cancel, and the state that one showing leaves for the next.

#include "DialogTestKit.h"

#include "platform/DesignScale.h"
#include "platform/ModalResult.h"
#include "support/ModalAnswerer.h"

#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>

#include <memory>

namespace {

// The radio button checked, the circle listed, the number of entries and the highlighted entry.
QString listState(SpellBook* book)
{
    // The result stays 0 if no radio button is checked.
    int checked = 0;
    // Tags 1 to 9 map to circleButtons indices 0 to 8, and tag 9 is the "All" button.
    for (int tag = 1; tag <= 9; ++tag) {
        if (book->circleButtons[static_cast<std::size_t>(tag - 1)]->isChecked())
            checked = tag;
    }
    // A negative row means nothing is highlighted, which is reported as "nothing".
    const int row = selectedRow(book->spellList);
    // After creation, for example, this gives "checked 1, circle 1, 8 entries, Clumsy".
    return QString("checked %1, circle %2, %3 entries, %4")
        .arg(checked)
        .arg(book->shownCircle)
        .arg(book->spellList->count())
        .arg(row < 0 ? QString("nothing") : book->spellList->item(row)->text());
}

// The words of power, the mana cost and reagent places 1 to 4, separated by "|".
QString shownLabels(SpellBook* book)
{
    QStringList texts{book->wordsLabel->text(), book->manaLabel->text()};
    // Empty reagent places stay as empty fields. Clumsy's two reagents therefore end in "||" for
    // places 3 and 4.
    for (QLabel* place : book->reagentLabels)
        texts << place->text();
    return texts.join('|');
}

// Runs a script of user steps: "radio:5" clicks a radio button, "row:Bless" clicks that entry,
// "dblclick:Bless" double-clicks it, "down" presses the Down key in the list, "select:Name" is a
// caller's preselection, "add" and "cancel" click the buttons.
void run(SpellBook* book, const QStringList& steps)
{
    for (const QString& step : steps) {
        // The text before the first colon is the command. section(':', 1) keeps everything after
        // it, so "select:" yields an empty argument.
        const QString what = step.section(':', 0, 0);
        const QString argument = step.section(':', 1);
        // The row is looked up only for the row steps. It is -1 unless exactly one entry matches
        // the argument exactly.
        const auto row = [&] {
            const auto items = book->spellList->findItems(argument, Qt::MatchExactly);
            return items.size() == 1 ? book->spellList->row(items.first()) : -1;
        };
        // "radio:9" clicks the "All" button.
        if (what == "radio")
            click(book->circleButtons[static_cast<std::size_t>(argument.toInt() - 1)]);
        else if (what == "row")
            clickRow(book->spellList, row());
        else if (what == "dblclick")
            doubleClickRow(book->spellList, row());
        else if (what == "down")
            QTest::keyClick(book->spellList, Qt::Key_Down);
        else if (what == "select")
            book->selectSpell(argument);
        else if (what == "add")
            click(book->addButton);
        else if (what == "cancel")
            click(book->cancelButton);
        else
            qFatal("unknown step");
    }
}

// These are the expected labels for Clumsy and Fireball, each with two reagents and places 3 and 4
// empty.
const QString kClumsy = "Words of Power: Uus Jux|Mana Cost: 4|Blood Moss|Nightshade||";
const QString kFireball = "Words of Power: Vas Flam|Mana Cost: 9|Black Pearl|Sulphurous Ash||";

} // namespace

class TestSpellBook : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogKit> windows;
    // The pointer comes from spellBook() in init(). cleanup() drops the kit, and the next init()
    // sets the pointer again.
    SpellBook* book = nullptr;

private slots:
    void init()
    {
        // Each test gets a new kit built from the builder fixtures, so no state from one test's
        // showings carries into the next.
        windows = std::make_unique<DialogKit>(QString(HLVN_FIXTURES_DIR "/builder"));
        book = spellBook();
    }
    void cleanup() { windows.reset(); }

    void windowAsLaidOut()
    {
        QCOMPARE(book->windowTitle(), QString("HalvornWizard - Cast Spell"));
        QCOMPARE(book->size(), DesignScale::size(501, 324));
        QVERIFY(!(book->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(book->windowFlags() & Qt::WindowSystemMenuHint));
        QStringList captions;
        for (QRadioButton* button : book->circleButtons) {
            // Every radio button's parent is the book itself.
            QCOMPARE(button->parentWidget(), book);
            captions << button->text();
        }
        QCOMPARE(captions, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "All"}));
        QCOMPARE(book->addButton->caption(), QString("Add"));
        QCOMPARE(book->cancelButton->caption(), QString("Cancel"));
    }

    void afterCreation()
    {
        // A highlight on its own does not set currentSpell, which stays empty until Add, a
        // double-click or a preselection sets it.
        QCOMPARE(listState(book), QString("checked 1, circle 1, 8 entries, Clumsy"));
        QCOMPARE(shownLabels(book), kClumsy);
        QCOMPARE(book->currentSpell, QString());
    }

    void userSteps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("spell");
        // Fireball is not in circle 5, so the preselection checks and lists circle 3 and
        // highlights Fireball there.
        QTest::newRow("preselect while another circle is listed")
            << QStringList{"radio:5", "select:Fireball"} << "checked 3, circle 3, 8 entries, Fireball" << kFireball
            << "Fireball";
        QTest::newRow("preselect in the circle listed highlights it over the user's entry")
            << QStringList{"radio:3", "row:Bless", "select:Fireball"} << "checked 3, circle 3, 8 entries, Fireball"
            << kFireball << "Fireball";
        QTest::newRow("preselect in the circle listed at start")
            << QStringList{"select:Weaken"} << "checked 1, circle 1, 8 entries, Weaken"
            << "Words of Power: Des Mani|Mana Cost: 4|Garlic|Nightshade||" << "Weaken";
        // The match is case-sensitive. Nothing in the list changes, yet currentSpell keeps the
        // given text.
        QTest::newRow("preselect in other letter case is no spell")
            << QStringList{"select:fireball"} << "checked 1, circle 1, 8 entries, Clumsy" << kClumsy << "fireball";
        // After radio:2 the list shows circle 2 with its first entry, but the labels still show
        // Clumsy because the radio click does not change them.
        QTest::newRow("preselect with a trailing blank is no spell")
            << QStringList{"radio:2", "select:Fireball "} << "checked 2, circle 2, 8 entries, Agility" << kClumsy
            << "Fireball ";
        QTest::newRow("preselect while All is listed lists its circle")
            << QStringList{"radio:9", "select:Cure"} << "checked 2, circle 2, 8 entries, Cure"
            << "Words of Power: An Nox|Mana Cost: 6|Garlic|Ginseng||" << "Cure";
        QTest::newRow("All lists 64 and highlights the current spell")
            << QStringList{"select:Summon Creature", "radio:9"} << "checked 9, circle 9, 64 entries, Summon Creature"
            << "Words of Power: Kal Xen|Mana Cost: 14|Spiders Silk|Blood Moss|Mandrake Root|" << "Summon Creature";
        // Clicking the checked button again keeps Heal highlighted instead of going back to the
        // first entry. A row click leaves currentSpell empty.
        QTest::newRow("the checked radio button again changes nothing")
            << QStringList{"row:Heal", "radio:1"} << "checked 1, circle 1, 8 entries, Heal"
            << "Words of Power: In Mani|Mana Cost: 4|Garlic|Ginseng|Spiders Silk|" << "";
        QTest::newRow("another circle highlights its first entry, labels stay on the spell")
            << QStringList{"select:Fireball", "radio:4"} << "checked 4, circle 4, 8 entries, Arch Cure" << kFireball
            << "Fireball";
        QTest::newRow("one reagent") << QStringList{"radio:3", "row:Poison"} << "checked 3, circle 3, 8 entries, Poison"
                                     << "Words of Power: In Nox|Mana Cost: 9|Nightshade|||" << "";
        QTest::newRow("four reagents")
            << QStringList{"radio:7", "row:Mana Vampire"} << "checked 7, circle 7, 8 entries, Mana Vampire"
            << "Words of Power: Ort Sanct|Mana Cost: 40|Black Pearl|Mandrake Root|Blood Moss|Spiders Silk" << "";
        // Switching circles keeps the words and mana of the last spell shown, but only its first
        // two reagent places, as the expected string shows.
        QTest::newRow("a circle without the spell keeps words, mana and two places")
            << QStringList{"radio:4", "row:Arch Protection", "radio:1"} << "checked 1, circle 1, 8 entries, Clumsy"
            << "Words of Power: Vas Uus Sanct|Mana Cost: 11|Garlic|Ginseng||" << "";
        QTest::newRow("three reagents after four empty the fourth place")
            << QStringList{"radio:4", "row:Arch Protection", "radio:1", "row:Heal"}
            << "checked 1, circle 1, 8 entries, Heal" << "Words of Power: In Mani|Mana Cost: 4|Garlic|Ginseng|Spiders Silk|"
            << "";
        QTest::newRow("the keyboard selects too")
            << QStringList{"down"} << "checked 1, circle 1, 8 entries, Create Food"
            << "Words of Power: In Mani Ylem|Mana Cost: 4|Garlic|Ginseng|Mandrake Root|" << "";
        // The empty preselection clears currentSpell but leaves circle 1 and Heal in place from
        // the step before.
        QTest::newRow("an empty preselection changes only the spell")
            << QStringList{"radio:2", "select:Heal", "select:"} << "checked 1, circle 1, 8 entries, Heal"
            << "Words of Power: In Mani|Mana Cost: 4|Garlic|Ginseng|Spiders Silk|" << "";
    }
    void userSteps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, labels);
        QFETCH(QString, spell);
        // The book is shown and exposed so that clicks and keys reach the list. The showing tests
        // use exec() instead.
        book->show();
        QVERIFY(QTest::qWaitForWindowExposed(book));
        run(book, steps);
        QCOMPARE(listState(book), list);
        QCOMPARE(shownLabels(book), labels);
        QCOMPARE(book->currentSpell, spell);
    }

    // A click below the last entry, or a Ctrl-click on the highlighted one, is no choice: the
    // highlight stays.
    void clickBelowTheEntriesKeepsTheHighlight()
    {
        book->show();
        QVERIFY(QTest::qWaitForWindowExposed(book));
        run(book, {"row:Heal"});
        // The point lies 4 pixels above the bottom of the viewport, below the last of the eight
        // entries.
        QTest::mouseClick(book->spellList->viewport(), Qt::LeftButton, {},
                          QPoint(10, book->spellList->viewport()->height() - 4));
        QCOMPARE(listState(book), QString("checked 1, circle 1, 8 entries, Heal"));
        QTest::mouseClick(book->spellList->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(book->spellList, 3));
        QCOMPARE(listState(book), QString("checked 1, circle 1, 8 entries, Heal"));
    }

    // Nor can the keyboard take the highlight away: Ctrl+Space on the highlighted entry would
    // toggle it off in a plain list.
    void keysKeepTheHighlight_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("list");
        QTest::newRow("Ctrl+Space") << QStringList{"Ctrl+Space"} << "checked 1, circle 1, 8 entries, Heal";
        QTest::newRow("Ctrl+Space twice") << QStringList{"Ctrl+Space", "Ctrl+Space"}
                                          << "checked 1, circle 1, 8 entries, Heal";
        QTest::newRow("Ctrl+Shift+Space") << QStringList{"Ctrl+Shift+Space"} << "checked 1, circle 1, 8 entries, Heal";
        QTest::newRow("Ctrl+Alt+Space") << QStringList{"Ctrl+Alt+Space"} << "checked 1, circle 1, 8 entries, Heal";
        QTest::newRow("Ctrl+Select") << QStringList{"Ctrl+Select"} << "checked 1, circle 1, 8 entries, Heal";
        QTest::newRow("Space") << QStringList{"Space"} << "checked 1, circle 1, 8 entries, Heal";
        QTest::newRow("Ctrl+Down, then Ctrl+Space") << QStringList{"Ctrl+Down", "Ctrl+Space"}
                                                    << "checked 1, circle 1, 8 entries, Feeblemind";
        QTest::newRow("Ctrl+End, Ctrl+Home, Ctrl+Space") << QStringList{"Ctrl+End", "Ctrl+Home", "Ctrl+Space"}
                                                         << "checked 1, circle 1, 8 entries, Clumsy";
        QTest::newRow("Ctrl+A") << QStringList{"Ctrl+A", "Ctrl+Space"} << "checked 1, circle 1, 8 entries, Heal";
    }
    void keysKeepTheHighlight()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, list);
        book->show();
        QVERIFY(QTest::qWaitForWindowExposed(book));
        run(book, {"row:Heal"});
        for (const QString& key : keys) {
            // Only the first combination of the parsed sequence is used, split into its key and
            // modifiers.
            const QKeyCombination combination = QKeySequence::fromString(key)[0];
            QTest::keyClick(book->spellList, combination.key(), combination.keyboardModifiers());
            // After each key, something must still be highlighted. The key's name is given in the
            // failure message.
            QVERIFY2(selectedRow(book->spellList) >= 0, qPrintable(key));
        }
        QCOMPARE(listState(book), list);
    }

    void showing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("spell");
        // Add with nothing chosen takes the highlighted first entry, Clumsy, even though
        // currentSpell was empty.
        QTest::newRow("Add after start") << QStringList{"add"} << ModalResult::Ok << "Clumsy";
        QTest::newRow("Add after a preselection in the circle listed gives the spell")
            << QStringList{"radio:3", "row:Bless", "select:Fireball", "add"} << ModalResult::Ok << "Fireball";
        QTest::newRow("Add takes the highlighted entry, not the preselection")
            << QStringList{"select:Fireball", "row:Bless", "add"} << ModalResult::Ok << "Bless";
        QTest::newRow("Add after a preselection that is no spell takes the highlighted entry")
            << QStringList{"radio:3", "row:Bless", "select:fireball", "add"} << ModalResult::Ok << "Bless";
        // Cancel leaves currentSpell as the preselection made it, not as the highlighted Bless.
        QTest::newRow("Cancel keeps the preselection")
            << QStringList{"radio:3", "row:Bless", "select:Fireball", "cancel"} << ModalResult::Cancel << "Fireball";
        QTest::newRow("Add after the user's choice") << QStringList{"radio:2", "row:Magic Untrap", "add"}
                                                     << ModalResult::Ok << "Magic Untrap";
        // A double-click ends the showing with Ok, just as Add does.
        QTest::newRow("double-click accepts") << QStringList{"radio:6", "dblclick:Explosion"} << ModalResult::Ok
                                              << "Explosion";
    }
    void showing()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, result);
        QFETCH(QString, spell);
        // The steps run inside the modal loop, and their "add", "cancel" or double-click is what
        // ends exec().
        answerNextModal([&](QWidget*) { run(book, steps); });
        QCOMPARE(book->exec(), result);
        QVERIFY(!book->isVisible());
        QCOMPARE(book->currentSpell, spell);
    }

    void nextShowingStartsAsTheLastLeftIt()
    {
        // The first showing is cancelled after Dispel is highlighted in circle 6. The second must
        // start there rather than at circle 1 and Clumsy.
        answerNextModal([&](QWidget*) { run(book, {"radio:6", "row:Dispel", "cancel"}); });
        QCOMPARE(book->exec(), ModalResult::Cancel);
        QString list;
        QString labels;
        answerNextModal([&](QWidget*) {
            list = listState(book);
            labels = shownLabels(book);
            run(book, {"add"});
        });
        QCOMPARE(book->exec(), ModalResult::Ok);
        QCOMPARE(list, QString("checked 6, circle 6, 8 entries, Dispel"));
        QCOMPARE(labels, QString("Words of Power: An Ort|Mana Cost: 20|Garlic|Mandrake Root|Sulphurous Ash|"));
        QCOMPARE(book->currentSpell, QString("Dispel"));
    }

    void closeRequestCancelsAndEscapeDoesNothing()
    {
        bool stayedOpen = false;
        answerNextModal([&](QWidget* window) {
            // Escape is sent to the list, and the window must still be visible afterwards. The
            // close request that follows ends exec() with Cancel.
            QTest::keyClick(book->spellList, Qt::Key_Escape);
            stayedOpen = window->isVisible();
            window->close();
        });
        QCOMPARE(book->exec(), ModalResult::Cancel);
        QVERIFY(stayedOpen);
    }
};

// QTEST_MAIN runs every private slot as a test, with init() and cleanup() around each.
QTEST_MAIN(TestSpellBook)
#include "tst_spellbook.moc"
