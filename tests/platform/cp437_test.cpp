#include "platform/support/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

TEST(Cp437, KnownCodesMapToTheirUnicodeGlyphs) {
  const struct {
    uint8_t code;
    char32_t unicode;
  } cases[] = {{201, U'\u2554'}, {196, U'\u2500'}, {176, U'\u2591'}, {1, U'\u263A'},
               {127, U'\u2302'}, {'A', U'A'},      {205, U'\u2550'}, {219, U'\u2588'},
               {225, U'\u00DF'}, {255, U'\u00A0'}, {24, U'\u2191'},  {128, U'\u00C7'}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << int(c.code);
    EXPECT_EQ(UnicodeToCp437(c.unicode), c.code) << int(c.code);
  }
}

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
  }
}

TEST(Cp437, UnicodeWithoutCodeGivesMinusOne) {
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // euro sign
  EXPECT_EQ(UnicodeToCp437(U'\U0001F600'), -1);
}

// Each case: the bytes, the value of the first character (-1: none) and
// how far the position moves.
TEST(Cp437, DecodeUtf8TakesOnlyWellFormedCharacters) {
  struct Case {
    const char* bytes;
    long value;
    size_t moved;
  } const kCases[] = {
      {"A", 'A', 1},
      {"\xC3\xA9x", 0xE9, 2},            // e acute
      {"\xE2\x95\x94", 0x2554, 3},       // a double box corner, at the very end
      {"\xF0\x9F\x98\x80", 0x1F600, 4},  // outside the basic plane
      {"\xC3", -1, 1},                   // cut short
      {"\xE2\x95x", -1, 1},              // a continuation byte missing
      {"\xC0\xAF", -1, 1},               // overlong "/"
      {"\xED\xA0\x80", -1, 1},           // a surrogate
      {"\xFF", -1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, pos), c.value);
    EXPECT_EQ(pos, c.moved);
  }
}

TEST(Cp437, TextConvertsBothWays) {
  const std::string cp437 = "\xC9\xCD\xBB x\xB0";
  const std::string utf8 = "\u2554\u2550\u2557 x\u2591";
  EXPECT_EQ(Cp437ToUtf8(cp437), utf8);
  EXPECT_EQ(Utf8ToCp437(utf8), cp437);
}

TEST(Cp437, UnknownAndMalformedUtf8BecomeReplacement) {
  EXPECT_EQ(Utf8ToCp437("a\u20ACb"), "a?b");
  EXPECT_EQ(Utf8ToCp437("a\xE2\x94", '#'), "a##");  // truncated sequence at the end
  EXPECT_EQ(Utf8ToCp437("\xFFz"), "?z");
}

}  // namespace
}  // namespace vel
