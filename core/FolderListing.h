#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The names of the entries of `folder` (a path as it is, "" is not the working folder) that `keep`
// accepts, in the order of a Windows file system: sorted without regard to letter case, names that
// differ only in case by their bytes. A folder that does not exist or cannot be listed gives no
// names and no error.
[[nodiscard]] std::vector<std::string>
listFolderEntries(const std::string& folder, const std::function<bool(const std::filesystem::directory_entry&)>& keep);

// The names of the sub-folders of `folder`, as the client's folder boxes list them:
// - `folder` ends in "/", or is empty for the process's current working folder; it is found as
//   Windows would find it, without regard to letter case (resolvePathIgnoringCase);
// - only folders are listed (a link to a folder counts as one), never files;
// - names beginning with "." are hidden entries and are left out, "." and ".." with them;
// - the order is that of a Windows file system: sorted without regard to letter case;
// - a folder that does not exist or cannot be listed gives no names and no error.
[[nodiscard]] std::vector<std::string> listSubFolders(const std::string& folder);

// Shown when a typed folder name is not the name of one folder inside the current one; in German,
// the language of the directory chooser that shows it.
inline constexpr std::string_view FolderNameRuleMessage =
    "Ein Verzeichnisname darf weder \".\" noch \"..\" lauten und weder \"/\" noch ein NUL-Zeichen "
    "enthalten.";

// Whether `name` (bytes in the file system's encoding) names one entry inside a folder: not empty,
// not "." or "..", and without "/" or NUL, which would make the path reach into another folder or
// end early.
[[nodiscard]] bool isSingleName(std::string_view name);
