#include "platform/memory/virtual_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/support/cp437.h"
#include "platform/support/font.h"
#include "platform/support/png_image.h"

namespace vel {
namespace {

constexpr int kTextPages = 8;
constexpr int kGraphicsPages = 2;

struct ModeGeometry {
  int width;
  int height;
  int defaultRows;
};

ModeGeometry GeometryOf(int mode) {
  switch (mode) {
    case screen_mode::kVga:
      return {640, 480, 30};
    case screen_mode::kEga:
      return {640, 350, 25};
    case screen_mode::kCga:
      return {640, 200, 25};
    default:
      return {0, 0, 25};
  }
}

// The eight pixels of a glyph row, 1 for a set bit (the highest bit first,
// so at the lowest address), as the bytes of one word: times the colour it
// is the row of pixels, written with one store.
uint64_t GlyphRowBytes(uint8_t bits) {
  static const auto kRows = [] {
    std::array<uint64_t, 256> rows{};
    for (int bitsOf = 0; bitsOf < 256; ++bitsOf) {
      uint8_t bytes[8];
      for (int b = 0; b < 8; ++b) bytes[b] = (bitsOf & (0x80 >> b)) ? 1 : 0;
      std::memcpy(&rows[static_cast<size_t>(bitsOf)], bytes, 8);
    }
    return rows;
  }();
  return kRows[bits];
}

}  // namespace

VirtualScreen::VirtualScreen(int highestMode) : highestMode_(highestMode) {
  Reset(screen_mode::kText, 25);
}

bool VirtualScreen::ModeAvailable(int mode) const {
  switch (mode) {
    case screen_mode::kText:
      return true;
    case screen_mode::kCga:
      return highestMode_ >= screen_mode::kCga;
    case screen_mode::kEga:
      return highestMode_ >= screen_mode::kEga;
    case screen_mode::kVga:
      return highestMode_ >= screen_mode::kVga;
    default:
      return false;
  }
}

void VirtualScreen::Reset(int mode, int rows) {
  const ModeGeometry g = GeometryOf(mode);
  mode_ = mode;
  width_ = g.width;
  height_ = g.height;
  rows_ = rows;
  cellHeight_ = Graphics() ? (rows == g.defaultRows ? g.height / g.defaultRows : 8) : 0;
  if (mode == screen_mode::kCga) cellHeight_ = 8;
  // The pages keep their storage from mode to mode: a redraw of the plot
  // switches to text and back, and fresh pages would be new memory to fault
  // in. A page of the size still blank is not cleared again (the plot sets
  // its rows of text straight after the mode).
  pages_.resize(Graphics() ? kGraphicsPages : kTextPages);
  for (Page& page : pages_) {
    if (!page.blank || page.raster.width() != width_ || page.raster.height() != height_)
      page.raster.reset(width_, height_);
    page.blank = true;
    BlankCells(page);
  }
  active_ = visible_ = 0;
  cursorRow_ = cursorCol_ = 1;
  wrapPending_ = false;
  ++changes_;
}

bool VirtualScreen::setMode(int mode) {
  if (!ModeAvailable(mode)) return false;
  fg_ = 7;
  bg_ = 0;
  worldSet_ = false;
  Reset(mode, GeometryOf(mode).defaultRows);
  return true;
}

bool VirtualScreen::setTextRows(int rows) {
  const ModeGeometry g = GeometryOf(mode_);
  const bool fits = Graphics() ? (rows == g.defaultRows || rows * 8 == g.height - g.height % 8)
                               : (rows == 25 || rows == 43 || rows == 60);
  if (!fits) return false;
  const int active = active_, visible = visible_;
  Reset(mode_, rows);
  active_ = active;
  visible_ = visible;
  return true;
}

void VirtualScreen::BlankCells(Page& page) const {
  const Cell blank{' ', static_cast<uint8_t>(Graphics() ? fg_ & 15 : fg_),
                   static_cast<uint8_t>(Graphics() ? 0 : bg_)};
  // The first cell copied over ever larger stretches: a cell is three bytes,
  // and filling them one by one took longer than clearing the pixels (the
  // plot's redraw blanks ten pages).
  const size_t count = static_cast<size_t>(rows_) * kColumns;
  page.cells.resize(count);
  if (count == 0) return;
  page.cells[0] = blank;
  for (size_t filled = 1; filled < count; filled *= 2) {
    std::memcpy(&page.cells[filled], &page.cells[0],
                std::min(filled, count - filled) * sizeof(Cell));
  }
}

void VirtualScreen::setColour(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 7;
}

void VirtualScreen::setForeground(int fg) {
  fg_ = fg & 31;
}

void VirtualScreen::locate(int row, int col) {
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorCol_ = std::clamp(col, 1, kColumns);
  wrapPending_ = false;
  if (cursorVisible_) Touch(active_);
}

void VirtualScreen::setCursorVisible(bool visible) {
  if (visible != cursorVisible_) ++changes_;
  cursorVisible_ = visible;
}

void VirtualScreen::print(std::string_view cp437) {
  bool afterCr = false;
  for (char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    if (code == '\r' || code == '\n') {
      if (!(code == '\n' && afterCr)) {
        wrapPending_ = false;
        NewLine();
      }
      afterCr = code == '\r';
      continue;
    }
    afterCr = false;
    PutChar(code);
  }
  Touch(active_);
}

void VirtualScreen::PutChar(uint8_t code) {
  if (wrapPending_) {
    wrapPending_ = false;
    NewLine();
  }
  Page& page = Active();
  const size_t at = static_cast<size_t>(cursorRow_ - 1) * kColumns + (cursorCol_ - 1);
  if (Graphics()) {
    page.cells[at] = Cell{code, static_cast<uint8_t>(fg_ & 15), 0};
    DrawGlyph(page, cursorRow_, cursorCol_, code, fg_ & 15);
  } else {
    page.cells[at] = Cell{code, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  }
  if (cursorCol_ == kColumns) {
    wrapPending_ = true;
  } else {
    ++cursorCol_;
  }
}

void VirtualScreen::DrawGlyph(Page& page, int row, int col, uint8_t code, int colour) {
  const BitmapFont& font = cellHeight_ == 8 ? Font8x8() : Font8x16();
  const int firstGlyphRow = cellHeight_ == 14 ? 1 : 0;  // 14-pixel rows use the middle of 8x16
  const uint8_t ink = static_cast<uint8_t>(mode_ == screen_mode::kCga ? (colour != 0) : colour);
  const auto& glyph = font.glyphs[code];
  for (int r = 0; r < cellHeight_; ++r) {
    const int y = (row - 1) * cellHeight_ + r;
    if (y >= height_) break;
    const uint64_t row8 = GlyphRowBytes(glyph[firstGlyphRow + r]) * ink;
    std::memcpy(&page.raster.indices()[static_cast<size_t>(y) * width_ + (col - 1) * 8], &row8, 8);
  }
}

void VirtualScreen::NewLine() {
  cursorCol_ = 1;
  if (cursorRow_ < rows_) {
    ++cursorRow_;
  } else {
    ScrollUp();
  }
}

void VirtualScreen::ScrollUp() {
  Page& page = Active();
  std::move(page.cells.begin() + kColumns, page.cells.end(), page.cells.begin());
  const Cell blank{' ', static_cast<uint8_t>(Graphics() ? fg_ & 15 : fg_),
                   static_cast<uint8_t>(Graphics() ? 0 : bg_)};
  std::fill(page.cells.end() - kColumns, page.cells.end(), blank);
  if (Graphics()) {
    const size_t rowBytes = static_cast<size_t>(width_) * cellHeight_;
    const size_t textBytes = rowBytes * rows_;
    std::memmove(page.raster.indices().data(), page.raster.indices().data() + rowBytes,
                 textBytes - rowBytes);
    std::memset(page.raster.indices().data() + textBytes - rowBytes, 0, rowBytes);
  }
  Touch(active_);
}

void VirtualScreen::clear() {
  Page& page = Active();
  BlankCells(page);
  std::fill(page.raster.indices().begin(), page.raster.indices().end(), 0);
  cursorRow_ = cursorCol_ = 1;
  wrapPending_ = false;
  Touch(active_);
}

Cell VirtualScreen::cellAt(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > kColumns) return Cell{};
  return pages_[active_].cells[static_cast<size_t>(row - 1) * kColumns + (col - 1)];
}

bool VirtualScreen::setPages(int active, int visible) {
  if (active < 0 || active >= pageCount() || visible < 0 || visible >= pageCount()) return false;
  if (visible != visible_) ++changes_;
  active_ = active;
  visible_ = visible;
  return true;
}

void VirtualScreen::copyPage(int from, int to) {
  if (from < 0 || from >= pageCount() || to < 0 || to >= pageCount() || from == to) return;
  pages_[to] = pages_[from];
  Touch(to);
}

std::string VirtualScreen::snapshotText() const {
  const std::vector<Cell>& cells = visibleCells();
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    std::string row;
    const Cell* first = &cells[static_cast<size_t>(r) * kColumns];
    int used = kColumns;
    while (used > 0 && (first[used - 1].ch == ' ' || first[used - 1].ch == 0)) --used;
    for (int c = 0; c < used; ++c) {
      AppendUtf8(row, first[c].ch == 0 ? U' ' : Cp437ToUnicode(first[c].ch));
    }
    out += row;
    out += '\n';
  }
  return out;
}

