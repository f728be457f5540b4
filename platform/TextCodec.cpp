#include "platform/TextCodec.h"

#include "core/MacroTable.h"
#include "core/Windows1252.h"

QString TextCodec::toText(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

std::string TextCodec::toBytes(QStringView text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text)
        bytes.push_back(static_cast<char>(unicodeToWindows1252(character.unicode()).value_or('?')));
    return bytes;
}

QString TextCodec::toShownText(std::string_view bytes)
{
    return toText(listCellText(bytes));
}

QString TextCodec::toShownText(const QString& text)
{
    if (text.size() <= static_cast<qsizetype>(ListCellLimit))
        return text;
    // The cut of listCellText, a character for each byte; characters outside the code page stay.
    return text.left(static_cast<qsizetype>(ListCellLimit))
           + QChar(windows1252ToUnicode(static_cast<unsigned char>(ListCellCutMark)));
}
