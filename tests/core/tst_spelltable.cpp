// The spell table: 64 spells in eight circles, mana costs, words of power and reagents.

#include "core/SpellTable.h"

#include <QTest>

#include <set>

namespace {

// Converts the table's bytes one per character using the view's explicit size, so the view need
// not end in a NUL.
QString text(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestSpellTable : public QObject {
    Q_OBJECT

private slots:
    // Index i lies in circle i / 8 + 1: for example, indexes 0 to 7 are circle 1, 8 is circle 2,
    // and 63 is circle 8.
    void eightCirclesOfEightInOrder()
    {
        QCOMPARE(static_cast<int>(spellTable.size()), 64);
        for (int i = 0; i < SpellCount; ++i)
            QCOMPARE(spellTable[static_cast<std::size_t>(i)].circle, i / 8 + 1);
    }

    // Each row gives a table index, a name, the words of power and all four reagent places, with
    // unused places as empty strings.
    void spells_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("reagents");
        QTest::newRow("Clumsy") << 0 << "Clumsy" << "Uus Jux" << QStringList{"Blood Moss", "Nightshade", "", ""};
        QTest::newRow("Heal") << 3 << "Heal" << "In Mani" << QStringList{"Garlic", "Ginseng", "Spiders Silk", ""};
        QTest::newRow("Weaken") << 7 << "Weaken" << "Des Mani" << QStringList{"Garlic", "Nightshade", "", ""};
        QTest::newRow("Agility") << 8 << "Agility" << "Ex Uus" << QStringList{"Blood Moss", "Mandrake Root", "", ""};
        QTest::newRow("Magic Untrap") << 13 << "Magic Untrap" << "An Jux"
                                      << QStringList{"Blood Moss", "Sulphurous Ash", "", ""};
        QTest::newRow("Fireball") << 17 << "Fireball" << "Vas Flam" << QStringList{"Black Pearl", "Sulphurous Ash", "", ""};
        QTest::newRow("Poison") << 20 << "Poison" << "In Nox" << QStringList{"Nightshade", "", "", ""};
        QTest::newRow("Arch Protection") << 25 << "Arch Protection" << "Vas Uus Sanct"
                                         << QStringList{"Garlic", "Ginseng", "Mandrake Root", "Sulphurous Ash"};
        QTest::newRow("Summon Creature") << 39 << "Summon Creature" << "Kal Xen"
                                         << QStringList{"Spiders Silk", "Blood Moss", "Mandrake Root", ""};
        QTest::newRow("Reveal") << 47 << "Reveal" << "Wis Quas" << QStringList{"Sulphurous Ash", "Blood Moss", "", ""};
        QTest::newRow("Mana Vampire") << 51 << "Mana Vampire" << "Ort Sanct"
                                      << QStringList{"Black Pearl", "Mandrake Root", "Blood Moss", "Spiders Silk"};
        QTest::newRow("Water Elemental") << 61 << "Water Elemental" << "Kal Vas Xen An Flam"
                                         << QStringList{"Blood Moss", "Mandrake Root", "Spiders Silk", ""};
        QTest::newRow("Earthquake") << 63 << "Earthquake" << "In Vas Por"
                                    << QStringList{"Ginseng", "Mandrake Root", "Sulphurous Ash", "Blood Moss"};
    }
    void spells()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, words);
        QFETCH(QStringList, reagents);
        // The index comes straight from the row. Every index used is below 64, as the first test
        // checks.
        const Spell& spell = spellTable[static_cast<std::size_t>(position)];
        QCOMPARE(text(spell.name), name);
        QCOMPARE(text(spell.words), words);
        QStringList places;
        for (std::string_view reagent : spell.reagents)
            places << text(reagent);
        QCOMPARE(places, reagents);
        // findSpell returns a pointer into spellTable itself, so it must equal the entry's own
        // address.
        QCOMPARE(findSpell(name.toStdString()), &spell);
    }

    void namesAreUnique()
    {
        // The set drops repeats, so a size equal to SpellCount shows that no two names are equal.
        std::set<std::string_view> names;
        for (const Spell& spell : spellTable)
            names.insert(spell.name);
        QCOMPARE(static_cast<int>(names.size()), SpellCount);
    }

    // Reagents fill the places from the first on, are drawn from the eight reagents, and a spell
    // needs at least one; Poison alone needs only one.
    void reagentsFillThePlacesFromTheTop()
    {
        const std::set<std::string_view> eight{"Black Pearl",   "Blood Moss", "Garlic",       "Ginseng",
                                               "Mandrake Root", "Nightshade", "Spiders Silk", "Sulphurous Ash"};
        QStringList singleReagent;
        for (const Spell& spell : spellTable) {
            // Counts the leading places that are filled. The loop stops at the first empty place
            // or after the fourth.
            int count = 0;
            while (count < 4 && !spell.reagents[static_cast<std::size_t>(count)].empty())
                ++count;
            QVERIFY(count >= 1);
            for (int place = 0; place < 4; ++place) {
                const std::string_view reagent = spell.reagents[static_cast<std::size_t>(place)];
                // Places before count must name one of the eight reagents, and places after it
                // must be empty. This rules out a gap followed by a reagent.
                QVERIFY2(place < count ? eight.contains(reagent) : reagent.empty(), spell.name.data());
            }
            if (count == 1)
                singleReagent << text(spell.name);
        }
        QCOMPARE(singleReagent, QStringList{"Poison"});
    }

    // Rows for circles 1 to 8 take costs from the array, so circle 3 gives costs[2] = 9. Circles 0
    // and 9 lie outside the range and cost 0.
    void manaCost_data()
    {
        QTest::addColumn<int>("circle");
        QTest::addColumn<int>("cost");
        const int costs[] = {4, 6, 9, 11, 14, 20, 40, 50};
        for (int circle = 1; circle <= 8; ++circle)
            QTest::addRow("circle %d", circle) << circle << costs[circle - 1];
        QTest::newRow("below") << 0 << 0;
        QTest::newRow("above") << 9 << 0;
    }
    void manaCost()
    {
        QFETCH(int, circle);
        QFETCH(int, cost);
        // The :: prefix reaches the free function, which this slot's own name, manaCost, hides.
        QCOMPARE(::manaCost(circle), cost);
    }

    // findSpell matches names byte for byte: no case folding, no trimming of blanks, and no match
    // for an empty string or any other word.
    void findSpellIsExact_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "fireball";
        QTest::newRow("trailing blank") << "Fireball ";
        QTest::newRow("leading blank") << " Fireball";
        QTest::newRow("empty") << "";
        QTest::newRow("keyword") << "CastSpell";
    }
    void findSpellIsExact()
    {
        QFETCH(QString, name);
        QCOMPARE(findSpell(name.toStdString()), nullptr);
    }
};

// Generates main() with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestSpellTable)
#include "tst_spelltable.moc"
