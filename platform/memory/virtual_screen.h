#pragma once
// The in-memory PC screen that every front end shares: text pages of cells,
// graphics pages of colour indices with a character shadow, the cursor and
// the drawing operations. Front ends render from the accessors below and
// redraw when changeCount() moves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/raster.h"
#include "platform/screen.h"

namespace vel {

class VirtualScreen final : public Screen {
 public:
  /// `highestMode` is the best graphics mode of the adapter: 12 offers 12, 9
  /// and 2; 9 offers 9 and 2; 2 offers 2; 0 none. Text mode always works.
  explicit VirtualScreen(int highestMode = screen_mode::kVga);

  bool setMode(int mode) override;
  int mode() const override { return mode_; }
  bool setTextRows(int rows) override;
  int rows() const override { return rows_; }
  int columns() const override { return kColumns; }
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }

  void setColour(int fg, int bg) override;
  void setForeground(int fg) override;
  int foreground() const override { return fg_; }
  int background() const override { return bg_; }
  void locate(int row, int col) override;
  int cursorRow() const override { return cursorRow_; }
  int cursorCol() const override { return cursorCol_; }
  void setCursorVisible(bool visible) override;
  bool cursorVisible() const override { return cursorVisible_; }
  /// Every byte is a glyph except CR and LF, which end the row (CR LF once).
  /// After column 80 the wrap waits for the next character, so text may end
  /// in the last cell of the last row without scrolling.
  void print(std::string_view cp437) override;
  void clear() override;
  Cell cellAt(int row, int col) const override;

  int pageCount() const override { return static_cast<int>(pages_.size()); }
  bool setPages(int active, int visible) override;
  int activePage() const override { return active_; }
  int visiblePage() const override { return visible_; }
  void copyPage(int from, int to) override;

  void setWorld(double x1, double y1, double x2, double y2, bool yUp) override;
  void resetWorld() override;
  void pset(double x, double y, int colour) override;
  int point(double x, double y) const override;
  void line(double x1, double y1, double x2, double y2, int colour,
            uint16_t style = 0xFFFF) override;
  void polyline(std::span<const ScreenPoint> points, int colour, uint16_t style = 0xFFFF) override;
  void polylinePixels(std::span<const ScreenPixel> points, int colour,
                      uint16_t style = 0xFFFF) override;
  void verticalLines(std::span<const double> xs, double y1, double y2, int colour) override;
  void horizontalLines(std::span<const double> ys, double x1, double x2, int colour) override;
  void box(double x1, double y1, double x2, double y2, int colour,
           uint16_t style = 0xFFFF) override;
  void fillBox(double x1, double y1, double x2, double y2, int colour) override;
  PixelBlock getBlock(double x1, double y1, double x2, double y2) const override;
  void putBlock(double x, double y, const PixelBlock& block,
                PutAction action = PutAction::kXor) override;

  std::string snapshotText() const override;
  bool snapshotPng(const std::string& path) const override;
  uint64_t changeCount() const override { return changes_; }

  /// Cells of the visible page (rows x 80, row-major); the shadow in graphics.
  const std::vector<Cell>& visibleCells() const { return pages_[visible_].cells; }
  /// Colour indices of the visible page (width x height); empty in text mode.
  const std::vector<uint8_t>& visiblePixels() const { return pages_[visible_].raster.indices(); }
  /// Pixel rows of one text row (16, 14 or 8 in graphics; 0 in text mode).
  int cellHeight() const { return cellHeight_; }
  /// The 16 PC colours as 0xRRGGBB.
  static uint32_t PaletteRgb(int colour);
  /// The visible page as a picture: text with the 8x16 font (25 rows) or the
  /// 8x8 font (43/60 rows), graphics through the palette. With blinkOn false
  /// blinking characters show as blanks. The cursor is not drawn.
  void RenderRgb(std::vector<uint32_t>& out, int& width, int& height, bool blinkOn = true) const;
  /// The same picture as indices of the 16 PC colours (CGA: 0 and 15).
  void RenderIndices(std::vector<uint8_t>& out, int& width, int& height, bool blinkOn = true) const;

 private:
  static constexpr int kColumns = 80;

  struct Page {
    std::vector<Cell> cells;  // text cells, or the shadow of a graphics page
    Raster raster;            // empty in text mode
    bool blank = false;       // nothing drawn since the raster was last cleared
  };

  bool ModeAvailable(int mode) const;
  void Reset(int mode, int rows);
  bool Graphics() const { return mode_ != screen_mode::kText; }
  Page& Active() { return pages_[active_]; }
  // Every change of a page passes here (also moves of the cursor, which
  // only makes a page count as drawn on a little early).
  void Touch(int page) {
    pages_[page].blank = false;
    if (page == visible_) ++changes_;
  }
  // The colour index a drawing colour leaves in the current mode.
  uint8_t Ink(int colour) const;
  // Inline: both ends of every line pass here.
  RasterPoint ToPixel(double x, double y) const {
    if (!worldSet_) return {RoundToPixel(x), RoundToPixel(y)};
    return {RoundToPixel((x - worldX1_) * worldScaleX_),
            RoundToPixel((y - worldY1_) * worldScaleY_)};
  }
  // ToPixel's two halves: a column depends on x alone, a row on y alone.
  long long PixelX(double x) const {
    return RoundToPixel(worldSet_ ? (x - worldX1_) * worldScaleX_ : x);
  }
  long long PixelY(double y) const {
    return RoundToPixel(worldSet_ ? (y - worldY1_) * worldScaleY_ : y);
  }
  void PutChar(uint8_t code);
  void DrawGlyph(Page& page, int row, int col, uint8_t code, int colour);
  void NewLine();
  void ScrollUp();
  void BlankCells(Page& page) const;

  int highestMode_;
  int mode_ = screen_mode::kText;
  int rows_ = 25;
  int width_ = 0;
  int height_ = 0;
  int cellHeight_ = 0;
  std::vector<Page> pages_;
  int active_ = 0;
  int visible_ = 0;
  int fg_ = 7;
  int bg_ = 0;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool wrapPending_ = false;
  bool cursorVisible_ = false;
  bool worldSet_ = false;
  double worldX1_ = 0, worldY1_ = 0, worldScaleX_ = 1, worldScaleY_ = 1;
  uint64_t changes_ = 0;
  std::vector<RasterPoint> polylinePixels_;  // polyline()'s points once rounded
  std::vector<long long> linePixels_;        // the tics' places once rounded
};

}  // namespace vel
