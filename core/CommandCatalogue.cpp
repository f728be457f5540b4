/*
 * Holds the fixed command table and the lists that some commands take as arguments, and checks
 * macro lines against them. Look-ups for typed lines (findCommandIndex, findArgumentIndex,
 * builderForm) ignore ASCII letter case. kindOfKeyword and descriptionFileName match keywords byte
 * for byte. builderForm splits a line, finds its entry and rebuilds the line in the catalogue's
 * spelling. readDescriptionFile loads an entry's description file.
 */
#include "core/CommandCatalogue.h"

#include "core/SpellTable.h"
#include "core/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

using enum ArgumentKind;

// The position of a name in each list is the index that findArgumentIndex returns.
constexpr std::array<std::string_view, 8> kDirections{"E", "SE", "S", "SW", "W", "NW", "N", "NE"};

constexpr std::array<std::string_view, 12> kGumps{
    "Configuration", "Paperdoll", "Status", "Journal",  "Skills",        "Spellbook",
    "Chat",          "Backpack",  "Overview", "PartyManifest", "PartyChat", "Mail",
};

constexpr std::array<std::string_view, 23> kSkills{
    "Anatomy",          "Animal Lore",  "Animal Taming",       "Evaluating Intelligence",
    "Meditation",       "Inscription",  "Hiding",              "Forensic Evaluation",
    "Provoking",        "Peacemaking",  "Poisoning",           "Stealth",
    "Steal",            "Arms Lore",    "Begging",             "Cartography",
    "Detecting Hidden", "Enticement",   "Item Identification", "Remove Trap",
    "Spirit Speak",     "Taste Identification", "Tracking",
};

constexpr std::array<std::string_view, 2> kHands{"LeftHand", "RightHand"};