uint32_t VirtualScreen::PaletteRgb(int colour) {
  static constexpr uint32_t kPalette[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kPalette[colour & 15];
}

void VirtualScreen::RenderIndices(std::vector<uint8_t>& out, int& width, int& height,
                                  bool blinkOn) const {
  if (Graphics()) {
    width = width_;
    height = height_;
    const std::vector<uint8_t>& pixels = visiblePixels();
    out.resize(pixels.size());
    const bool twoColours = mode_ == screen_mode::kCga;
    for (size_t i = 0; i < pixels.size(); ++i) {
      out[i] = twoColours ? (pixels[i] ? 15 : 0) : static_cast<uint8_t>(pixels[i] & 15);
    }
    return;
  }
  const BitmapFont& font = rows_ == 25 ? Font8x16() : Font8x8();
  const int glyphHeight = font.height;
  width = kColumns * 8;
  height = rows_ * glyphHeight;
  out.resize(static_cast<size_t>(width) * height);
  const std::vector<Cell>& cells = visibleCells();
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const Cell& cell = cells[static_cast<size_t>(r) * kColumns + c];
      const uint8_t fg = cell.fg & 15, bg = cell.bg & 7;
      const bool hidden = cell.fg >= 16 && !blinkOn;
      const auto& glyph = font.glyphs[cell.ch];
      for (int y = 0; y < glyphHeight; ++y) {
        const uint8_t bits = hidden ? 0 : glyph[y];
        uint8_t* dst = &out[static_cast<size_t>(r * glyphHeight + y) * width + c * 8];
        for (int b = 0; b < 8; ++b) dst[b] = (bits & (0x80 >> b)) ? fg : bg;
      }
    }
  }
}

