#pragma once
// The line operations on a drawn plot: lines put into the store in the test,
// the plot drawn, then one operation run with a key script.

#include <string>
#include <vector>

#include "plot/line_operation.h"
#include "tests/plot/plot_fixture.h"

namespace vel::testing {

class LineOperationTest : public PlotTest {
 protected:
  LineOperationTest() { s().plotComponents = Components::kBoth; }

  /// Draws the plot, then runs `mode` with `keys`; true when the operation
  /// returned, false when the script ran out while it waited.
  bool Operate(LineOperationMode mode, const std::string& keys) {
    Draw();
    return RunScript(keys, [&] { status = LineOperation(*program, mode); });
  }

  /// Runs `mode` on the screen and layout as they are (no new panels).
  bool OperateAgain(LineOperationMode mode, const std::string& keys) {
    return RunScript(keys, [&] { status = LineOperation(*program, mode); });
  }

  /// Every pixel of the screen, row by row.
  std::vector<uint8_t> Pixels() const {
    const Screen& screen = host->screen();
    return screen.getBlock(0, 0, screen.pixelWidth() - 1, screen.pixelHeight() - 1).pixels;
  }

  /// Row `row` from column `col` on (ASCII rows), trailing blanks dropped.
  std::string TextFrom(int row, int col) const {
    const std::string text = Row(row);
    return static_cast<size_t>(col - 1) < text.size() ? text.substr(static_cast<size_t>(col - 1))
                                                      : std::string();
  }

  /// The characters of columns first..last of a row.
  std::string Text(int row, int first, int last) const {
    return ScreenCells(host->screen(), row, first, last);
  }

  /// `count` one-line panels named L1, L2 ... over stations 0-100.
  void AddLines(int count) {
    for (int i = 1; i <= count; ++i) AddLine("L" + std::to_string(i), Flat(0, 100, 50, 5));
  }

  PlotStatus status = PlotStatus::kNone;
};

}  // namespace vel::testing
