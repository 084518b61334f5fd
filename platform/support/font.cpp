/*
 * Turns PSF console fonts into 256 CP437 glyphs and draws by code what a font lacks. LoadPsfFont
 * reads the whole file, checks its header, maps Unicode values to glyph numbers and copies the
 * rows. Its `missing` array carries the gaps to LoadConsoleFont, which fills each one from a drawn
 * shape, the other font size or a hollow box. The header check must come first, because the later
 * reads rely on the sizes it has accepted. The two getters at the end keep one finished font per
 * height for the life of the process.
 */
#include "platform/support/font.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/support/cp437.h"

namespace vel {
namespace {

// Whole file through zlib, which reads plain files unchanged.
bool ReadAll(const std::string& path, std::string& data) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char buffer[16384];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.append(buffer, n);
  // gzread gives 0 at the end of the data and a negative count on an error, so a damaged file
  // fails even though part of it is already in `data`.
  const bool ok = n == 0;
  gzclose(file);
  return ok;
}

// Builds the value from the highest byte down, so the host's byte order does not matter: 72 B5 4A
// 86 gives 0x864AB572. The caller makes sure that four bytes exist at `at`.
uint32_t Le32(std::string_view d, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
  return v;
}

// One description for both PSF versions, so that the code after the header check differs only in
// how it decodes the Unicode table, which `psf2` selects.
struct PsfLayout {
  size_t glyphOffset = 0;
  size_t glyphCount = 0;
  size_t bytesPerGlyph = 0;
  int height = 0;
  bool hasTable = false;
  bool psf2 = false;
};

bool ParseHeader(std::string_view d, PsfLayout& l) {
  if (d.size() >= 4 && static_cast<uint8_t>(d[0]) == 0x36 && static_cast<uint8_t>(d[1]) == 0x04) {
    const auto mode = static_cast<uint8_t>(d[2]);
    l.glyphOffset = 4;
    l.glyphCount = (mode & 1) ? 512 : 256;
    l.hasTable = (mode & 6) != 0;
    // PSF1 stores a single size byte: its glyphs are 8 pixels wide, so bytes per glyph and rows
    // are the same number.
    l.bytesPerGlyph = static_cast<uint8_t>(d[3]);
    l.height = static_cast<int>(l.bytesPerGlyph);
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {
    l.psf2 = true;
    l.glyphOffset = Le32(d, 8);
    l.hasTable = (Le32(d, 12) & 1) != 0;
    l.glyphCount = Le32(d, 16);
    l.bytesPerGlyph = Le32(d, 20);
    // A stored height of 2^31 or more turns negative in this cast and is refused by the range
    // check below.
    l.height = static_cast<int>(Le32(d, 24));
    if (Le32(d, 28) != 8) return false;  // only 8-pixel-wide glyphs fit the cells
  } else {
    return false;
  }
  // One byte per row is what the row copy in LoadPsfFont expects, and 16 rows are all a glyph
  // array holds.
  if (l.height < 1 || l.height > 16 || l.bytesPerGlyph != static_cast<size_t>(l.height)) {
    return false;
  }
  if (l.glyphCount == 0 || l.glyphCount > 65536) return false;
  // The checks above keep the product at or below 65536 * 16 bytes. Passing this test means that
  // each glyph below glyphCount lies wholly inside the file, so the copy needs no bounds check of
  // its own.
  return l.glyphOffset + l.glyphCount * l.bytesPerGlyph <= d.size();
}

// Decodes one character and moves `pos` past it. A character cut off by the end of the data gives
// -1 and puts `pos` at the end, which also stops the caller's loops.
long NextUtf8(std::string_view d, size_t& pos) {
  const auto b0 = static_cast<uint8_t>(d[pos]);
  const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : 3;
  if (pos + extra >= d.size()) {
    pos = d.size();
    return -1;
  }
  // The mask strips the length bits of the lead byte, then each further byte adds six bits. E2 94
  // 80 has two extra bytes: 0xE2 & 0x0F is 2, then 0x94, then 0x2500.
  long v = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int i = 1; i <= extra; ++i) v = (v << 6) | (static_cast<uint8_t>(d[pos + i]) & 0x3F);
  pos += extra + 1;
  return v;
}

// Unicode value -> glyph index from the table after the glyphs. Sequences
// (after the 0xFFFE / 0xFE marker) describe combined characters and are skipped.
std::unordered_map<char32_t, size_t> ReadUnicodeTable(std::string_view d, const PsfLayout& l) {
  std::unordered_map<char32_t, size_t> map;
  size_t pos = l.glyphOffset + l.glyphCount * l.bytesPerGlyph;
  // The table has no glyph numbers: the position of each terminated run of values is the glyph it
  // belongs to. When the data ends early, the remaining glyphs simply get no entries.
  for (size_t glyph = 0; glyph < l.glyphCount && pos < d.size(); ++glyph) {
    bool inSequence = false;
    while (pos < d.size()) {
      char32_t value = 0;
      if (l.psf2) {
        // 0xFF and 0xFE never occur in UTF-8, so the raw byte can be tested for the end and
        // sequence marks before decoding.
        const auto b = static_cast<uint8_t>(d[pos]);
        if (b == 0xFF) {
          ++pos;
          break;
        }
        if (b == 0xFE) {
          ++pos;
          inSequence = true;
          continue;
        }
        const long v = NextUtf8(d, pos);
        if (v < 0) break;
        value = static_cast<char32_t>(v);
      } else {
        if (pos + 1 >= d.size()) {
          pos = d.size();
          break;
        }
        const auto v = static_cast<uint16_t>(static_cast<uint8_t>(d[pos]) |
                                             (static_cast<uint8_t>(d[pos + 1]) << 8));
        pos += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE) {
          inSequence = true;
          continue;
        }
        value = v;
      }
      // emplace keeps the first glyph when a value is listed twice.
      if (!inSequence) map.emplace(value, glyph);
    }
  }
  return map;
}

