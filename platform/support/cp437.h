#pragma once
// Code page 437, the PC's character set, and its Unicode equivalents. Codes
// 1-31 and 127 are given as the glyphs the PC showed for them on screen.

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

/// The Unicode character the PC showed for a CP437 code (0 gives U+0000).
char32_t Cp437ToUnicode(uint8_t code);
/// The CP437 code that shows a Unicode character, or -1 when there is none.
/// U+0000-U+007F map to themselves, so control characters pass unchanged.
int UnicodeToCp437(char32_t ch);
/// Decodes the UTF-8 character at `pos` and moves `pos` past it; -1 when
/// the bytes there are no well-formed character (overlong forms and
/// surrogates included), `pos` then moved on by one byte.
long DecodeUtf8(std::string_view s, size_t& pos);
/// CP437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);
/// UTF-8 text as CP437; characters without a code and malformed bytes become
/// `replacement`.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');
/// Appends one Unicode character to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace vel
