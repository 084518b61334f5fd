#include "platform/frontend/term/term_graphics_cells.h"

#include <algorithm>
#include <array>

#include "platform/support/cp437.h"

namespace vel {
namespace {

constexpr int kColumns = 80;
constexpr char32_t kUpperHalf = U'\u2580';
constexpr char32_t kBraille = U'\u2800';

struct Area {
  int x0, y0, x1, y1;  // half-open pixel rectangle
};

int PixelAt(const TermScreenView& view, int x, int y) {
  return view.pixels[size_t(y) * size_t(view.pixelWidth) + size_t(x)] & 15;
}

// The most frequent colour other than 0 in the area, or 0 when it is empty.
int DominantColour(const TermScreenView& view, Area a) {
  std::array<int, 16> counts{};
  for (int y = a.y0; y < a.y1; ++y) {
    for (int x = a.x0; x < a.x1; ++x) ++counts[size_t(PixelAt(view, x, y))];
  }
  int best = 0;
  int bestCount = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[size_t(c)] > bestCount) {
      best = c;
      bestCount = counts[size_t(c)];
    }
  }
  return best;
}

bool AnySet(const TermScreenView& view, Area a) {
  for (int y = a.y0; y < a.y1; ++y) {
    for (int x = a.x0; x < a.x1; ++x) {
      if (PixelAt(view, x, y) != 0) return true;
    }
  }
  return false;
}

TermCell HalfBlockCell(const TermScreenView& view, Area cell) {
  const int middle = cell.y0 + std::max(1, (cell.y1 - cell.y0) / 2);
  TermCell out;
  out.glyph = kUpperHalf;
  out.fg = uint8_t(DominantColour(view, {cell.x0, cell.y0, cell.x1, middle}));
  out.bg = uint8_t(DominantColour(view, {cell.x0, middle, cell.x1, cell.y1}));
  return out;
}

TermCell BrailleCell(const TermScreenView& view, Area cell) {
  // Dot bits by (column, row) of the 2 x 4 braille grid.
  static constexpr int kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const int w = cell.x1 - cell.x0;
  const int h = cell.y1 - cell.y0;
  int bits = 0;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 2; ++col) {
      const Area dot{cell.x0 + col * w / 2, cell.y0 + row * h / 4, cell.x0 + (col + 1) * w / 2,
                     cell.y0 + (row + 1) * h / 4};
      if (AnySet(view, dot)) bits |= kBits[row][col];
    }
  }
  TermCell out;
  out.glyph = kBraille + char32_t(bits);
  out.fg = 15;
  out.bg = 0;
  return out;
}

}  // namespace

std::vector<TermCell> GraphicsCells(const TermScreenView& view, int outRows) {
  if (outRows <= 0 || outRows > view.rows) outRows = view.rows;
  std::vector<TermCell> out(size_t(std::max(outRows, 0)) * kColumns);
  if (view.rows <= 0 || view.pixelWidth <= 0 ||
      view.pixels.size() < size_t(view.pixelWidth) * size_t(view.pixelHeight)) {
    return out;
  }
  const bool twoColour = view.mode == screen_mode::kCga;
  for (int row = 0; row < outRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const Area area{col * view.pixelWidth / kColumns, row * view.pixelHeight / outRows,
                      (col + 1) * view.pixelWidth / kColumns,
                      (row + 1) * view.pixelHeight / outRows};
      out[size_t(row) * kColumns + size_t(col)] =
          twoColour ? BrailleCell(view, area) : HalfBlockCell(view, area);
    }
  }
  // When text rows share a terminal row, the upper one's characters win, so
  // a heading is not overwritten by a label just below it.
  std::vector<bool> hasText(out.size(), false);
  for (int row = 0; row < view.rows; ++row) {
    const int shownRow = row * outRows / view.rows;
    for (int col = 0; col < kColumns; ++col) {
      const size_t index = size_t(row) * kColumns + size_t(col);
      const Cell shadow = index < view.cells.size() ? view.cells[index] : Cell{};
      const size_t shown = size_t(shownRow) * kColumns + size_t(col);
      if (shadow.ch == ' ' || shadow.ch == 0 || hasText[shown]) continue;
      out[shown] = {Cp437ToUnicode(shadow.ch), uint8_t(twoColour ? 15 : shadow.fg & 15), 0, false};
      hasText[shown] = true;
    }
  }
  return out;
}

}  // namespace vel