// Box drawing arms per code 179-218: up, down, left, right; 0 none, 1 single, 2 double.
constexpr uint8_t kArms[40][4] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1}};

using Glyph = std::array<uint8_t, 16>;

// Arms are drawn from the cell edge up to the centre lines so that the
// junctions of single and double lines meet.
Glyph BoxGlyph(int code, int height) {
  Glyph g{};
  const uint8_t* arms = kArms[code - 179];
  // The centre row is 7 at height 16 and 3 at height 8; double lines use the rows just above and
  // below it.
  const int cy = height / 2 - 1;
  // With the leftmost column as 0, a single vertical is column 3 and a double one columns 2 and 4.
  constexpr uint8_t kSingleCol = 0x10, kDoubleCols = 0x28;
  const uint8_t vertical =
      (arms[0] == 2 || arms[1] == 2) ? kDoubleCols : kSingleCol;  // columns of the vertical
  const bool verticalThere = arms[0] != 0 || arms[1] != 0;
  for (int side = 0; side < 2; ++side) {  // up, down
    const int kind = arms[side];
    if (kind == 0) continue;
    const uint8_t cols = kind == 2 ? kDoubleCols : kSingleCol;
    // Both arms run one row past the centre, so they overlap on three rows and reach either line
    // of a double horizontal.
    const int from = side == 0 ? 0 : cy - 1;
    const int to = side == 0 ? cy + 1 : height - 1;
    for (int r = from; r <= to; ++r) g[r] |= cols;
  }
  for (int side = 2; side < 4; ++side) {  // left, right
    const int kind = arms[side];
    if (kind == 0) continue;
    // A horizontal stops at the far column of a vertical, or at the centre.
    const uint8_t span = side == 2 ? (verticalThere && vertical == kDoubleCols ? 0xFC : 0xF8)
                                   : (verticalThere && vertical == kDoubleCols ? 0x3F : 0x1F);
    // Left and right spans overlap in the middle. At height 16 code 196 fills row 7 with 0xF8 |
    // 0x1F = 0xFF, while code 205 fills rows 6 and 8 and leaves row 7 empty.
    if (kind == 1) {
      g[cy] |= span;
    } else {
      g[cy - 1] |= span;
      g[cy + 1] |= span;
    }
  }
  return g;
}

// Lights 2, 4 or 6 of the 8 pixels in a row for codes 176, 177 and 178. Odd rows use a shifted
// pattern, so the dots do not line up into vertical stripes.
Glyph ShadeGlyph(int code, int height) {
  Glyph g{};
  for (int r = 0; r < height; ++r) {
    const bool even = r % 2 == 0;
    switch (code) {
      case 176:
        g[r] = even ? 0x88 : 0x22;
        break;
      case 177:
        g[r] = even ? 0xAA : 0x55;
        break;
      default:
        g[r] = even ? 0xEE : 0xBB;
        break;
    }
  }
  return g;
}

