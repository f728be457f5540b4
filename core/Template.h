#pragma once

#include "core/MacroTable.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A template: ten command lines that can be saved and inserted as a macro. It is kept in a file of
// its own, "<name>.mcr" in the templates folder, that holds the ten lines each ended by CR LF.
// Lines are bytes, read and written as they are.
struct Template {
    // lines[0] is the first command line, lines[9] the tenth.
    std::array<std::string, CommandsPerMacro> lines;

    // Reads the file's lines by the client's text rules (see TextFileReader) into lines[0] on, at
    // most ten; lines after the last one read keep what they held. Returns false, changing nothing,
    // when the file does not exist, is a folder, or holds no data (no bytes, or a Ctrl-Z first).
    // Throws IoError when the file cannot be opened or read; the lines then stay as they were.
    bool loadFromFile(const std::string& fileName);

    // Writes the ten lines, each followed by CR LF, replacing the file as a whole so that a failed
    // write leaves the old file as it was. Returns false, writing nothing, when the file exists and
    // `overwrite` is false. Throws IoError when the file cannot be written.
    bool saveToFile(const std::string& fileName, bool overwrite) const;

    // The exact bytes that saveToFile writes.
    [[nodiscard]] std::string fileText() const;

    bool operator==(const Template&) const = default;
};

// The ending of every template file's name, in lower case.
inline constexpr std::string_view TemplateFileSuffix = ".mcr";

// Shown when a typed template name cannot name a file inside the templates folder.
inline constexpr std::string_view TemplateNameRuleMessage =
    "A template name cannot be empty or made only of dots, and it cannot hold the character \"/\" "
    "or a NUL character.";

// Whether `name` (bytes in the file system's encoding) names a template file inside the templates
// folder: not empty, not made only of dots, and without "/" or NUL, which would make the file name
// reach into another folder or end early.
[[nodiscard]] bool isValidTemplateName(std::string_view name);

// The file of the template `name` in `folder` (which ends in "/"): folder + name + ".mcr".
[[nodiscard]] std::string templateFileName(const std::string& folder, std::string_view name);

// The names of the templates in `folder` (which ends in "/"): every entry whose name ends in ".mcr",
// files, folders and hidden entries alike, without that ending; in the stable order of their file
// names sorted without regard to letter case. A folder that does not exist or cannot be listed
// gives none.
[[nodiscard]] std::vector<std::string> listTemplateNames(const std::string& folder);

// Deletes the file of the template `name`; a folder of that name is left. Returns false when
// nothing was deleted.
bool deleteTemplateFile(const std::string& folder, std::string_view name);

// Renames the file of template `oldName` to that of `newName`, never replacing an existing file.
// Returns false when nothing was renamed.
bool renameTemplateFile(const std::string& folder, std::string_view oldName, std::string_view newName);
