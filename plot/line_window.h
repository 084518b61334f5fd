#pragma once
// The window all line operations share: laid over the plot, it lists every
// line that is a member of a panel, with its panel, its curve samples, its
// name and its component, mode and orientation letters. The plot under it
// is kept (see WindowBacking) and comes back when the window closes.

#include <memory>
#include <string_view>
#include <vector>

#include "plot/line_window_geometry.h"
#include "plot/window_backing.h"
#include "shell/vel72k.h"

namespace vel {

/// A line of the window's list and the first panel it is a member of.
struct ListedLine {
  int line = 0;
  int panel = 0;
};

/// Every line that is a member of some panel, in store order.
std::vector<ListedLine> LinesInPanels(const Vel72k& program);

class LineWindow {
 public:
  /// Keeps the plot under the window, then draws the window and its list.
  explicit LineWindow(Vel72k& program);
  LineWindow(const LineWindow&) = delete;
  LineWindow& operator=(const LineWindow&) = delete;

  const LineWindowGeometry& geometry() const { return geometry_; }
  /// The lines listed, in window order (also those past the last shown
  /// position when more lines are in panels than three columns hold).
  const std::vector<ListedLine>& lines() const { return lines_; }

  /// Row 1: the operation's title in colour 14 and its hint in colour 7.
  void ShowTitle(std::string_view title, std::string_view hint);
  /// " press any key " below the list, centred on the window.
  void ShowKeyPrompt();
  /// Puts the plot back and deletes the screen files (also done when the
  /// window goes).
  void Close() { backing_->Restore(); }

  Vel72k& program() { return program_; }

 private:
  void DrawFrame();
  void DrawList();
  void DrawEntry(int position, const ListedLine& entry);
  void DrawSample(int line, int component, int col, int y, bool selected);

  Vel72k& program_;
  std::vector<ListedLine> lines_;
  LineWindowGeometry geometry_;
  CellRect cells_;  // the text cells the window writes
  std::unique_ptr<WindowBacking> backing_;
};

/// Prints `text` at (row, col) in colour `fg` (foreground only, as on the
/// plot screen).
void PrintInColour(Vel72k& program, int row, int col, int fg, std::string_view text);

}  // namespace vel
