/*
 * Defines the spell book's data and two lookups over it. spellTable is a constant array of 64
 * entries in spell book order, eight per circle, each with its name, circle, words of power and up
 * to four reagents. manaCost maps a circle number to its cost through a small array indexed from
 * circle 1. findSpell walks spellTable front to back comparing names exactly. Both read only
 * constant data, so they need no set-up, keep no state between calls and can be called in any
 * order.
 */
#include "core/SpellTable.h"

#include <algorithm>

// Each entry's circle equals its index divided by eight, plus one: entry 17, Fireball, gives 17 /
// 8 + 1 = 3. An entry with fewer than four reagents leaves its later places as empty string_views.
// The array's size is fixed at SpellCount, so a 65th entry fails to compile, while a missing one
// would quietly leave the last entry with an empty name and circle 0. A name given twice would
// make findSpell find only the first, since the search stops at the first match.
const std::array<Spell, SpellCount> spellTable{{
    {"Clumsy", 1, "Uus Jux", {"Blood Moss", "Nightshade"}},
    {"Create Food", 1, "In Mani Ylem", {"Garlic", "Ginseng", "Mandrake Root"}},
    {"Night Sight", 1, "In Lor", {"Spiders Silk", "Sulphurous Ash"}},
    {"Heal", 1, "In Mani", {"Garlic", "Ginseng", "Spiders Silk"}},
    {"Feeblemind", 1, "Rel Wis", {"Nightshade", "Ginseng"}},
    {"Magic Arrow", 1, "In Por Ylem", {"Black Pearl", "Nightshade"}},
    {"Reactive Armor", 1, "Flam Sanct", {"Garlic", "Spiders Silk", "Sulphurous Ash"}},
    {"Weaken", 1, "Des Mani", {"Garlic", "Nightshade"}},
    {"Agility", 2, "Ex Uus", {"Blood Moss", "Mandrake Root"}},
    {"Cunning", 2, "Uus Wis", {"Nightshade", "Mandrake Root"}},
    {"Cure", 2, "An Nox", {"Garlic", "Ginseng"}},
    {"Harm", 2, "An Mani", {"Nightshade", "Spiders Silk"}},
    {"Magic Trap", 2, "In Jux", {"Garlic", "Spiders Silk", "Sulphurous Ash"}},
    {"Magic Untrap", 2, "An Jux", {"Blood Moss", "Sulphurous Ash"}},
    {"Protection", 2, "Uus Sanct", {"Garlic", "Ginseng", "Sulphurous Ash"}},
    {"Strength", 2, "Uus Mani", {"Mandrake Root", "Nightshade"}},
    {"Bless", 3, "Rel Sanct", {"Mandrake Root", "Garlic"}},
    {"Fireball", 3, "Vas Flam", {"Black Pearl", "Sulphurous Ash"}},
    {"Magic Lock", 3, "An Por", {"Blood Moss", "Garlic", "Sulphurous Ash"}},
    {"Unlock", 3, "Ex Por", {"Blood Moss", "Sulphurous Ash"}},
    {"Poison", 3, "In Nox", {"Nightshade"}},
    {"Telekinesis", 3, "Ort Por Ylem", {"Blood Moss", "Mandrake Root"}},
    {"Teleport", 3, "Rel Por", {"Blood Moss", "Mandrake Root"}},
    {"Wall of Stone", 3, "In Sanct Ylem", {"Blood Moss", "Garlic"}},
    {"Arch Cure", 4, "Vas An Nox", {"Garlic", "Ginseng", "Mandrake Root"}},
    {"Arch Protection", 4, "Vas Uus Sanct", {"Garlic", "Ginseng", "Mandrake Root", "Sulphurous Ash"}},
    {"Curse", 4, "Des Sanct", {"Garlic", "Nightshade", "Sulphurous Ash"}},
    {"Fire Field", 4, "In Flam Grav", {"Black Pearl", "Spiders Silk", "Sulphurous Ash"}},
    {"Recall", 4, "Kal Ort Por", {"Black Pearl", "Blood Moss", "Mandrake Root"}},
    {"Greater Heal", 4, "In Vas Mani", {"Garlic", "Ginseng", "Mandrake Root", "Spiders Silk"}},
    {"Lightning", 4, "Por Ort Grav", {"Black Pearl", "Mandrake Root", "Sulphurous Ash"}},
    {"Mana Drain", 4, "Ort Rel", {"Black Pearl", "Mandrake Root", "Spiders Silk"}},
    {"Blade Spirits", 5, "In Jux Hur Ylem", {"Black Pearl", "Mandrake Root", "Nightshade"}},
    {"Dispel Field", 5, "An Grav", {"Black Pearl", "Garlic", "Spiders Silk", "Sulphurous Ash"}},
    {"Incognito", 5, "Kal In Ex", {"Blood Moss", "Garlic", "Nightshade"}},
    {"Magic Reflection", 5, "In Jux Sanct", {"Garlic", "Spiders Silk", "Mandrake Root"}},
    {"Mind Blast", 5, "Por Corp Wis", {"Black Pearl", "Mandrake Root", "Nightshade", "Sulphurous Ash"}},
    {"Paralyze", 5, "An Ex Por", {"Garlic", "Mandrake Root", "Spiders Silk"}},
    {"Poison Field", 5, "In Nox Grav", {"Black Pearl", "Nightshade", "Spiders Silk"}},
    {"Summon Creature", 5, "Kal Xen", {"Spiders Silk", "Blood Moss", "Mandrake Root"}},
    {"Dispel", 6, "An Ort", {"Garlic", "Mandrake Root", "Sulphurous Ash"}},
    {"Energy Bolt", 6, "Corp Por", {"Black Pearl", "Nightshade"}},
    {"Explosion", 6, "Vas Ort Flam", {"Black Pearl", "Mandrake Root", "Sulphurous Ash"}},
    {"Invisibility", 6, "An Lor Xen", {"Blood Moss", "Nightshade"}},
    {"Mark", 6, "Kal Por Ylem", {"Black Pearl", "Mandrake Root", "Blood Moss"}},
    {"Mass Curse", 6, "Vas Des Sanct", {"Garlic", "Mandrake Root", "Nightshade", "Sulphurous Ash"}},
    {"Paralyze Field", 6, "In Ex Grav", {"Black Pearl", "Ginseng", "Spiders Silk"}},
    {"Reveal", 6, "Wis Quas", {"Sulphurous Ash", "Blood Moss"}},
    {"Gate Travel", 7, "Vas Rel Por", {"Black Pearl", "Mandrake Root", "Sulphurous Ash"}},
    {"Chain Lightning", 7, "Vas Ort Grav", {"Black Pearl", "Mandrake Root", "Sulphurous Ash", "Blood Moss"}},
    {"Flame Strike", 7, "Kal Vas Flam", {"Spiders Silk", "Sulphurous Ash"}},
    {"Mana Vampire", 7, "Ort Sanct", {"Black Pearl", "Mandrake Root", "Blood Moss", "Spiders Silk"}},
    {"Mass Dispel", 7, "Vas An Ort", {"Garlic", "Black Pearl", "Mandrake Root", "Sulphurous Ash"}},
    {"Meteor Swarm", 7, "Kal Flam Des Ylem", {"Blood Moss", "Mandrake Root", "Spiders Silk", "Sulphurous Ash"}},
    {"Polymorph", 7, "Vas Ylem Rel", {"Blood Moss", "Mandrake Root", "Spiders Silk"}},
    {"Energy Field", 7, "In Sanct Grav", {"Black Pearl", "Mandrake Root", "Spiders Silk", "Sulphurous Ash"}},
    {"Resurrection", 8, "An Corp", {"Ginseng", "Garlic", "Blood Moss"}},
    {"Energy Vortex", 8, "Vas Corp Por", {"Black Pearl", "Mandrake Root", "Nightshade", "Blood Moss"}},
    {"Summon Daemon", 8, "Kal Vas Xen Corp", {"Sulphurous Ash", "Mandrake Root", "Blood Moss", "Spiders Silk"}},
    {"Earth Elemental", 8, "Kal Vas Xen Ylem", {"Blood Moss", "Mandrake Root", "Spiders Silk"}},
    {"Fire Elemental", 8, "Kal Vas Xen Flam", {"Blood Moss", "Mandrake Root", "Spiders Silk", "Sulphurous Ash"}},
    {"Water Elemental", 8, "Kal Vas Xen An Flam", {"Blood Moss", "Mandrake Root", "Spiders Silk"}},
    {"Air Elemental", 8, "Kal Vas Xen Hur", {"Blood Moss", "Mandrake Root", "Spiders Silk"}},
    {"Earthquake", 8, "In Vas Por", {"Ginseng", "Mandrake Root", "Sulphurous Ash", "Blood Moss"}},
}};

int manaCost(int circle)
{
    // kCost[0] is the cost of circle 1, so the costs run from 4 for circle 1 up to 50 for circle
    // 8; circle 3, for example, reads kCost[2], which is 9.
    static constexpr std::array<int, CircleCount> kCost{4, 6, 9, 11, 14, 20, 40, 50};
    // The range test runs before the index because kCost has only CircleCount places: circle 0, 9
    // or a negative number returns 0 instead of reading outside the array. The subtraction is done
    // in int before the cast, so circle 1 gives index 0 and never a wrapped value.
    return circle >= 1 && circle <= CircleCount ? kCost[static_cast<std::size_t>(circle - 1)] : 0;
}

const Spell* findSpell(std::string_view name)
{
    // A linear search over the 64 entries using string_view equality, so "heal" or "Heal " finds
    // nothing, and an empty name finds nothing, since every entry has a name.
    const auto found = std::ranges::find_if(spellTable, [name](const Spell& spell) { return spell.name == name; });
    // The pointer refers into the static table, so it stays valid for the whole run and the caller
    // must not free it.
    return found == spellTable.end() ? nullptr : &*found;
}
