#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a command takes after its keyword, and so what the command builder offers for it.
enum class TArgumentKind {
    akNone,      // no argument
    akText,      // any text the user types
    akDirection, // one entry of the direction list
    akGump,      // one entry of the gump list (windows of the game client)
    akSkill,     // one entry of the skill list
    akHand,      // one entry of the hand list
    akSpell,     // a spell chosen in the spell book
    akCustom,    // a whole line typed by the user; the keyword itself is never written
};

// One command of the game client that a macro line can hold.
struct TMacroCommandDef {
    std::string_view Keyword;  // written at the head of the line, byte for byte
    TArgumentKind Kind;
    std::string_view DescFile; // the description file's name, in the folder "desc" beside the program
};

inline constexpr int CommandCount = 36;

// The commands in the order of the builder's command box: an entry's number is its position there.
extern const std::array<TMacroCommandDef, CommandCount> CommandCatalogue;

// The entries that a list kind offers, in order; empty for the kinds without a list.
[[nodiscard]] std::span<const std::string_view> ArgumentList(TArgumentKind kind);

// The number of the first entry whose keyword equals `keyword` without regard to letter case
// (ASCII letters only), -1 when there is none.
[[nodiscard]] int FindCommandIndex(std::string_view keyword);

// The kind of the entry whose keyword equals `text` exactly; akNone when no entry does.
[[nodiscard]] TArgumentKind KindOfKeyword(std::string_view text);

// The description file of a command box entry: the entry's own file, or `text` followed by
// ".dsc" for a text that is no keyword (".dsc" when nothing is selected).
[[nodiscard]] std::string DescriptionFileName(std::string_view text);

// A description file's text: its lines read with the client's line rules and joined with nothing
// between them. No value when no regular file of that name exists. Throws IoError when the file
// exists but cannot be read.
[[nodiscard]] std::optional<std::string> ReadDescriptionFile(const std::string& path);
