#pragma once
// Bitmap fonts of 8-pixel-wide glyphs in CP437 order, read from the console
// fonts (PSF1/PSF2, gzip'd or plain). Box drawing, shades and blocks that a
// font lacks are drawn by the code; without any font file the rest show as a
// hollow box, so the programs still run.

#include <array>
#include <cstdint>
#include <string>

#include "platform/status.h"

namespace vel {

struct BitmapFont {
  int height = 0;  // 8 or 16 rows
  // Row bytes of each CP437 code, MSB = leftmost pixel; rows past `height` are 0.
  std::array<std::array<uint8_t, 16>, 256> glyphs{};
};

/// Reads a PSF1 or PSF2 file (gzip'd or plain) of 8-pixel-wide glyphs and
/// orders its glyphs by CP437 code through the font's Unicode table (a font
/// without one is taken as CP437 already). Codes the font lacks stay blank
/// and are listed in `missing` when given. Fails with err::kFileNotFound or
/// err::kDiskMedia (not a usable font).
Result<BitmapFont> LoadPsfFont(const std::string& path, std::array<bool, 256>* missing = nullptr);

/// The glyphs drawn by the code: box drawing 179-218, shades 176-178, blocks
/// 219-223, the square 254 and the arrow heads 16, 17; the other codes give a hollow box (blanks
/// for 0, 32 and 255). `height` is 8 or 16.
BitmapFont CodeDrawnFont(int height);

/// A console font from `directory` (Uni2-VGA16 for height 16, Uni2-VGA8 for
/// height 8), with what it lacks taken from the other size or drawn by the
/// code (a hollow box when neither has it); the code-drawn
/// font alone when the file cannot be read. Never fails.
BitmapFont LoadConsoleFont(const std::string& directory, int height);

/// The font directory: $VEL72K_FONT_DIR, else /usr/share/consolefonts.
std::string FontDirectory();

/// The process-wide fonts, loaded once on first use from FontDirectory().
const BitmapFont& Font8x16();
const BitmapFont& Font8x8();

}  // namespace vel
