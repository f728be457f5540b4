#include "core/CommandCatalogue.h"

#include "core/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

using enum TArgumentKind;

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

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace

const std::array<TMacroCommandDef, CommandCount> CommandCatalogue{{
    {"Say", akText, "Say.dsc"},
    {"Emote", akText, "Emote.dsc"},
    {"Whisper", akText, "Whisper.dsc"},
    {"Yell", akText, "Yell.dsc"},
    {"Walk", akDirection, "Walk.dsc"},
    {"War/Peace", akNone, "WarPeace.dsc"},
    {"Paste", akNone, "Paste.dsc"},
    {"Open", akGump, "Open.dsc"},
    {"Close", akGump, "Close.dsc"},
    {"Minimize", akGump, "Minimize.dsc"},
    {"Maximize", akGump, "Maximize.dsc"},
    {"OpenDoor", akNone, "OpenDoor.dsc"},
    {"UseSkill", akSkill, "UseSkill.dsc"},
    {"LastSkill", akNone, "LastSkill.dsc"},
    {"CastSpell", akSpell, "CastSpell.dsc"},
    {"LastSpell", akNone, "LastSpell.dsc"},
    {"LastObject", akNone, "LastObject.dsc"},
    {"Bow", akNone, "Bow.dsc"},
    {"Salute", akNone, "Salute.dsc"},
    {"QuitGame", akNone, "QuitGame.dsc"},
    {"AllNames", akNone, "AllNames.dsc"},
    {"LastTarget", akNone, "LastTarget.dsc"},
    {"TargetSelf", akNone, "TargetSelf.dsc"},
    {"Arm/Disarm", akHand, "ArmDisarm.dsc"},
    {"WaitforTarg", akNone, "WaitforTarg.dsc"},
    {"TargetNext", akNone, "TargetNext.dsc"},
    {"AttackLast", akNone, "AttackLast.dsc"},
    {"Delay", akText, "Delay.dsc"},
    {"CircleTrans", akNone, "CircleTrans.dsc"},
    {"CloseGumps", akNone, "CloseGumps.dsc"},
    {"AlwaysRun", akNone, "AlwaysRun.dsc"},
    {"SaveDesktop", akNone, "SaveDesktop.dsc"},
    {"KillGumpOpen", akNone, "KillGumpOpen.dsc"},
    {"WresDisarm", akNone, "WresDisarm.dsc"},
    {"WresStun", akNone, "WresStun.dsc"},
    {"Custom", akCustom, "Custom.dsc"},
}};

std::span<const std::string_view> ArgumentList(TArgumentKind kind)
{
    switch (kind) {
    case akDirection:
        return kDirections;
    case akGump:
        return kGumps;
    case akSkill:
        return kSkills;
    case akHand:
        return kHands;
    default:
        return {};
    }
}

int FindCommandIndex(std::string_view keyword)
{
    const auto found = std::ranges::find_if(
        CommandCatalogue, [keyword](const TMacroCommandDef& entry) { return EqualIgnoringCase(entry.Keyword, keyword); });
    return found == CommandCatalogue.end() ? -1 : static_cast<int>(found - CommandCatalogue.begin());
}

namespace {

const TMacroCommandDef* FindExact(std::string_view text)
{
    const auto found =
        std::ranges::find_if(CommandCatalogue, [text](const TMacroCommandDef& entry) { return entry.Keyword == text; });
    return found == CommandCatalogue.end() ? nullptr : &*found;
}

} // namespace

TArgumentKind KindOfKeyword(std::string_view text)
{
    const TMacroCommandDef* entry = FindExact(text);
    return entry ? entry->Kind : akNone;
}

std::string DescriptionFileName(std::string_view text)
{
    if (const TMacroCommandDef* entry = FindExact(text))
        return std::string(entry->DescFile);
    return std::string(text) + ".dsc";
}

std::optional<std::string> ReadDescriptionFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    TextFileReader reader(path);
    std::string text;
    // At least one line is read, so an empty file gives an empty text.
    do {
        text += reader.ReadLine();
    } while (!reader.Eof());
    return text;
}
