#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <string>

// File names between the file system and the windows. A Linux name is bytes and need not be
// UTF-8: names copied from the client's Windows folders often hold bytes of its 8-bit code page
// ("caf\xE9"). A window therefore keeps every name it will hand back to the file system as its
// bytes (std::string), and shows it as readable text beside them; it never makes a name from the
// text it shows. A name the user types is the typed text, in the file system's encoding (UTF-8).
namespace FileName {

// A name or path as readable text, for showing only (core/ReadableName.h): well-formed UTF-8
// stays, any other byte shows as its Windows-1252 character. Two names can read alike.
[[nodiscard]] QString readable(const std::string& name);

// The bytes of a name given as text: typed by the user, or named by Qt (a file dialog's answer,
// the user's folders of QStandardPaths). Its UTF-8.
[[nodiscard]] std::string toPath(QStringView text);

// The name that the text of an edit stands for when the edit was filled with readable(shown):
// `shown` itself while the text still reads so, else the typed text (toPath).
[[nodiscard]] std::string fromShown(const QString& text, const std::string& shown);

// A name's bytes kept as the data of the entry that shows it (a list row, a box's entry), and the
// bytes back from that data.
[[nodiscard]] QVariant toData(const std::string& name);
[[nodiscard]] std::string fromData(const QVariant& data);

// A folder as Qt's own widgets (a file dialog) can be pointed at it. Qt spells every name as
// UTF-8, so a folder below a name that is not cannot be reached through them: that gives the
// folder above the first such name.
[[nodiscard]] QString reachableByQt(const std::string& folder);

} // namespace FileName
