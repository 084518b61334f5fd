#pragma once
// A processing program on the headless platform with a store built in the
// test: lines are added point by point, the ranges and tics set directly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "plot/panel_assignment.h"
#include "plot/plot_drawing.h"
#include "shell/vel72k.h"
#include "tests/support/program_fixture.h"
#include "tests/support/store_lines.h"

namespace vel::testing {

/// A reading (or, with flags -1, a comment point) of a test line.
inline DataPoint Reading(float station, float conductivity, float inphase = 0,
                         int16_t flags = point_flag::kPlain) {
  return {station, conductivity, inphase, 0, flags};
}

/// Readings at stations from `first` to `last` every `step`, all of one value.
inline std::vector<DataPoint> Flat(float first, float last, float step, float value) {
  std::vector<DataPoint> points;
  for (float station = first; station <= last; station += step)
    points.push_back(Reading(station, value, value));
  return points;
}

class PlotTest : public Vel72kFixture {
 protected:
  PlotTest() { Start(screen_mode::kVga); }

  /// A fresh program whose setup names `mode` (the adapter offers it).
  void Start(int mode, int highestMode = -1) {
    HeadlessConfig config;
    config.highestMode = highestMode < 0 ? mode : highestMode;
    StartProgram(config);
    program->settings.SetScreenMode(mode);
    ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
    SetRanges(0, 100, 0, 10, 0, 10);
    s().lengthTicSmall = 5, s().lengthTicLarge = 50;
    s().condTicSmall = 1, s().condTicLarge = 5;
    s().inphaseTicSmall = 1, s().inphaseTicLarge = 5;
    s().plotComponents = Components::kConductivity;
    s().axisComponents = {'C', 'X'};
  }

  ScreenPlotSettings& s() { return program->plot; }

  void SetRanges(float l0, float l1, float c0, float c1, float i0, float i1) {
    s().lengthMin = l0, s().lengthMax = l1;
    s().condMin = c0, s().condMax = c1;
    s().inphaseMin = i0, s().inphaseMax = i1;
  }

  /// Appends a line of `points` to the store; its number.
  int AddLine(const std::string& name, const std::vector<DataPoint>& points, char mode = 'V',
              char orientation = '1', char component = 'B') {
    const ProfileLine line{
        .lineName = name, .component = component, .mode = mode, .orientation = orientation};
    return AppendLine(program->store, line, points, Tally::kNothingElse);
  }

  /// Panels by name, then the whole plot screen drawn.
  PlotScreen Draw() {
    AssignPanels(*program);
    const auto plot = DrawPlotScreen(*program);
    EXPECT_TRUE(plot.has_value());
    return plot.value_or(PlotScreen{});
  }

  int Pixel(double x, double y) const { return host->screen().point(x, y); }
  bool Lit(double x, double y) const { return Pixel(x, y) > 0; }

  /// The pixel column of a station under the drawn plot.
  int XOf(const PlotScreen& plot, float station) const {
    return static_cast<int>(RoundHalfEven((static_cast<double>(station) - program->plot.lengthMin) *
                                          plot.xScale)) +
           34;
  }

  /// The pixel row of `value` in a panel with `bottom`, its base value and
  /// scale, rounded as the plot rounds.
  static int RowOf(int bottom, float value, float base, float scale) {
    return bottom - static_cast<int>(RoundHalfEven((static_cast<double>(value) - base) * scale));
  }
};

}  // namespace vel::testing
