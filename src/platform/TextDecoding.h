// Text as bytes of a file and as UTF-8 lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a file's bytes as UTF-8, without their line ends (CR LF, LF or a lone CR). Bytes
// that are not valid UTF-8 are read as Windows-1252; a leading UTF-8 byte-order mark is skipped.
std::vector<std::string> DecodeTextLines(std::string_view Bytes);

// Decodes the code point at Pos and moves Pos behind it. For a byte that starts no well-formed
// sequence (overlong, surrogate, beyond U+10FFFF, cut off) C is that byte and false is returned.
bool NextUTF8(std::string_view S, std::size_t& Pos, char32_t& C);
// Appends the UTF-8 form of C; surrogates and values beyond U+10FFFF become U+FFFD.
void AppendUTF8(std::string& Out, char32_t C);
