#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A drive of a Wine prefix: its name ("c:") and the Linux folder that it stands for.
struct WineDrive {
    std::string name;
    // Without a trailing "/", except for the root "/".
    std::string folder;

    friend bool operator==(const WineDrive&, const WineDrive&) = default;
};

// A Wine prefix: the folder in which Wine keeps a Windows installation, with the registry files
// and the folder "dosdevices", whose entries "c:", "d:", ... are links to the folders that stand
// for the drives (usually "c:" -> "../drive_c" and "z:" -> "/"). Paths are bytes in the file
// system's encoding (UTF-8).
class WinePrefix {
public:
    // The prefix that Wine uses: the WINEPREFIX variable when it is set and not empty, else
    // ".wine" in the home folder; empty when neither is known. The caller reads the environment.
    [[nodiscard]] static std::string locate(std::string_view winePrefixVariable, std::string_view homeVariable);

    explicit WinePrefix(std::string folder);

    [[nodiscard]] const std::string& folder() const { return folder_; }

    // The machine's registry file, "system.reg".
    [[nodiscard]] std::string registryFile() const;

    // The drives "a:" to "z:" whose entries lead to a folder, in the order of their letters.
    [[nodiscard]] std::vector<WineDrive> drives() const;

    // The Linux path that a Windows program of this prefix reaches with `windowsPath`: a path
    // beginning with a drive ("C:\Program Files\x.exe", "c:/games", "C:") becomes the drive's
    // folder followed by the rest, separators "\" turned into "/"; every part is found without
    // regard to letter case, as Windows finds it. "." and ".." are resolved first, on the text, as
    // Windows resolves them ("C:\Old\..\Games" and "C:\..\Games" are "C:\Games"). A path that
    // ends in "\", "/", ":", "." or ".." gives a path ending in "/". Nullopt for a path without a
    // drive (a network or relative path), or a drive that leads to no folder.
    [[nodiscard]] std::optional<std::string> unixPath(std::string_view windowsPath) const;

private:
    [[nodiscard]] std::optional<std::string> driveFolder(char letter) const;

    std::string folder_;
};
