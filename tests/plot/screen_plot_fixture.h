#pragma once
// Runs the screen plot on the headless platform with a store built in the
// test: lines of readings put in through the store's own accessors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/screen_plot.h"
#include "tests/support/program_fixture.h"
#include "tests/support/store_lines.h"

namespace vel::testing {

/// One reading of a test line.
struct Reading {
  float station = 0;
  float conductivity = 0;
  float inphase = 0;
};

class ScreenPlotTest : public Vel72kFixture {
 protected:
  ScreenPlotTest() { StartProgram(); }

  /// Appends a line of readings to the store, as data entry does.
  void AddLine(const std::string& name, char component, char mode, char orientation,
               const std::vector<Reading>& readings) {
    std::vector<DataPoint> points;
    for (const Reading& r : readings)
      points.push_back({r.station, r.conductivity, r.inphase, 0, point_flag::kPlain});
    const ProfileLine line{
        .lineName = name, .component = component, .mode = mode, .orientation = orientation};
    AppendLine(program->store, line, points, Tally::kExtentsAndComments);
  }

  /// A line of three readings over stations 0-200.
  void AddSimpleLine(const std::string& name, char component, char mode = 'V',
                     char orientation = '1') {
    AddLine(name, component, mode, orientation, {{0, 10, 1}, {100, 20, 2}, {200, 30, 3}});
  }

  /// Runs ScreenPlot with the keys; true when it returned (false when the
  /// script ran out while it waited for a key: the screen shows that moment).
  bool Run(const std::string& keys) {
    return RunScript(keys, [&] { ScreenPlot(*program, result); });
  }

  /// The text of columns first..last of a row (CP437 codes as they are).
  std::string Text(int row, int first, int last) const {
    return ScreenCells(host->screen(), row, first, last);
  }

  /// Text from `col` to column 78, trailing blanks dropped.
  std::string TextFrom(int row, int col) const {
    std::string text = Text(row, col, 78);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  /// `text` blank-padded to `width` characters.
  static std::string Padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
  }

  bool Highlighted(int row, int col) const {
    return CellAt(row, col).fg == 0 && CellAt(row, col).bg == 7;
  }

  /// Keys that move the highlight from item 1 to `item`.
  static std::string KeysTo(int item) {
    std::string keys;
    if (item > 8) keys += "Right ";
    for (int i = 1; i < (item - 1) % 8 + 1; ++i) keys += "Down ";
    return keys;
  }

  OpResult result{};  // 0 until the run sets it
};

}  // namespace vel::testing
