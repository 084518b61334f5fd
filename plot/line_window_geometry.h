#pragma once
// Where the line operations' window stands over the plot. The listed lines
// fill one column at the right when they fit the screen's text rows, else two
// or three columns further left; every column is 26 text columns wide and
// holds the same number of rows.

namespace vel {

struct LineWindowGeometry {
  int columns = 1;        // 1, 2 or 3
  int rowsPerColumn = 0;  // R: list rows of each column
  int firstColumn = 50;   // c0: the text column of the first column's list
  int lineCount = 0;      // positions the window lists (at most columns x R)

  /// The frame in pixels.
  int left() const { return 8 * firstColumn - 27; }
  int right() const { return 208 * columns + 8 * firstColumn - 23; }
  static constexpr int top() { return 12; }
  int bottom() const { return 8 * rowsPerColumn + 28; }
  /// The bottom of the graphics kept while the window is open: a text row
  /// below the frame, where Status writes its key prompt.
  int savedBottom() const { return 8 * rowsPerColumn + 32; }
  /// The x of the separator left of column k (2 .. columns).
  int separatorX(int k) const { return 208 * (k - 1) + 8 * firstColumn - 24; }

  /// The text column where column k (1-based) lists its lines.
  int listColumn(int k) const { return firstColumn + 26 * (k - 1); }
  /// The first list row; the titles stand on the row above it.
  static constexpr int kFirstRow = 4;
  /// Column (1-based) and text row of list position p (1-based).
  int columnOf(int p) const { return (p - 1) / rowsPerColumn + 1; }
  int rowOf(int p) const { return (p - 1) % rowsPerColumn + kFirstRow; }
  /// The position at column k and text row `row`.
  int positionAt(int k, int row) const { return (k - 1) * rowsPerColumn + row - kFirstRow + 1; }
};

/// The window for `lineCount` lines on a screen of `textRows` text rows. A
/// column never holds more rows than the screen has below the titles, so
/// with more lines than three full columns take the last ones are not
/// listed.
LineWindowGeometry WindowFor(int textRows, int lineCount);

}  // namespace vel
