#include "core/FolderListing.h"

#include "core/NameCase.h"

#include <algorithm>
#include <filesystem>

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
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = compareNamesIgnoringCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

std::vector<std::string> listSubFolders(const std::string& folder)
{
    const std::string resolved = resolvePathIgnoringCase(folder);
    return listFolderEntries(resolved.empty() ? std::string(".") : resolved,
                             [](const std::filesystem::directory_entry& entry) {
                                 std::error_code typeError;
                                 return !entry.path().filename().string().starts_with('.')
                                     && entry.is_directory(typeError);
                             });
}
