/*
 * Walks the bytes once: each well-formed UTF-8 sequence is copied whole, and every other byte
 * becomes its Windows-1252 character encoded as UTF-8.
 */
#include "core/ReadableName.h"

#include "core/Utf8.h"
#include "core/Windows1252.h"

std::string readableName(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (const auto sequence = decodeUtf8At(bytes, pos)) {
            text.append(bytes.substr(pos, sequence->length));
            pos += sequence->length;
        } else {
            // Only this byte is taken, so the byte after it may still start a valid sequence.
            appendUtf8(text, windows1252ToUnicode(static_cast<unsigned char>(bytes[pos])));
            ++pos;
        }
    }
    return text;
}