char lowerAscii(char c)
{
    // Only A–Z are folded; other bytes, including those of non-ASCII letters, must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Texts of different lengths are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

// Reordering entries changes every command number that findCommandIndex returns.
const std::array<CommandDef, CommandCount> commandCatalogue{{
    {"Say", Text, "Say.dsc"},
    {"Emote", Text, "Emote.dsc"},
    {"Whisper", Text, "Whisper.dsc"},
    {"Yell", Text, "Yell.dsc"},
    {"Walk", Direction, "Walk.dsc"},
    {"War/Peace", None, "WarPeace.dsc"},
    {"Paste", None, "Paste.dsc"},
    {"Open", Gump, "Open.dsc"},
    {"Close", Gump, "Close.dsc"},
    {"Minimize", Gump, "Minimize.dsc"},
    {"Maximize", Gump, "Maximize.dsc"},
    {"OpenDoor", None, "OpenDoor.dsc"},
    {"UseSkill", Skill, "UseSkill.dsc"},
    {"LastSkill", None, "LastSkill.dsc"},
    {"CastSpell", ArgumentKind::Spell, "CastSpell.dsc"},
    {"LastSpell", None, "LastSpell.dsc"},
    {"LastObject", None, "LastObject.dsc"},
    {"Bow", None, "Bow.dsc"},
    {"Salute", None, "Salute.dsc"},
    {"QuitGame", None, "QuitGame.dsc"},
    {"AllNames", None, "AllNames.dsc"},
    {"LastTarget", None, "LastTarget.dsc"},
    {"TargetSelf", None, "TargetSelf.dsc"},
    {"Arm/Disarm", Hand, "ArmDisarm.dsc"},
    {"WaitforTarg", None, "WaitforTarg.dsc"},
    {"TargetNext", None, "TargetNext.dsc"},
    {"AttackLast", None, "AttackLast.dsc"},
    {"Delay", Text, "Delay.dsc"},
    {"CircleTrans", None, "CircleTrans.dsc"},
    {"CloseGumps", None, "CloseGumps.dsc"},
    {"AlwaysRun", None, "AlwaysRun.dsc"},
    {"SaveDesktop", None, "SaveDesktop.dsc"},
    {"KillGumpOpen", None, "KillGumpOpen.dsc"},
    {"WresDisarm", None, "WresDisarm.dsc"},
    {"WresStun", None, "WresStun.dsc"},
    {"Custom", Custom, "Custom.dsc"},
}};

std::span<const std::string_view> argumentList(ArgumentKind kind)
{
    switch (kind) {
    case Direction:
        return kDirections;
    case Gump:
        return kGumps;
    case Skill:
        return kSkills;
    case Hand:
        return kHands;
    // Text, Spell, None and Custom have no list, so they give an empty span and every argument
    // search on them fails.
    default:
        return {};
    }
}

int findCommandIndex(std::string_view keyword)
{
    const auto found = std::ranges::find_if(
        commandCatalogue, [keyword](const CommandDef& entry) { return equalIgnoringCase(entry.keyword, keyword); });
    // On duplicate keywords, the first entry wins.
    return found == commandCatalogue.end() ? -1 : static_cast<int>(found - commandCatalogue.begin());
}

int findArgumentIndex(ArgumentKind kind, std::string_view argument)
{
    const auto list = argumentList(kind);
    const auto found =
        std::ranges::find_if(list, [argument](std::string_view entry) { return equalIgnoringCase(entry, argument); });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

namespace {

// "keyword argument", made in one piece: the argument may be a line of megabytes.
std::string joined(std::string_view keyword, std::string_view argument)
{
    std::string line;
    line.reserve(keyword.size() + 1 + argument.size());
    line += keyword;
    line += ' ';
    line += argument;
    return line;
}

} // namespace

std::optional<std::string> builderForm(std::string_view line)
{
    // "Say hello world" splits into "Say" and "hello world". With no blank, substr(0, npos) takes
    // the whole line as the keyword. "Bow " has an empty argument but still counts as having one.
    const std::size_t blank = line.find(' ');
    const bool hasArgument = blank != std::string_view::npos;
    const std::string_view argument = hasArgument ? line.substr(blank + 1) : std::string_view();
    const int index = findCommandIndex(line.substr(0, blank));
    if (index < 0)
        return std::nullopt;
    const CommandDef& entry = commandCatalogue[static_cast<std::size_t>(index)];
    // The catalogue's spelling replaces the typed one, so "say hi" becomes "Say hi".
    const std::string keyword(entry.keyword);
    switch (entry.kind) {
    case None:
        if (hasArgument)
            return std::nullopt;
        return keyword;
    case Text:
        if (!hasArgument)
            return std::nullopt;
        // The argument is kept as typed, even when empty: "Say " gives "Say ".
        return joined(keyword, argument);
    case Direction:
    case Gump:
    case Skill:
    case Hand: {
        const int position = hasArgument ? findArgumentIndex(entry.kind, argument) : -1;
        if (position < 0)
            return std::nullopt;
        // The list's spelling replaces the typed entry, so "walk ne" gives "Walk NE".
        return joined(keyword, argumentList(entry.kind)[static_cast<std::size_t>(position)]);
    }
    case ArgumentKind::Spell:
        if (!hasArgument || !findSpell(argument))
            return std::nullopt;
        // A spell argument is written back as typed.
        return joined(keyword, argument);
    case Custom:
        break;
    }
    // Also reached for Custom and for any value outside the enumerators.
    return std::nullopt;
}

namespace {

const CommandDef* findExact(std::string_view text)
{
    const auto found =
        std::ranges::find_if(commandCatalogue, [text](const CommandDef& entry) { return entry.keyword == text; });
    return found == commandCatalogue.end() ? nullptr : &*found;
}

} // namespace

ArgumentKind kindOfKeyword(std::string_view text)
{
    const CommandDef* entry = findExact(text);
    return entry ? entry->kind : None;
}

std::string descriptionFileName(std::string_view text)
{
    if (const CommandDef* entry = findExact(text))
        return std::string(entry->descFile);
    // An empty text gives ".dsc".
    return std::string(text) + ".dsc";
}

std::optional<std::string> readDescriptionFile(const std::string& path)
{
    std::error_code error;
    // The error_code overload turns a missing file or a failed status check into no value instead
    // of an exception.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    TextFileReader reader(path);
    std::string text;
    // At least one line is read, so an empty file gives an empty text.
    do {
        // Lines are appended with nothing between them.
        text += reader.readLine();
    } while (!reader.eof());
    return text;
}
