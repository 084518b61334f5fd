#pragma once
// The plotter menu on the headless platform over a small store: two lines
// in two panels, the screen plot's settings as its menu would leave them.

#include <gtest/gtest.h>

#include <string>

#include "hardcopy/plotter_menu.h"
#include "hardcopy/plotter_settings.h"
#include "platform/posix/posix_files.h"
#include "shell/vel72k.h"
#include "tests/hardcopy/hpgl_fixture.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {

class PlotterMenuTest : public Vel72kFixture {
 protected:
  PlotterMenuTest() { StartProgram(); }

  void StartProgram(HeadlessConfig config = {}) {
    Vel72kFixture::StartProgram(std::move(config));
    for (const char* name : {"L1", "L2"}) AddLine(name);
    ScreenPlotSettings& plot = program->plot;
    plot.lengthMin = 0;
    plot.lengthMax = 100;
    plot.condMin = 10;
    plot.condMax = 30;
    plot.inphaseMin = 1;
    plot.inphaseMax = 3;
    plot.lengthTicSmall = 10;
    plot.lengthTicLarge = 50;
    plot.condTicSmall = 1;
    plot.condTicLarge = 10;
    plot.inphaseTicSmall = 0.1f;
    plot.inphaseTicLarge = 1;
    plot.plotMode = DipoleMode::kVertical;
    plot.plotComponents = Components::kConductivity;
    plot.plotOrientations = Orientations::kFirst;
  }

  void AddLine(const std::string& name) {
    ProfileLine line;
    line.lineName = name;
    line.component = 'Q';
    const int n =
        AppendLine(program->store, line,
                   Readings(5, 0, 25, [](int i) { return 12.0f + static_cast<float>(i); }),
                   Tally::kExtentsAndComments);
    PanelLayout& panels = program->panels;
    panels.panelTotal = panels.panelCount = static_cast<int16_t>(n);
    panels.panelLines[n][n] = 1;
  }

  /// Keys that move the highlight from `item` to item 25 ("RETURN TO MAIN
  /// MENU") and choose it.
  static std::string LeaveFrom(int item) {
    std::string keys;
    if (item <= 13) {
      keys += "Right ";
      item += 13;
    }
    for (; item < 25; ++item) keys += "Down ";
    for (; item > 25; --item) keys += "Up ";
    return keys + "Enter";
  }

  /// Runs the menu of `kind` (1 LaserJet, else the plotter); true when it
  /// returned.
  bool Run(const std::string& keys, int kind = 2) {
    result = kind;
    return RunScript(keys, [&] { PlotterMenu(*program, result); });
  }

  /// Keys that move the highlight from item 1 to `item`.
  static std::string KeysTo(int item) {
    std::string keys = item > 13 ? "Right " : "";
    for (int i = 1; i < (item - 1) % 13 + 1; ++i) keys += "Down ";
    return keys;
  }

  /// Text of a row from `col` to column 78, trailing blanks dropped.
  std::string TextFrom(int row, int col) const {
    std::string text = ScreenCells(host->screen(), row, col, 78);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  /// The text of the left column's item on `row`, trailing blanks dropped.
  std::string LeftItem(int row) const {
    std::string text = ScreenCells(host->screen(), row, 7, 46);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  /// The settings file as the menu left it, read back.
  PlotterSettings Saved() {
    return ReadPlotterSettings(host->files(), kPlotterSettingsFile, PlotterKind::kPlotter,
                               program->panels.panelCount);
  }

  int result = 0;
};

}  // namespace vel::testing
