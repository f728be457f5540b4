#include "platform/TextCodec.h"

#include "core/MacroTable.h"
#include "core/Windows1252.h"

#include <QSet>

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

QStringList TextCodec::charactersOutsideCodePage(QStringView text)
{
    QStringList outside;
    QSet<char32_t> seen;
    qsizetype i = 0;
    while (i < text.size()) {
        // A character beyond the first 65,536 is two units, neither of which the code page has.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t character = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if ((pair || !unicodeToWindows1252(text[i].unicode())) && !seen.contains(character)) {
            seen.insert(character);
            outside << text.mid(i, length).toString();
        }
        i += length;
    }
    return outside;
}
