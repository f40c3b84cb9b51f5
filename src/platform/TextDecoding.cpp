/*
 * Turns a file's bytes into UTF-8 lines. A leading byte-order mark is dropped, and the rest is
 * checked sequence by sequence with NextUTF8. If any sequence is malformed, every byte is read
 * again as Windows-1252 and encoded with AppendUTF8, so one input never mixes both readings.
 * SplitLines then cuts the text at CR, LF or CR LF.
 */
#include "platform/TextDecoding.h"

namespace {

// Windows-1252 in the range 0x80..0x9F; the five unassigned bytes keep their code, as Windows does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsValidUTF8(std::string_view S) {
    std::size_t Pos = 0;
    char32_t C = 0;
    // NextUTF8 moves Pos on by at least one byte, even on failure, so the loop ends; an empty view
    // counts as valid.
    while (Pos < S.size())
        if (!NextUTF8(S, Pos, C))
            return false;
    return true;
}

std::string Windows1252ToUTF8(std::string_view S) {
    std::string R;
    // The extra eighth is headroom for bytes that grow; 0xE9, for example, becomes U+00E9, the two
    // bytes C3 A9.
    R.reserve(S.size() + S.size() / 8);
    for (const char Ch : S) {
        const auto B = static_cast<unsigned char>(Ch);
        // Only 0x80..0x9F go through the table; every other byte becomes the code point of the
        // same value.
        AppendUTF8(R, (B >= 0x80 && B < 0xA0) ? Cp1252High[B - 0x80] : B);
    }
    return R;
}

std::vector<std::string> SplitLines(std::string_view S) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    while (Start < S.size()) {
        const std::size_t End = S.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) {
            Lines.emplace_back(S.substr(Start));
            break;
        }
        Lines.emplace_back(S.substr(Start, End - Start));
        // A CR followed by LF is one line end: "a\r\n\nb" gives "a", "" and "b". A final line end
        // adds no empty line, and empty input gives no lines.
        Start = End + 1;
        if (S[End] == '\r' && Start < S.size() && S[Start] == '\n')
            ++Start;
    }
    return Lines;
}

} // namespace

// Pos must be below S.size(), since the lead byte is read unchecked.
bool NextUTF8(std::string_view S, std::size_t& Pos, char32_t& C) {
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(S[I]); };
    const unsigned char B0 = Byte(Pos);
    C = B0;
    std::size_t Length = 0;
    char32_t Min = 0;
    if (B0 < 0x80) {
        ++Pos;
        return true;
    } else if ((B0 & 0xE0) == 0xC0) {
        Length = 2, Min = 0x80, C = B0 & 0x1F;
    } else if ((B0 & 0xF0) == 0xE0) {
        Length = 3, Min = 0x800, C = B0 & 0x0F;
    } else if ((B0 & 0xF8) == 0xF0) {
        Length = 4, Min = 0x10000, C = B0 & 0x07;
    }
    // Length stays 0 for a continuation byte (0x80..0xBF) or a byte from 0xF8 up, which makes them
    // invalid.
    bool Valid = Length != 0 && Pos + Length <= S.size();
    for (std::size_t I = 1; Valid && I < Length; ++I) {
        Valid = (Byte(Pos + I) & 0xC0) == 0x80;
        C = (C << 6) | (Byte(Pos + I) & 0x3F);
    }
    // Min rejects overlong forms: C0 80 decodes to 0, below 0x80.
    Valid = Valid && C >= Min && C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
    if (!Valid) {
        // Only the lead byte is consumed, so the caller goes on at the very next byte.
        C = B0;
        ++Pos;
        return false;
    }
    Pos += Length;
    return true;
}

void AppendUTF8(std::string& Out, char32_t C) {
    if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF))
        C = 0xFFFD;
    const auto Put = [&](char32_t V) { Out += static_cast<char>(V); };
    if (C < 0x80) {
        Put(C);
    } else if (C < 0x800) {
        Put(0xC0 | (C >> 6));
        Put(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        // U+20AC gives E2, then 0x80 | 0x02 = 82, then 0x80 | 0x2C = AC.
        Put(0xE0 | (C >> 12));
        Put(0x80 | ((C >> 6) & 0x3F));
        Put(0x80 | (C & 0x3F));
    } else {
        Put(0xF0 | (C >> 18));
        Put(0x80 | ((C >> 12) & 0x3F));
        Put(0x80 | ((C >> 6) & 0x3F));
        Put(0x80 | (C & 0x3F));
    }
}

std::vector<std::string> DecodeTextLines(std::string_view Bytes) {
    if (Bytes.starts_with("\xEF\xBB\xBF"))
        Bytes.remove_prefix(3);
    if (IsValidUTF8(Bytes))
        return SplitLines(Bytes);
    return SplitLines(Windows1252ToUTF8(Bytes));
}
