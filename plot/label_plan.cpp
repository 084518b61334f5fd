#include "plot/label_plan.h"

#include <algorithm>

namespace vel {

void LabelPlan::Note(int row, int col, size_t length, int rows, int columns) {
  if (row < 1 || row > rows || col < 1 || col > columns || length == 0) {
    labels_.push_back({1, 1, 0});  // prints nothing
    return;
  }
  const auto room = static_cast<size_t>(columns - col + 1);
  labels_.push_back({row, col, col + static_cast<int>(std::min(length, room)) - 1});
  rows_ = std::max(rows_, row);
  columns_ = std::max(columns_, columns);
}

void LabelPlan::Finish() {
  // From the last label back: a label is printed when one of its cells is
  // not covered by a label after it.
  std::vector<bool> covered(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), false);
  printed_.assign(labels_.size(), false);
  for (size_t i = labels_.size(); i-- > 0;) {
    const Label& l = labels_[i];
    const size_t rowStart = static_cast<size_t>(l.row - 1) * static_cast<size_t>(columns_);
    for (int c = l.col; c <= l.last; ++c) {
      const size_t cell = rowStart + static_cast<size_t>(c - 1);
      if (covered[cell]) continue;
      covered[cell] = true;
      printed_[i] = true;
    }
  }
  next_ = 0;
}

bool LabelPlan::NextPrinted() {
  const size_t i = next_++;
  return i >= printed_.size() || printed_[i];
}

}  // namespace vel
