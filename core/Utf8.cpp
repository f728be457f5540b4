/*
 * Decodes and encodes UTF-8 one sequence at a time. isWellFormedUtf8 walks a text by calling
 * decodeUtf8At at each position and stepping by the returned length, so the first bad sequence
 * ends the walk with false. appendUtf8 goes the other way, taking the byte count from the code
 * point's range.
 */
#include "core/Utf8.h"

std::optional<Utf8Sequence> decodeUtf8At(std::string_view text, std::size_t pos)
{
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80)
        return Utf8Sequence{lead, 1};

    // The length, the lead byte's payload and the range the second byte must fall in: the ranges
    // that are narrower than 0x80 to 0xBF rule out over-long forms, surrogates and values beyond
    // U+10FFFF.
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return std::nullopt;
    }
    // `pos` is inside `text`, so the subtraction cannot wrap; a lead byte 0xE2 with only one byte
    // after it gives 2 < 3 and no value.
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(pos + i);
        // Only the second byte has a narrowed range: E0 80 80, an over-long U+0000, fails here
        // because 0x80 is below 0xA0.
        const unsigned char low = i == 1 ? secondLow : 0x80;
        const unsigned char high = i == 1 ? secondHigh : 0xBF;
        if (next < low || next > high)
            return std::nullopt;
        // Each continuation byte adds six bits: for E2 82 AC the value goes 0x2, then 0x82, then
        // 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    return Utf8Sequence{value, length};
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    // The byte count follows from the code point's range alone, with no check of it; U+00E9 gives
    // 0xC0|0x3 = C3 and 0x80|0x29 = A9.
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

bool isWellFormedUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const auto sequence = decodeUtf8At(text, pos);
        if (!sequence)
            return false;
        pos += sequence->length;
    }
    return true;
}