Glyph BlockGlyph(int code, int height) {
  Glyph g{};
  for (int r = 0; r < height; ++r) {
    switch (code) {
      case 219:
        g[r] = 0xFF;
        break;
      case 220:
        // Codes 220 and 223 split at the same row, so together they fill the cell without gap or
        // overlap.
        g[r] = r >= height / 2 ? 0xFF : 0;
        break;
      case 221:
        g[r] = 0xF0;
        break;
      case 222:
        g[r] = 0x0F;
        break;
      case 223:
        g[r] = r < height / 2 ? 0xFF : 0;
        break;
      default:  // 254, a small centred square
        // Rows 4-11 at height 16, rows 2-5 at height 8, in the four middle columns.
        g[r] = (r >= height / 4 && r < height - height / 4) ? 0x3C : 0;
        break;
    }
  }
  return g;
}

bool IsCodeDrawn(int code) {
  return (code >= 176 && code <= 223) || code == 254;
}

// Expects a code that IsCodeDrawn accepts; another code would fall into the default shade or the
// default square.
Glyph DrawnGlyph(int code, int height) {
  if (code >= 179 && code <= 218) return BoxGlyph(code, height);
  if (code <= 178) return ShadeGlyph(code, height);
  return BlockGlyph(code, height);
}

// The code must be within 179-218, as it indexes kArms directly.
bool HasDoubleArm(int code) {
  const uint8_t* arms = kArms[code - 179];
  return arms[0] == 2 || arms[1] == 2 || arms[2] == 2 || arms[3] == 2;
}

// Some console fonts map the double-line box codes onto their single-line
// glyphs, which turns the screens' double frames into single ones. Such a
// code counts as lacking, so that the code draws it with its double lines.
void DropBorrowedDoubleLines(const std::array<long, 256>& glyphOf, BitmapFont& font,
                             std::array<bool, 256>* missing) {
  for (int code = 179; code <= 218; ++code) {
    if (!HasDoubleArm(code) || glyphOf[code] < 0) continue;
    bool borrowed = false;
    // Borrowing shows as two codes sharing one glyph number. In a font without a Unicode table
    // each code has its own number, so nothing is dropped there.
    for (int single = 179; single <= 218 && !borrowed; ++single)
      borrowed = !HasDoubleArm(single) && glyphOf[single] == glyphOf[code];
    if (!borrowed) continue;
    // Without a `missing` array the caller just sees a blank glyph here.
    font.glyphs[code] = {};
    if (missing != nullptr) (*missing)[code] = true;
  }
}

Glyph HollowBox(int height) {
  Glyph g{};
  // The outer rows and columns stay empty, so neighbouring boxes do not touch.
  g[1] = g[height - 2] = 0x7E;
  for (int r = 2; r < height - 2; ++r) g[r] = 0x42;
  return g;
}

// A glyph of one height drawn at the other: 8 -> 16 doubles each row,
// 16 -> 8 merges each pair of rows.
Glyph Rescaled(const Glyph& from, int fromHeight, int toHeight) {
  // Only the heights 8 and 16 work here. Merging uses OR so that a stroke one row thick survives:
  // row 3 of the small glyph takes rows 6 and 7 of the large one.
  Glyph g{};
  for (int r = 0; r < toHeight; ++r) {
    g[r] =
        fromHeight < toHeight ? from[r / 2] : static_cast<uint8_t>(from[2 * r] | from[2 * r + 1]);
  }
  return g;
}

// The arrow heads of codes 16 (pointing right) and 17 (pointing left).
Glyph Triangle(bool pointsRight, int height) {
  Glyph g{};
  const int top = height / 8, bottom = height - height / 8 - 1;
  for (int r = top; r <= bottom; ++r) {
    // The width grows by one pixel per row from both ends: at height 16 it starts at 1 in rows 2
    // and 13 and reaches 6 in rows 7 and 8.
    const int width = std::min(std::min(r - top, bottom - r) + 1, 8);
    // For width 3, 0xFF00 >> 3 has the low byte 0xE0, the three leftmost pixels; (1 << 3) - 1 is
    // 0x07, the three rightmost.
    g[r] = pointsRight ? static_cast<uint8_t>(0xFF00 >> width)
                       : static_cast<uint8_t>((1 << width) - 1);
  }
  return g;
}

}  // namespace

