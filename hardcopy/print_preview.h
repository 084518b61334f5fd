#pragma once
// The print preview: a decoder of the 9-pin printer streams the program
// writes (bit images, line spacing, condensed and normal text) that lays
// the dots out on a page, and the page as a PNG file, so a user sees the
// plot before paper is spent. Dots are 120 per inch across and 72 down.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// Dot rows of one 11-inch sheet.
inline constexpr int kPreviewPageRows = 792;
/// Rows a preview holds at most (about 28 sheets); dots below are dropped.
inline constexpr int kPreviewMaxRows = 22000;

struct PreviewText {
  int row = 0;     // the top dot row of the characters (1-based)
  int column = 0;  // the column where the first character starts (1-based)
  std::string text;
  bool condensed = false;
};

class PreviewPage {
 public:
  PreviewPage(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// The dot at `row` and `column` (both 1-based from the paper's top left).
  bool DotAt(int row, int column) const;
  void SetDot(int row, int column);
  /// The eight pins of one graphics byte (its top bit the top pin) from
  /// `topRow` down, each `width` dots wide from `column`.
  void SetPins(int topRow, int column, int pins, int width);
  /// Character `c` of the 8x8 font from `topRow`, its left edge `left` dots
  /// from the paper's edge, spread over `pitch` dots.
  void SetGlyph(int topRow, double left, unsigned char c, double pitch);
  /// Rows down to the last one with a dot (0 for an empty page).
  int LastUsedRow() const { return lastUsed_; }

  /// The texts printed, in the order they were sent.
  std::vector<PreviewText> texts;

 private:
  int columns_, rows_;
  int lastUsed_ = 0;
  void SetBit(int row, int column);

  // A bit a dot, in bands of 64 rows (a word a column each) made when a dot
  // first falls in them: a preview of many sheets stays a few megabytes,
  // and a stream that feeds far down the paper costs only its printed
  // bands.
  std::vector<std::vector<uint64_t>> bands_;
};

/// Lays out `bytes` on paper `columns` dots wide. printerClass 'E' takes
/// ESC "A" at once, 'I' (the IBM family) only at the ESC "2" after it. The
/// page is at least one sheet long and as long as the stream needs, up to
/// kPreviewMaxRows.
PreviewPage DecodePrinterStream(std::string_view bytes, int columns, char printerClass);

/// Writes the page as a black-on-white PNG at 120 pixels per inch both ways
/// (each dot row 5/3 pixels high); false when it cannot be written.
bool WritePreviewPng(const PreviewPage& page, const std::string& path);

}  // namespace vel
