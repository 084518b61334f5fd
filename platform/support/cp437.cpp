#include "platform/support/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vel {
namespace {

// Codes 0-31 as shown on screen (the PC drew glyphs, not control actions).
constexpr std::array<char32_t, 32> kLow = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

using ReverseTable = std::array<std::pair<char32_t, uint8_t>, 161>;  // 1-31, 127, 128-255, beta

// Glyph codes (1-31, 127, 128-255) sorted by their Unicode value.
const ReverseTable& Reverse() {
  static const ReverseTable table = [] {
    ReverseTable t{};
    size_t n = 0;
    for (int c = 1; c < 32; ++c) t[n++] = {kLow[c], static_cast<uint8_t>(c)};
    t[n++] = {0x2302, 127};
    for (int c = 0; c < 128; ++c) t[n++] = {kHigh[c], static_cast<uint8_t>(128 + c)};
    t[n++] = {0x03B2, 225};  // beta, drawn like the German sharp s
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

int UnicodeToCp437(char32_t ch) {
  if (ch < 0x80) return static_cast<int>(ch);
  const ReverseTable& t = Reverse();
  auto it = std::lower_bound(t.begin(), t.end(), std::make_pair(ch, uint8_t{0}));
  if (it != t.end() && it->first == ch) return it->second;
  return -1;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

long DecodeUtf8(std::string_view s, size_t& pos) {
  const auto lead = static_cast<uint8_t>(s[pos]);
  const size_t length = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (length == 0 || pos + length > s.size()) {
    ++pos;
    return -1;
  }
  long value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(s[pos + i]);
    if ((byte & 0xC0) != 0x80) {
      ++pos;
      return -1;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  // Overlong forms and surrogates are no characters either.
  static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return -1;
  }
  pos += length;
  return value;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const long ch = DecodeUtf8(utf8, pos);
    const int code = ch < 0 ? -1 : UnicodeToCp437(static_cast<char32_t>(ch));
    out += code < 0 ? replacement : static_cast<char>(code);
  }
  return out;
}

}  // namespace vel
