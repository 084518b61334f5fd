#pragma once
// The screen service: a PC text screen of CP437 cells and the three graphics
// modes of the suite, with a character shadow so text printed on a graphics
// screen can be read back (tests, terminal front end).
//
// Coordinates: text rows and columns are 1-based as on the PC; pixels are
// 0-based from the top-left corner unless a world window is set.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// Screen modes by their classic numbers.
namespace screen_mode {
inline constexpr int kText = 0;
inline constexpr int kCga = 2;   // 640 x 200, 2 colours
inline constexpr int kEga = 9;   // 640 x 350, 16 colours
inline constexpr int kVga = 12;  // 640 x 480, 16 colours
}  // namespace screen_mode

/// The sixteen colours of the PC text screen and palette, by their numbers.
/// Foregrounds take all sixteen (plus kBlink); backgrounds only 0-7.
namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
/// Added to a foreground, makes the text blink.
inline constexpr int kBlink = 16;
}  // namespace colour

/// One text cell: a CP437 code and its colours.
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;  // 0-15, +16 blinks
  uint8_t bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

/// A rectangle of pixels taken from a graphics screen (one colour index each).
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row-major, width * height
};

/// How a block is combined with the screen when it is put back.
enum class PutAction { kPset, kPreset, kAnd, kOr, kXor };

/// A point of a polyline, in the coordinates line() takes.
struct ScreenPoint {
  double x = 0;
  double y = 0;
};

/// A whole pixel of the graphics screen, from its top-left corner.
struct ScreenPixel {
  long long x = 0;
  long long y = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // ---- modes ----
  /// Switches to mode 0 (text), 2, 9 or 12; false when the adapter lacks the
  /// mode (nothing changes then). A switch clears the screen and resets the
  /// pages, colours (7 on 0), world window and text rows (25 in text mode,
  /// 30/25/25 rows in modes 12/9/2).
  virtual bool setMode(int mode) = 0;
  virtual int mode() const = 0;
  /// Sets the rows of the text grid: 25, 43 or 60 in text mode; in graphics
  /// modes the rows that fit the height (60 rows of 8 pixels in mode 12, 43 in
  /// mode 9, 25 in mode 2, or the mode's default). False if not possible.
  virtual bool setTextRows(int rows) = 0;
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  /// Pixel size of the graphics screen (0 x 0 in text mode).
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  // ---- text ----
  /// Text colours: fg 0-15 (+16 blinks), bg 0-7. In graphics modes only fg
  /// counts for text; in mode 2 any fg other than 0 draws white.
  virtual void setColour(int fg, int bg) = 0;
  virtual void setForeground(int fg) = 0;
  virtual int foreground() const = 0;
  virtual int background() const = 0;
  /// Puts the cursor at (row, col), both 1-based.
  virtual void locate(int row, int col) = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorCol() const = 0;
  virtual void setCursorVisible(bool visible) = 0;
  virtual bool cursorVisible() const = 0;
  /// Prints CP437 text at the cursor in the current colours; the cursor moves
  /// on, wrapping to the next row after column 80 and scrolling at the bottom.
  virtual void print(std::string_view cp437) = 0;
  /// Clears the active page (text: blanks in the current background;
  /// graphics: colour 0) and homes the cursor.
  virtual void clear() = 0;
  /// The cell at (row, col) of the active page (graphics modes: the shadow).
  virtual Cell cellAt(int row, int col) const = 0;

  // ---- pages ----
  virtual int pageCount() const = 0;
  /// Active page (drawn on) and visible page (shown); false when out of range.
  virtual bool setPages(int active, int visible) = 0;
  virtual int activePage() const = 0;
  virtual int visiblePage() const = 0;
  /// Copies page `from` onto page `to`.
  virtual void copyPage(int from, int to) = 0;

  // ---- graphics (ignored in text mode) ----
  /// World coordinates: (x1, y1) - (x2, y2) map onto the whole screen; with
  /// yUp the y axis points up (like the classic WINDOW), else down.
  virtual void setWorld(double x1, double y1, double x2, double y2, bool yUp) = 0;
  virtual void resetWorld() = 0;
  virtual void pset(double x, double y, int colour) = 0;
  /// Colour at a point, or -1 outside the screen.
  virtual int point(double x, double y) const = 0;
  /// Line with a 16-bit style pattern (bit 15 first); 0xFFFF is solid.
  virtual void line(double x1, double y1, double x2, double y2, int colour,
                    uint16_t style = 0xFFFF) = 0;
  /// A line from each point to the next, each drawn as line() draws it (the
  /// pattern starts afresh at every one); a curve hands its runs in one call.
  virtual void polyline(std::span<const ScreenPoint> points, int colour, uint16_t style = 0xFFFF) {
    for (size_t i = 1; i < points.size(); ++i) {
      line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour, style);
    }
  }
  /// Solid lines from (x, y1) to (x, y2) for each x, each drawn as line()
  /// draws it: an axis hands its tics in one call.
  virtual void verticalLines(std::span<const double> xs, double y1, double y2, int colour) {
    for (const double x : xs) line(x, y1, x, y2, colour);
  }
  /// Solid lines from (x1, y) to (x2, y) for each y, as verticalLines().
  virtual void horizontalLines(std::span<const double> ys, double x1, double x2, int colour) {
    for (const double y : ys) line(x1, y, x2, y, colour);
  }
  /// polyline() between whole pixels, whatever the world window: what a
  /// curve that is already in pixels hands over, with no rounding again.
  virtual void polylinePixels(std::span<const ScreenPixel> points, int colour,
                              uint16_t style = 0xFFFF) = 0;
  virtual void box(double x1, double y1, double x2, double y2, int colour,
                   uint16_t style = 0xFFFF) = 0;
  virtual void fillBox(double x1, double y1, double x2, double y2, int colour) = 0;
  virtual PixelBlock getBlock(double x1, double y1, double x2, double y2) const = 0;
  virtual void putBlock(double x, double y, const PixelBlock& block,
                        PutAction action = PutAction::kXor) = 0;

  // ---- what is shown ----
  /// The visible page's rows as UTF-8 text (CP437 as Unicode), one line each.
  virtual std::string snapshotText() const = 0;
  /// Writes the visible page as a PNG file; false on failure.
  virtual bool snapshotPng(const std::string& path) const = 0;
  /// Counts every change of what is visible, so front ends redraw only then.
  virtual uint64_t changeCount() const = 0;
};

}  // namespace vel
