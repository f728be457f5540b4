#pragma once

#include <array>
#include <string_view>

// One spell of the game client's spell book.
struct Spell {
    std::string_view name;  // as listed and as a "CastSpell" line stores it; unique
    int circle;             // 1 to 8
    std::string_view words; // the words of power
    // Reagent places 1 to 4, top to bottom; the places after the last reagent are empty.
    std::array<std::string_view, 4> reagents;
};

inline constexpr int CircleCount = 8;
inline constexpr int SpellsPerCircle = 8;
inline constexpr int SpellCount = CircleCount * SpellsPerCircle;

// The 64 spells, circle 1 to 8, eight per circle, in the order the spell book lists them.
extern const std::array<Spell, SpellCount> spellTable;

// The mana a spell of `circle` (1 to 8) costs; 0 for any other number.
[[nodiscard]] int manaCost(int circle);

// The spell whose name equals `name` exactly (letter case included, no trimming); null when none.
[[nodiscard]] const Spell* findSpell(std::string_view name);
