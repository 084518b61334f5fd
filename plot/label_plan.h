#pragma once
// The value-axis labels of a whole redraw, noted before it is drawn. A
// character's glyph sets every pixel of its cell, so of the labels printed
// over one cell only the last one's character stays (and whatever was drawn
// after it); lines drawn between two labels are covered by the second too.
// A label each of whose characters a later label prints over is therefore
// left out: with 120 panels most labels fall on the cells of the next ones.

#include <cstddef>
#include <vector>

namespace vel {

class LabelPlan {
 public:
  /// Notes a label, in the order of the redraw, as PrintCut prints it at
  /// (row, col) on a screen of `rows` x `columns`: `length` characters cut
  /// at the last column; nothing outside the screen.
  void Note(int row, int col, size_t length, int rows, int columns);
  /// Works out which labels are printed; after the last Note.
  void Finish();
  /// Whether the next label of the redraw, in the order noted, is printed.
  bool NextPrinted();

 private:
  struct Label {
    int row, col, last;  // its cells: row, col..last (none when last < col)
  };
  std::vector<Label> labels_;
  int rows_ = 0, columns_ = 0;
  std::vector<bool> printed_;
  size_t next_ = 0;
};

}  // namespace vel
