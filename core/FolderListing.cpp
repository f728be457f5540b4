#include "core/FolderListing.h"

#include "core/NameCase.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The names in the order of a Windows file system: without regard to letter case, names that
// differ only in case by their bytes. Each name's sort key is made once, not at every comparison.
std::vector<std::string> sortedAsWindowsWould(std::vector<std::string> names)
{
    struct Name {
        std::u32string key;
        std::string name;
    };
    std::vector<Name> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.push_back({nameSortKey(name), std::move(name)});
    std::sort(keyed.begin(), keyed.end(), [](const Name& a, const Name& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].name);
    return names;
}

// Whether the entry is a folder, or a link to one.
bool isFolder(DIR* folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    struct stat info {};
    return ::fstatat(::dirfd(folder), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::vector<std::string>
listFolderEntries(const std::string& folder, const std::function<bool(const std::filesystem::directory_entry&)>& keep)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::vector<std::string> names;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (keep(*entries))
            names.push_back(entries->path().filename().string());
    }
    if (error)
        return {};
    return sortedAsWindowsWould(std::move(names));
}

std::vector<std::string> listSubFolders(const std::string& folder)
{
    // Read with readdir: the folder boxes list folders of thousands of characters, and the type
    // that readdir gives spares asking the file system about each entry.
    const std::string resolved = resolvePathIgnoringCase(folder);
    DIR* const entries = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (!entries)
        return {};
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* const entry = ::readdir(entries);
        if (!entry)
            break;
        if (entry->d_name[0] != '.' && isFolder(entries, *entry))
            names.emplace_back(entry->d_name);
    }
    const bool failed = errno != 0;
    ::closedir(entries);
    if (failed)
        return {};
    return sortedAsWindowsWould(std::move(names));
}

bool isSingleName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
