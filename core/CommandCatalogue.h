#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a command takes after its keyword, and so what the command builder offers for it.
enum class ArgumentKind {
    None,      // no argument
    Text,      // any text the user types
    Direction, // one entry of the direction list
    Gump,      // one entry of the gump list (windows of the game client)
    Skill,     // one entry of the skill list
    Hand,      // one entry of the hand list
    Spell,     // a spell chosen in the spell book
    Custom,    // a whole line typed by the user; the keyword itself is never written
};

// One command of the game client that a macro line can hold.
struct CommandDef {
    std::string_view keyword;  // written at the head of the line, byte for byte
    ArgumentKind kind;
    std::string_view descFile; // the description file's name, in the folder "desc" beside the program
};

inline constexpr int CommandCount = 36;

// The commands in the order of the builder's command box: an entry's number is its position there.
extern const std::array<CommandDef, CommandCount> commandCatalogue;

// The entries that a list kind offers, in order; empty for the kinds without a list.
[[nodiscard]] std::span<const std::string_view> argumentList(ArgumentKind kind);

// The number of the first entry whose keyword equals `keyword` without regard to letter case
// (ASCII letters only), -1 when there is none.
[[nodiscard]] int findCommandIndex(std::string_view keyword);

// The position of the first entry of the list of `kind` that equals `argument` without regard to
// letter case (ASCII letters only); -1 when there is none or the kind has no list.
[[nodiscard]] int findArgumentIndex(ArgumentKind kind, std::string_view argument);

// The line that the command builder gives back when it is opened on the macro line `line` and
// confirmed at once: `line` itself, but with the catalogue's spelling of its keyword and of its list
// entry. The keyword is the text before the first blank, the argument all the text after it; a line
// without a blank has no argument. No value when the builder cannot show the line as it is, because
// OK would then write another line:
// - a keyword that the catalogue lacks, and "Custom", which makes no line of its own;
// - a command that takes an argument, without one ("Say", "Walk");
// - anything after a command that takes none, a lone blank included ("Bow extra", "Bow ");
// - an argument that is no entry of the command's list, or for "CastSpell" no spell's exact name.
[[nodiscard]] std::optional<std::string> builderForm(std::string_view line);

// The kind of the entry whose keyword equals `text` exactly; None when no entry does.
[[nodiscard]] ArgumentKind kindOfKeyword(std::string_view text);

// The description file of a command box entry: the entry's own file, or `text` followed by
// ".dsc" for a text that is no keyword (".dsc" when nothing is selected).
[[nodiscard]] std::string descriptionFileName(std::string_view text);

// A description file's text: its lines read with the client's line rules and joined with nothing
// between them. No value when no regular file of that name exists. Throws IoError when the file
// exists but cannot be read.
[[nodiscard]] std::optional<std::string> readDescriptionFile(const std::string& path);
