/*
 * Loads and saves the ten-line template files, and names, lists, deletes and renames them in a
 * templates folder. Template reads through TextFileReader into a copy of its lines and saves
 * through writeFileAtomically. The free functions build each path as folder + name + suffix and
 * act on it with plain system calls.
 */
#include "core/Template.h"

#include "core/FolderListing.h"
#include "core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

bool Template::loadFromFile(const std::string& fileName)
{
    struct stat info {};
    // A failed stat, as for a missing file, or a folder gives false here, before TextFileReader
    // could throw for it.
    if (::stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    TextFileReader reader(fileName);
    if (reader.eof())
        return false;
    // The lines change only once the whole file has been read, so that a read error changes nothing.
    std::array<std::string, CommandsPerMacro> read = lines;
    // The loop stops at the first line that leaves the reader at its end, so a file of three lines
    // fills lines[0] to lines[2] and keeps lines[3] to lines[9].
    for (std::string& line : read) {
        line = reader.readLine();
        if (reader.eof())
            break;
    }
    lines = std::move(read);
    return true;
}

std::string Template::fileText() const
{
    std::string text;
    for (const std::string& line : lines)
        appendLine(text, line);
    return text;
}

bool Template::saveToFile(const std::string& fileName, bool overwrite) const
{
    struct stat info {};
    // Without overwrite, any existing entry of that name, a folder included, makes the save return
    // false.
    if (!overwrite && ::stat(fileName.c_str(), &info) == 0)
        return false;
    writeFileAtomically(fileName, fileText());
    return true;
}

bool isValidTemplateName(std::string_view name)
{
    // find_first_not_of on an empty view also gives npos, so one test covers "" as well as "." and
    // "..", which would name the folder itself or its parent.
    if (name.find_first_not_of('.') == std::string_view::npos)
        return false; // empty, or dots only
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string templateFileName(const std::string& folder, std::string_view name)
{
    std::string fileName = folder;
    fileName += name;
    fileName += TemplateFileSuffix;
    return fileName;
}

std::vector<std::string> listTemplateNames(const std::string& folder)
{
    std::vector<std::string> names = listFolderEntries(folder, [](const std::filesystem::directory_entry& entry) {
        // Only the exact lower-case ending counts, so "a.MCR" is not listed.
        return entry.path().filename().string().ends_with(TemplateFileSuffix);
    });
    // An entry named just ".mcr" becomes the empty name here.
    for (std::string& name : names)
        name.resize(name.size() - TemplateFileSuffix.size());
    return names;
}

bool deleteTemplateFile(const std::string& folder, std::string_view name)
{
    // unlink, unlike remove, never deletes a folder.
    return ::unlink(templateFileName(folder, name).c_str()) == 0;
}

bool renameTemplateFile(const std::string& folder, std::string_view oldName, std::string_view newName)
{
    const std::string from = templateFileName(folder, oldName);
    const std::string to = templateFileName(folder, newName);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS, where the flag or the call is not supported, lead to the fallback;
    // EEXIST for a taken name returns false.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing: look first, then rename.
    struct stat info {};
    // lstat counts a dangling symbolic link as taken too; any error but ENOENT also refuses.
    if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT)
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}
