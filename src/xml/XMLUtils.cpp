/*
 * Text helpers for XML reading and writing: ASCII case folding, trimming, cutting and replacing
 * substrings, and two escape schemes. CharToEntity and EncodeEntities write the quote, ampersand
 * and angle brackets by name, a set of low codes as decimal references and the codes 160 to 255 by
 * their named entities, and pass other characters on as UTF-8; EntityToChar and DecodeEntities
 * read such references back into UTF-8. EscapeMarkup and UnescapeMarkup are a narrower pair for
 * markup text: writing escapes only a few bytes, and reading turns back only the five standard
 * named references and well-formed decimal ones.
 */
#include "xml/XMLUtils.h"

#include "platform/TextDecoding.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace {

// Folds only the ASCII letters a to z; every other byte, including each byte of a multi-byte UTF-8
// sequence, is returned unchanged, so folded text keeps its byte length.
char UpCase(char C) {
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

// Control codes and the space are trimmable; the unsigned cast keeps bytes of 128 and above, such
// as UTF-8 continuation bytes, from turning negative and being trimmed.
bool IsTrimmed(char C) {
    return static_cast<unsigned char>(C) <= 32;
}

// The HTML 4 Latin-1 entity names of the codes 160 to 255.
constexpr std::array<const char*, 96> Latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Codes that CharToEntity writes as a decimal reference; it tests this set only after its four
// named cases, and the set ends below 160, where the named Latin-1 range begins.
bool IsNumericallyEncoded(char32_t C) {
    return C <= 31 || C == 33 || C == 35 || C == 36 || C == 37 || C == 39 || (C >= 91 && C <= 96) ||
           (C >= 123 && C <= 159);
}

// A decimal integer with an optional sign, in the range of a 32-bit integer.
std::int32_t ParseInteger(std::string_view S) {
    // The plus sign is stripped by hand because std::from_chars accepts only a minus sign; a minus
    // after a plus, as in "+-5", is then rejected below.
    const bool Plus = S.starts_with('+');
    const std::string_view Digits = Plus ? S.substr(1) : S;
    std::int32_t Value = 0;
    const char* End = Digits.data() + Digits.size();
    auto [Ptr, Ec] = std::from_chars(Digits.data(), End, Value);
    // Rejected: an empty digit part ("" or "+"), anything from_chars cannot read or that overflows
    // 32 bits, and trailing characters, as in "12a", where Ptr stops short of End.
    if (Digits.empty() || (Plus && Digits.front() == '-') || Ec != std::errc() || Ptr != End)
        throw std::invalid_argument("'" + std::string(S) + "' ist kein gültiger Integerwert");
    return Value;
}

std::uint16_t NamedEntityToChar(std::string_view Name) {
    // The name is compared in upper case, so "amp", "AMP" and "Amp" all give the same code.
    const std::string Upper = UpperCaseASCII(Name);
    if (Upper == "QUOT")
        return 34;
    if (Upper == "AMP")
        return 38;
    if (Upper == "LT")
        return 60;
    if (Upper == "GT")
        return 62;
    if (Upper == "EURO")
        return 0x20AC;
    // Letter pairs share one upper-case form: only the exact capital name gives the capital.
    std::uint16_t Found = 0;
    // Walk: for "auml" the first match is "Auml" at index 36, so Found becomes 196, but the
    // spelling differs; the loop goes on to "auml" at index 68 and returns 228 on the exact match.
    // "AUML" matches neither exactly and falls out with the last match, 228.
    for (std::size_t I = 0; I < Latin1Names.size(); ++I) {
        if (UpperCaseASCII(Latin1Names[I]) != Upper)
            continue;
        Found = static_cast<std::uint16_t>(160 + I);
        if (Name == Latin1Names[I])
            return Found;
    }
    // Zero means the name is unknown; DecodeEntities then writes nothing for the reference.
    return Found;
}

// Replacing one character cannot form a new occurrence, so one pass replaces every one.
std::string ReplaceChar(std::string_view S, char Old, std::string_view New, bool IgnoreCase) {
    // Old is folded by the same rule as each character, so with IgnoreCase a lower-case Old also
    // matches its capital.
    const auto Fold = [IgnoreCase](char C) { return IgnoreCase ? UpCase(C) : C; };
    std::string Result;
    Result.reserve(S.size());
    for (const char C : S)
        if (Fold(C) == Fold(Old))
            Result += New;
        else
            Result += C;
    return Result;
}

} // namespace

// Lengths are compared in bytes before any folding, and only ASCII letters compare without case;
// two spellings of a non-ASCII letter in different case are unequal.
bool IsSameText(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (UpCase(A[I]) != UpCase(B[I]))
            return false;
    return true;
}

