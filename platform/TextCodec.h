#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>

// The one conversion between the files' 8-bit bytes and the text that windows show: Windows-1252,
// with the five bytes that code page leaves open mapped to the control characters U+0081, U+008D,
// U+008F, U+0090 and U+009D, so that every byte survives bytes -> text -> bytes unchanged.
namespace TextCodec {

[[nodiscard]] QString toText(std::string_view bytes);

// Characters outside Windows-1252 become '?' (see charactersOutsideCodePage).
[[nodiscard]] std::string toBytes(QStringView text);

// The text that a window shows for a line of a file (a command, a key, a template line): cut as
// the macro list cuts its cells (listCellText in core/MacroTable.h), so that a line of megabytes
// neither freezes the window that lays it out nor fills the memory. Keep the whole line beside it.
[[nodiscard]] QString toShownText(std::string_view bytes);
// The same for a line that is text already (made by toText, or typed).
[[nodiscard]] QString toShownText(const QString& text);

// The characters of `text` that Windows-1252 lacks, each once, in the order of their first
// appearance (a character beyond the first 65,536 is one entry of two units); empty when the
// files can hold the whole text.
[[nodiscard]] QStringList charactersOutsideCodePage(QStringView text);

// The most characters of a line that an edit holds whole. An edit lays its whole text out again at
// every change: some milliseconds at this length, minutes for a line of megabytes.
inline constexpr qsizetype EditableLineLimit = 32767;

} // namespace TextCodec