Result<BitmapFont> LoadPsfFont(const std::string& path, std::array<bool, 256>* missing) {
  std::string data;
  if (!ReadAll(path, data)) return Status::Fail(err::kFileNotFound);
  PsfLayout layout;
  if (!ParseHeader(data, layout)) return Status::Fail(err::kDiskMedia);
  std::unordered_map<char32_t, size_t> table;
  if (layout.hasTable) table = ReadUnicodeTable(data, layout);

  BitmapFont font;
  font.height = layout.height;
  std::array<long, 256> glyphOf;
  glyphOf.fill(-1);
  for (int code = 0; code < 256; ++code) {
    size_t glyph = static_cast<size_t>(code);
    bool found = code < static_cast<int>(layout.glyphCount);
    if (layout.hasTable) {
      auto it = table.find(Cp437ToUnicode(static_cast<uint8_t>(code)));
      found = it != table.end();
      if (found) glyph = it->second;
    }
    // Code 0 is never reported, so it stays blank instead of becoming a hollow box. `missing` is
    // written only from here on: a load that fails earlier leaves it as the caller set it.
    if (missing != nullptr) (*missing)[code] = !found && code != 0;
    if (!found) continue;
    glyphOf[code] = static_cast<long>(glyph);
    const size_t at = layout.glyphOffset + glyph * layout.bytesPerGlyph;
    for (int r = 0; r < layout.height; ++r)
      font.glyphs[code][r] = static_cast<uint8_t>(data[at + r]);
  }
  // Has to follow the loop, since it compares the glyph numbers of all the box codes with each
  // other.
  DropBorrowedDoubleLines(glyphOf, font, missing);
  return font;
}

BitmapFont CodeDrawnFont(int height) {
  BitmapFont font;
  font.height = height;
  for (int code = 0; code < 256; ++code) {
    if (code == 0 || code == 32 || code == 255) continue;
    if (IsCodeDrawn(code)) {
      font.glyphs[code] = DrawnGlyph(code, height);
    } else if (code == 16 || code == 17) {
      font.glyphs[code] = Triangle(code == 16, height);
    } else {
      font.glyphs[code] = HollowBox(height);
    }
  }
  return font;
}

BitmapFont LoadConsoleFont(const std::string& directory, int height) {
  const auto fileOf = [&directory](int h) {
    return directory + "/" + (h == 8 ? "Uni2-VGA8.psf.gz" : "Uni2-VGA16.psf.gz");
  };
  std::array<bool, 256> missing{};
  Result<BitmapFont> loaded = LoadPsfFont(fileOf(height), &missing);
  // A readable font of another height is refused as well, because the drawn and scaled glyphs
  // below are made for exactly `height` rows.
  if (!loaded.ok() || loaded->height != height) return CodeDrawnFont(height);
  // The 8x16 console font lacks most of the PC's glyphs for codes 1-31; the
  // other size often has them, scaled by doubling or dropping rows.
  const int otherHeight = height == 8 ? 16 : 8;
  std::array<bool, 256> otherMissing{};
  otherMissing.fill(true);
  Result<BitmapFont> other = LoadPsfFont(fileOf(otherHeight), &otherMissing);
  const bool otherUsable = other.ok() && other->height == otherHeight;
  BitmapFont font = loaded.value();
  for (int code = 0; code < 256; ++code) {
    if (!missing[code]) continue;
    // Tried before the other size, since doubling rows would make horizontal lines two pixels
    // thick.
    if (IsCodeDrawn(code)) {
      font.glyphs[code] = DrawnGlyph(code, height);
    } else if (otherUsable && !otherMissing[code]) {
      font.glyphs[code] = Rescaled(other->glyphs[code], otherHeight, height);
    } else if (code == 16 || code == 17) {
      font.glyphs[code] = Triangle(code == 16, height);
    } else {
      font.glyphs[code] = HollowBox(height);
    }
  }
  return font;
}

std::string FontDirectory() {
  const char* dir = std::getenv("VEL72K_FONT_DIR");
  // An empty variable counts as unset; otherwise the font paths would start at the root directory.
  return (dir != nullptr && *dir != '\0') ? dir : "/usr/share/consolefonts";
}

const BitmapFont& Font8x16() {
  // The static is initialised once, even with several threads, so a later change of the
  // environment variable has no effect.
  static const BitmapFont font = LoadConsoleFont(FontDirectory(), 16);
  return font;
}

const BitmapFont& Font8x8() {
  static const BitmapFont font = LoadConsoleFont(FontDirectory(), 8);
  return font;
}

}  // namespace vel
