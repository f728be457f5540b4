#include "core/ClientDetection.h"

#include "core/WinePrefix.h"
#include "core/WineRegistry.h"

std::string windowsFolderPart(std::string_view path)
{
    const std::size_t last = path.find_last_of("\\:");
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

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
    const std::string folder = windowsFolderPart(program.value);
    if (folder.empty())
        return folder;
    return prefix.unixPath(folder).value_or(folder);
}