void VirtualScreen::RenderRgb(std::vector<uint32_t>& out, int& width, int& height,
                              bool blinkOn) const {
  std::vector<uint8_t> indices;
  RenderIndices(indices, width, height, blinkOn);
  out.resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) out[i] = PaletteRgb(indices[i]);
}

bool VirtualScreen::snapshotPng(const std::string& path) const {
  std::vector<uint8_t> indices;
  int width = 0, height = 0;
  RenderIndices(indices, width, height);
  std::vector<uint32_t> palette(16);
  for (int colour = 0; colour < 16; ++colour) palette[colour] = PaletteRgb(colour);
  return WritePngIndexed(path, indices, palette, width, height);
}

// ---- graphics ----

uint8_t VirtualScreen::Ink(int colour) const {
  // Two colours in CGA: whatever is not the background is the foreground,
  // as text is; keeping only the lowest bit lost every even colour.
  const int masked = colour & 15;
  return static_cast<uint8_t>(mode_ == screen_mode::kCga ? (masked != 0 ? 1 : 0) : masked);
}

void VirtualScreen::setWorld(double x1, double y1, double x2, double y2, bool yUp) {
  if (!Graphics() || !(x1 != x2) || !(y1 != y2) || !std::isfinite(x2 - x1) ||
      !std::isfinite(y2 - y1)) {
    return;  // a window without extent (or of NaN) has no mapping
  }
  // Like the classic WINDOW the smaller values come first, so a reversed pair
  // gives the same window and the y axis really points up with yUp.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  worldSet_ = true;
  worldX1_ = x1;
  worldScaleX_ = (width_ - 1) / (x2 - x1);
  // With y up the top pixel row shows y2.
  worldY1_ = yUp ? y2 : y1;
  worldScaleY_ = (yUp ? -(height_ - 1) : (height_ - 1)) / (y2 - y1);
}

