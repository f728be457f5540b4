#pragma once

#include <QString>

// Where the editor keeps its files on Linux. A program's own folder is usually not writable by its
// user, so what the editor writes lives in the user's folders for the program: the settings file in
// the configuration folder ($XDG_CONFIG_HOME/HalvornWizard, by default ~/.config/HalvornWizard) and
// the templates in the data folder ($XDG_DATA_HOME/HalvornWizard, by default
// ~/.local/share/HalvornWizard). What the editor only reads, the command descriptions, stays with
// the program. The folder names follow the application's name (main() sets "HalvornWizard").

// The settings file "HLVN.ini" in the user's configuration folder for the program. Its folder may
// not exist yet: createFolder() it before writing.
[[nodiscard]] QString settingsFilePath();

// The folder of the template files in the user's data folder for the program, ending in "/".
[[nodiscard]] QString templatesFolder();

// The folder "desc" of the command descriptions beside the program, ending in "/".
[[nodiscard]] QString descriptionFolder();

// Makes sure `folder` exists, creating it and any missing parents. Throws std::runtime_error with
// the message Verzeichnis "<folder>" kann nicht erstellt werden when it cannot (the folder named
// without a trailing "/").
void createFolder(const QString& folder);

// Test hook: the folder taken as the program's own (for descriptionFolder()); an empty text goes
// back to the executable's folder. Tests point the user's folders elsewhere through XDG_CONFIG_HOME
// and XDG_DATA_HOME.
void setProgramFolder(const QString& folder);
