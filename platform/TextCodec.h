#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The one conversion between the files' 8-bit bytes and the text that windows show: Windows-1252,
// with the five bytes that code page leaves open mapped to the control characters U+0081, U+008D,
// U+008F, U+0090 and U+009D, so that every byte survives bytes -> text -> bytes unchanged.
namespace TextCodec {

[[nodiscard]] QString toText(std::string_view bytes);

// Characters outside Windows-1252 become '?'.
[[nodiscard]] std::string toBytes(QStringView text);

} // namespace TextCodec
