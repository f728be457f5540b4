/*
 * Maps a Wine prefix to its registry file, its drive folders and the Linux paths of Windows paths.
 * Every drive lookup goes through driveFolder, which reads the entry "x:" in dosdevices. unixPath
 * resolves "." and ".." on the text, appends the parts to the drive's folder and leaves the
 * letter-case search of each part to resolvePathIgnoringCase.
 */
#include "core/WinePrefix.h"

#include "core/NameCase.h"

#include <filesystem>

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiLetter(char c)
{
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'z';
}

// A single "/" is kept, so "///" becomes "/" and the root stays the root.
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string WinePrefix::locate(std::string_view winePrefixVariable, std::string_view homeVariable)
{
    if (!winePrefixVariable.empty())
        return WithoutTrailingSlash(std::string(winePrefixVariable));
    if (!homeVariable.empty())
        return WithoutTrailingSlash(std::string(homeVariable)) + (homeVariable == "/" ? ".wine" : "/.wine");
    return {};
}

WinePrefix::WinePrefix(std::string folder)
    : folder_(WithoutTrailingSlash(std::move(folder)))
{
}

std::string WinePrefix::registryFile() const
{
    return folder_ + "/system.reg";
}

std::optional<std::string> WinePrefix::driveFolder(char letter) const
{
    namespace fs = std::filesystem;
    const fs::path dosDevices = fs::path(folder_) / "dosdevices";
    // Entries are lower case, so 'C' looks up "c:".
    const fs::path entry = dosDevices / (std::string(1, LowerAscii(letter)) + ":");
    std::error_code error;
    // is_directory follows links, so a link to a missing folder or to a file gives no drive; the
    // error_code overloads keep these checks from throwing.
    if (!fs::is_directory(entry, error))
        return std::nullopt;
    fs::path target = entry;
    if (fs::is_symlink(entry, error)) {
        const fs::path link = fs::read_symlink(entry, error);
        if (error)
            return std::nullopt;
        // A relative link is taken from dosdevices: "../drive_c" becomes
        // "<prefix>/dosdevices/../drive_c", which lexically_normal turns into "<prefix>/drive_c".
        // An entry that is a real folder is used as it is.
        target = link.is_absolute() ? link : dosDevices / link;
    }
    return WithoutTrailingSlash(target.lexically_normal().string());
}

std::vector<WineDrive> WinePrefix::drives() const
{
    std::vector<WineDrive> drives;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (std::optional<std::string> folder = driveFolder(letter))
            drives.push_back({std::string(1, letter) + ":", std::move(*folder)});
    }
    return drives;
}

std::optional<std::string> WinePrefix::unixPath(std::string_view windowsPath) const
{
    if (windowsPath.size() < 2 || !IsAsciiLetter(windowsPath[0]) || windowsPath[1] != ':')
        return std::nullopt;
    std::optional<std::string> path = driveFolder(windowsPath[0]);
    if (!path)
        return std::nullopt;
    const std::string_view rest = windowsPath.substr(2);
    // "." and ".." are resolved on the text before the disk is asked, as Windows resolves them:
    // ".." at the drive's root stays there, so the path never leaves the drive's folder.
    std::vector<std::string_view> parts;
    // A path that ends in a separator, "." or ".." names a folder.
    bool namesFolder = rest.empty();
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t separator = rest.find_first_of("\\/", start);
        if (separator == std::string_view::npos)
            separator = rest.size();
        const std::string_view part = rest.substr(start, separator - start);
        // Set anew for each part, so only the last part decides: "\a\" ends with a separator and
        // names a folder, "\a" does not.
        namesFolder = separator < rest.size() || part == "." || part == "..";
        if (part == "..") {
            // ".." with no part left before it is dropped, which keeps "C:\..\Games" on the drive.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = separator + 1;
    }
    for (const std::string_view part : parts) {
        // A drive folder of "/" already ends in "/", so "Z:\etc" gives "/etc" and not "//etc".
        if (path->back() != '/')
            *path += '/';
        *path += part;
    }
    // "C:\Games\" gives "<prefix>/drive_c/Games/".
    if (path->back() != '/' && namesFolder)
        *path += '/';
    return resolvePathIgnoringCase(*path);
}
