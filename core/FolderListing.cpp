#include "core/FolderListing.h"

#include "core/NameCase.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> listSubFolders(const std::string& folder)
{
    const std::string resolved = resolvePathIgnoringCase(folder);
    std::error_code error;
    std::filesystem::directory_iterator entries(resolved.empty() ? std::string(".") : resolved, error);
    std::vector<std::string> names;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        std::error_code typeError;
        if (name.starts_with('.') || !entries->is_directory(typeError))
            continue;
        names.push_back(std::move(name));
    }
    if (error)
        return {};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = compareNamesIgnoringCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}