void VirtualScreen::resetWorld() {
  worldSet_ = false;
}

void VirtualScreen::pset(double x, double y, int colour) {
  if (!Graphics()) return;
  const RasterPoint p = ToPixel(x, y);
  if (!Active().raster.contains(p)) return;
  Active().raster.set(p, Ink(colour));
  Touch(active_);
}

int VirtualScreen::point(double x, double y) const {
  if (!Graphics()) return -1;
  return pages_[active_].raster.at(ToPixel(x, y));
}

void VirtualScreen::line(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  if (!Graphics()) return;
  unsigned phase = 0;
  Active().raster.line(ToPixel(x1, y1), ToPixel(x2, y2), Ink(colour), style, phase);
  Touch(active_);
}

// The shared ends are rounded once; the change count goes up by a line
// each, as line() makes it.
void VirtualScreen::verticalLines(std::span<const double> xs, double y1, double y2, int colour) {
  if (!Graphics() || xs.empty()) return;
  linePixels_.clear();
  for (const double x : xs) linePixels_.push_back(PixelX(x));
  Active().raster.columns(linePixels_, PixelY(y1), PixelY(y2), Ink(colour));
  Active().blank = false;
  if (active_ == visible_) changes_ += xs.size();
}

void VirtualScreen::horizontalLines(std::span<const double> ys, double x1, double x2, int colour) {
  if (!Graphics() || ys.empty()) return;
  linePixels_.clear();
  for (const double y : ys) linePixels_.push_back(PixelY(y));
  Active().raster.rows(linePixels_, PixelX(x1), PixelX(x2), Ink(colour));
  Active().blank = false;
  if (active_ == visible_) changes_ += ys.size();
}

// Each point is turned into a pixel once, not once for each of its two
// lines; the change count goes up by a line each, as line() makes it.
void VirtualScreen::polyline(std::span<const ScreenPoint> points, int colour, uint16_t style) {
  if (!Graphics() || points.size() < 2) return;
  polylinePixels_.clear();
  for (const ScreenPoint& p : points) polylinePixels_.push_back(ToPixel(p.x, p.y));
  polylinePixels(polylinePixels_, colour, style);
}

void VirtualScreen::polylinePixels(std::span<const ScreenPixel> points, int colour,
                                   uint16_t style) {
  if (!Graphics() || points.size() < 2) return;
  Active().raster.polyline(points, Ink(colour), style);
  Active().blank = false;
  if (active_ == visible_) changes_ += points.size() - 1;
}

void VirtualScreen::box(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  if (!Graphics()) return;
  Active().raster.box(ToPixel(x1, y1), ToPixel(x2, y2), Ink(colour), style);
  Touch(active_);
}

void VirtualScreen::fillBox(double x1, double y1, double x2, double y2, int colour) {
  if (!Graphics()) return;
  if (Active().raster.fillBox(ToPixel(x1, y1), ToPixel(x2, y2), Ink(colour))) Touch(active_);
}

PixelBlock VirtualScreen::getBlock(double x1, double y1, double x2, double y2) const {
  if (!Graphics()) return PixelBlock{};
  return pages_[active_].raster.getBlock(ToPixel(x1, y1), ToPixel(x2, y2));
}

void VirtualScreen::putBlock(double x, double y, const PixelBlock& block, PutAction action) {
  if (!Graphics()) return;
  const int mask = mode_ == screen_mode::kCga ? 1 : 15;
  if (Active().raster.putBlock(ToPixel(x, y), block, action, mask)) Touch(active_);
}

}  // namespace vel
