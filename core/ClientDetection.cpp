/*
 * Reads the client's program path from the prefix's registry, takes its folder part and maps that
 * into the prefix's Linux tree. Every failure to locate the folder is reported as DetectErrorText.
 */
#include "core/ClientDetection.h"

#include "core/WinePrefix.h"
#include "core/WineRegistry.h"

std::string windowsFolderPart(std::string_view path)
{
    // "C:\Games\client.exe" gives "C:\Games\", "C:client.exe" gives "C:", and "client.exe" gives
    // an empty text.
    const std::size_t last = path.find_last_of("\\/:");
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

namespace {

// The text holds a reference to an environment variable, "%" name "%" ("%ProgramFiles%"), with no
// "\" or "/" in the name.
bool HoldsVariableReference(std::string_view text)
{
    std::size_t open = text.find('%');
    while (open != std::string_view::npos) {
        // A "\" or "/" before the closing "%" ends the candidate. The search then goes on from
        // that separator.
        const std::size_t close = text.find_first_of("%\\/", open + 1);
        if (close == std::string_view::npos)
            return false;
        // Adjacent "%%" name nothing. In "%%Data%", the first "%" fails and the second one starts
        // a match.
        if (text[close] == '%' && close > open + 1)
            return true;
        open = text.find('%', close);
    }
    return false;
}

} // namespace

std::string detectClientFolder(const std::string& prefixFolder)
{
    if (prefixFolder.empty())
        return std::string(DetectErrorText);
    const WinePrefix prefix(prefixFolder);
    const std::optional<WineRegistry> registry = WineRegistry::read(prefix.registryFile());
    if (!registry)
        return std::string(DetectErrorText);
    const RegistryString program = registry->readString(ClientRegistryKey, ClientProgramValue);
    if (program.status == RegistryString::Status::NoKey)
        return std::string(DetectErrorText);
    // An empty value is an empty text, not an error, so the caller can tell it from a missing key.
    if (program.value.empty())
        return {};
    const std::string folder = windowsFolderPart(program.value);
    // Windows expands references only in an expandable string.
    if (program.expandable && HoldsVariableReference(folder))
        return std::string(DetectErrorText);
    return prefix.unixPath(folder).value_or(std::string(DetectErrorText));
}