std::string UpperCaseASCII(std::string_view S) {
    std::string R(S);
    for (char& C : R)
        C = UpCase(C);
    return R;
}

// Both ends move inward over trimmable bytes; an empty or all-blank input ends with First equal to
// Last and gives an empty view. The view points into S and lives only as long as S does.
std::string_view TrimView(std::string_view S) {
    std::size_t First = 0, Last = S.size();
    while (First < Last && IsTrimmed(S[First]))
        ++First;
    while (Last > First && IsTrimmed(S[Last - 1]))
        --Last;
    return S.substr(First, Last - First);
}

std::string Trim(std::string_view S) {
    return std::string(TrimView(S));
}

// An empty Sub counts as absent. Example: S "a=b=c" with Sub "=" gives "a" when Before is set and
// "b=c" otherwise, since only the first occurrence counts. Without a match, EmptyIfAbsent chooses
// between an empty result and all of S.
std::string StrPart(std::string_view S, std::string_view Sub, bool Before, bool EmptyIfAbsent) {
    const std::size_t P = Sub.empty() ? std::string_view::npos : S.find(Sub);
    if (P == std::string_view::npos)
        return EmptyIfAbsent ? std::string() : std::string(S);
    return std::string(Before ? S.substr(0, P) : S.substr(P + Sub.size()));
}

std::string ReplaceSubStr(std::string_view S, std::string_view Old, std::string_view New,
                          bool ReplaceAll, bool IgnoreCase) {
    // Replacing every occurrence of a single character takes the one-pass route; replacing only
    // the first still goes through the general loop below.
    if (ReplaceAll && Old.size() == 1)
        return ReplaceChar(S, Old.front(), New, IgnoreCase);
    std::string Result(S);
    if (Old.empty())
        return Result;
    // Folded has the same length as Result and is kept in step with it, because ASCII upper-casing
    // leaves every byte in place; a position found in Folded therefore indexes Result directly.
    const std::string Needle = IgnoreCase ? UpperCaseASCII(Old) : std::string(Old);
    const auto Fold = [IgnoreCase](std::string_view T) {
        return IgnoreCase ? UpperCaseASCII(T) : std::string(T);
    };
    // Each search starts at the beginning again; the text in front of a replacement held no
    // match, so the search may resume just before it. When New holds Old itself that would never
    // end, so then one left-to-right pass is made instead.
    const bool SinglePass = Fold(New).find(Needle) != std::string::npos;
    std::string Folded = Fold(Result);
    std::size_t From = 0;
    for (;;) {
        const std::size_t P = Folded.find(Needle, From);
        if (P == std::string::npos)
            break;
        Result.replace(P, Old.size(), New);
        Folded.replace(P, Old.size(), Fold(New));
        if (!ReplaceAll)
            break;
        // Example without SinglePass: in "aabb" with Old "ab" and New empty, the match at 1 leaves
        // "ab", From becomes 0, and the match at 0 leaves "". With SinglePass the search resumes
        // after the inserted text, so that text is never searched again.
        From = SinglePass ? P + New.size() : (P >= Old.size() ? P - Old.size() + 1 : 0);
    }
    return Result;
}

std::string CharToEntity(char32_t C) {
    switch (C) {
    case 34:
        return "&quot;";
    case 38:
        return "&amp;";
    case 60:
        return "&lt;";
    case 62:
        return "&gt;";
    default:
        break;
    }
    // Numeric references are tested before the Latin-1 names; the two ranges cannot overlap, since
    // the numeric set ends at 159.
    if (IsNumericallyEncoded(C))
        return "&#" + std::to_string(static_cast<unsigned>(C)) + ";";
    // The index C - 160 maps 160 to the table's first name and 255 to its last.
    if (C >= 160 && C <= 255)
        return std::string("&") + Latin1Names[C - 160] + ";";
    std::string R;
    // Every other code, those above 255 included, is written as UTF-8 rather than as a reference.
    AppendUTF8(R, C);
    return R;
}

std::uint16_t EntityToChar(std::string_view E) {
    // The name is accepted with or without its ampersand and semicolon, so "&lt;" and "lt" give
    // the same code. A number after '#' goes through ParseInteger, which throws
    // std::invalid_argument on anything but a signed decimal.
    if (!E.empty() && E.front() == '&')
        E.remove_prefix(1);
    if (!E.empty() && E.back() == ';')
        E.remove_suffix(1);
    if (E.empty())
        return 0;
    if (E.front() == '#')
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(ParseInteger(E.substr(1))));
    return NamedEntityToChar(E);
}

