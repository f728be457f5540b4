#pragma once

#include <string>
#include <string_view>

// Finding the game client's installation folder from the client's own entry in the registry of
// the Wine prefix it runs in.

// What the look-up gives when the client's key cannot be found.
inline constexpr std::string_view DetectErrorText = "Detect Error! Please Report!";

// The client's key below HKEY_LOCAL_MACHINE and its value naming the client's program file.
inline constexpr std::string_view ClientRegistryKey = "\\Software\\Origin Worlds Online\\Ultima Online\\1.0";
inline constexpr std::string_view ClientProgramValue = "StartExePath";

// The folder part of a Windows path: everything up to and including its last "\", "/" or ":"
// (Windows takes "/" as a separator as well as "\"); empty when it has none of them.
[[nodiscard]] std::string windowsFolderPart(std::string_view path);

// The client's installation folder in the Wine prefix `prefixFolder`, read only:
// - the key is read from the prefix's "system.reg" as the 32-bit client sees it;
// - no prefix (an empty name), no registry file, or no key: DetectErrorText;
// - a key without the value, or an empty value: an empty text;
// - else the folder part of the program's Windows path, turned into the Linux path inside the
//   prefix, ending in "/";
// - a path that the prefix cannot map: DetectErrorText, as for a missing key. Such are a path on
//   a drive the prefix lacks, a network path, a relative one (a name alone included), and an
//   expandable string that refers to an environment variable, "%NAME%" (nothing expands it). A
//   plain string is the path as written, any "%" in it a character of a name.
// Throws RegistryError when the value holds no string.
[[nodiscard]] std::string detectClientFolder(const std::string& prefixFolder);