std::string EncodeEntities(std::string_view S) {
    std::string R;
    std::size_t Pos = 0;
    while (Pos < S.size()) {
        const std::size_t Start = Pos;
        char32_t C = 0;
        // NextUTF8 must advance Pos even when it fails; the bytes it passed over are then copied
        // unchanged.
        if (NextUTF8(S, Pos, C))
            R += CharToEntity(C);
        else
            R.append(S.substr(Start, Pos - Start)); // not UTF-8: passed on as it is
    }
    return R;
}

std::string DecodeEntities(std::string_view S) {
    std::string Result;
    std::string_view Rest = S;
    std::size_t Amp;
    // Each reference runs from an ampersand to the next semicolon. The text before the ampersand
    // is copied as it is, and the reference becomes the character EntityToChar gives, or nothing
    // when it gives 0.
    while ((Amp = Rest.find('&')) != std::string_view::npos) {
        Result.append(Rest.substr(0, Amp));
        Rest.remove_prefix(Amp + 1);
        const std::size_t Semi = Rest.find(';');
        const std::string_view Name =
            Semi == std::string_view::npos ? std::string_view() : Rest.substr(0, Semi);
        Rest = Semi == std::string_view::npos ? std::string_view() : Rest.substr(Semi + 1);
        if (const std::uint16_t C = EntityToChar(Name))
            AppendUTF8(Result, C);
    }
    Result.append(Rest);
    return Result;
}

std::string EscapeMarkup(std::string_view S, bool Quotes) {
    std::string R;
    R.reserve(S.size());
    // Works byte by byte: a non-ASCII byte never matches one of these cases, so UTF-8 passes
    // unchanged. With Quotes false a double quote stays literal.
    for (const char C : S) {
        switch (C) {
        case '&':
            R += "&amp;";
            break;
        case '<':
            R += "&lt;";
            break;
        case '>':
            R += "&gt;";
            break;
        case '"':
            R += Quotes ? "&quot;" : "\"";
            break;
        case '\r': // a raw line break would split the line, and the reader drops it
            R += "&#13;";
            break;
        case '\n':
            R += "&#10;";
            break;
        default:
            R += C;
        }
    }
    return R;
}

namespace {
// The character of a well-formed reference at the start of S ("&...;"), with its length.
bool MarkupReference(std::string_view S, char32_t& C, std::size_t& Length) {
    // Each entry is a complete reference with its semicolon, so "&amp" without one matches none of
    // them.
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [Ref, Char] : Named)
        if (S.starts_with(Ref)) {
            C = static_cast<unsigned char>(Char);
            Length = Ref.size();
            return true;
        }
    if (!S.starts_with("&#"))
        return false;
    std::size_t End = 2;
    std::uint32_t Code = 0;
    // At most eight digits are read (indices 2 to 9), which keeps Code far from overflow; a ninth
    // digit leaves End at 10 on a digit instead of a semicolon, so the reference is refused.
    while (End < S.size() && End < 10 && S[End] >= '0' && S[End] <= '9')
        Code = Code * 10 + static_cast<std::uint32_t>(S[End++] - '0');
    // Zero, surrogate codes and codes beyond the Unicode range are refused. Example: "&#10;" gives
    // Code 10 with End 4 and Length 5.
    const bool Valid = End > 2 && End < S.size() && S[End] == ';' && Code >= 1 &&
                       Code <= 0x10FFFF && (Code < 0xD800 || Code > 0xDFFF);
    if (!Valid)
        return false;
    C = Code;
    Length = End + 1;
    return true;
}
} // namespace

std::string UnescapeMarkup(std::string_view S) {
    std::string R;
    R.reserve(S.size());
    std::size_t Pos = 0;
    while (Pos < S.size()) {
        const std::size_t Amp = S.find('&', Pos);
        if (Amp == std::string_view::npos)
            break;
        R.append(S.substr(Pos, Amp - Pos));
        char32_t C = 0;
        std::size_t Length = 0;
        if (MarkupReference(S.substr(Amp), C, Length)) {
            AppendUTF8(R, C);
            Pos = Amp + Length;
        } else {
            // A reference that is not well formed keeps its ampersand literally, and scanning
            // resumes right after it, so text such as "a & b" comes through unchanged.
            R += '&';
            Pos = Amp + 1;
        }
    }
    R.append(S.substr(std::min(Pos, S.size())));
    return R;
}

// Counts UTF-16 code units: one per decoded character, two for a code at or above 0x10000, which
// needs a surrogate pair. Like EncodeEntities, it relies on NextUTF8 advancing Pos on every call.
std::size_t UTF16Length(std::string_view S) {
    std::size_t Length = 0, Pos = 0;
    while (Pos < S.size()) {
        char32_t C = 0;
        NextUTF8(S, Pos, C);
        Length += C >= 0x10000 ? 2 : 1;
    }
    return Length;
}
