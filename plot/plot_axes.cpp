#include "plot/plot_axes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/screen_text.h"
#include "core/tic_values.h"
#include "core/whole_rounding.h"

namespace vel {
namespace {

bool VerticalGrid(char grid) {
  return grid == 'V' || grid == 'B';
}
bool HorizontalGrid(char grid) {
  return grid == 'H' || grid == 'B';
}

// A label is cut at the row's end: printed on, it would wrap onto the next
// row, and from the last row scroll the whole plot up.
void WriteAt(Screen& screen, int row, int col, const std::string& text) {
  if (col < 1 || text.empty()) return;
  PrintCut(screen, row, col, text);
}

// The picture of a station label and how far left of its centre column it
// starts.
struct StationPicture {
  const char* picture;
  int shift;
};

StationPicture StationPictureOf(float value, float increment) {
  if (std::fabs(increment - std::trunc(increment)) > 0.00001f) return {"###.#", 2};
  const float size = std::fabs(value);
  if (size < 10) return {"##", 1};
  if (size < 100) return {"###", 1};
  if (size < 1000) return {"####", 2};
  if (size < 10000) return {"#####", 2};
  return {"######", 3};
}

// Station labels whose centre column would reach column 76 are left out.
constexpr int64_t kLastStationLabelColumn = 75;

void LabelStation(Screen& screen, const PlotScreen& plot, double x, float value, float increment) {
  const int64_t c = RoundHalfEven(x / 8);
  if (c > kLastStationLabelColumn) return;
  const StationPicture picture = StationPictureOf(value, increment);
  WriteAt(screen, plot.textRows, static_cast<int>(c) - picture.shift,
          FormatPicture(value, picture.picture));
}

struct ValueRange {
  float low = 0;
  float high = 0;
  float scale = 0;
  float ticSmall = 0;
  float ticLarge = 0;
};

ValueRange RangeOf(const ScreenPlotSettings& s, const PlotScreen& plot, char letter) {
  if (letter == 'C') return {s.condMin, s.condMax, plot.condScale, s.condTicSmall, s.condTicLarge};
  return {s.inphaseMin, s.inphaseMax, plot.inphaseScale, s.inphaseTicSmall, s.inphaseTicLarge};
}

// Rows of the small tics and the zero line are whole pixels.
// RoundHalfEven within the clamp, inline (a row is rounded for every small
// tic). NaN gives 0, as there.
double WholePixel(double y) {
  if (std::isnan(y)) return 0;
  return RoundedWhole(std::clamp(y, -1e9, 1e9));
}

bool OnLeft(AxisSide side) {
  return side != AxisSide::kRight;
}
bool OnRight(AxisSide side) {
  return side != AxisSide::kLeft;
}

std::string LeftLabel(float value, float large) {
  if (std::fabs(large) < 1) return FormatPicture(value, "##.#");
  if (TrimmedNumberText(value).size() > 4) return "";
  return FormatPicture(value, "####");
}

std::string RightLabel(float value, float large) {
  const float size = std::fabs(large);
  if (size < 1) return FormatPicture(value, "##.#");
  if (size >= 100) return "";
  const size_t width = NumberText(value).size();
  if (width <= 2) return FormatPicture(value, "##");
  if (width == 3) return FormatPicture(value, "###");
  return "";
}

// The labels of a value axis repeat in every panel: the texts are kept in
// a small table found by the label's numbers (LeftLabel and RightLabel
// depend on nothing but their arguments).
const std::string& MemoLabel(float value, float large, bool right) {
  struct Entry {
    uint32_t value = 0, large = 0;
    bool right = false, used = false;
    std::string text;
  };
  static thread_local std::array<Entry, 256> entries;
  const auto v = std::bit_cast<uint32_t>(value), l = std::bit_cast<uint32_t>(large);
  uint64_t key = (uint64_t{v} << 32 | l) ^ (right ? 0x9E3779B97F4A7C15u : 0u);
  key = (key ^ (key >> 33)) * 0xFF51AFD7ED558CCDu;  // a mix of all the bits into the top
  key = (key ^ (key >> 33)) * 0xC4CEB9FE1A85EC53u;
  Entry& e = entries[key >> 56];
  if (e.used && e.value == v && e.large == l && e.right == right) return e.text;
  e = {v, l, right, true, right ? RightLabel(value, large) : LeftLabel(value, large)};
  return e.text;
}

// The labels of a large tic at pixel row y: the place of each and what
// MemoLabel makes its text from (the text is only made when it is wanted).
template <class Visit>
void ValueLabels(const PlotScreen& plot, double y, float value, float large, AxisSide side,
                 Visit visit) {
  const double rowReal = plot.textRows * (y + 4) / (plot.plotHeight + 16);
  if (!std::isfinite(rowReal)) return;
  const int64_t row = RoundHalfEven(std::clamp(rowReal, -1.0, 1000.0));
  if (row <= 1 || row >= plot.textRows) return;
  if (OnLeft(side)) visit(static_cast<int>(row), 1, value, large, false);
  if (side == AxisSide::kRight && row < plot.textRows - 1)
    visit(static_cast<int>(row), 77, value, large, true);
}

struct AxisOf {
  ValueRange range;
  float lowest, highest;
  double bottom;
  double RowOf(float v) const {
    return bottom - (static_cast<double>(v) - range.low) * range.scale;
  }
};

AxisOf AxisOfPanel(const Vel72k& program, const PlotScreen& plot, PanelBox box, char letter) {
  const ValueRange range = RangeOf(program.plot, plot, letter);
  return {range, std::min(range.low, range.high), std::max(range.low, range.high),
          static_cast<double>(box.bottom)};
}

void PlanValueAxis(const Vel72k& program, const PlotScreen& plot, PanelBox box, char letter,
                   AxisSide side, LabelPlan& plan) {
  const Screen& screen = program.platform.screen;
  const AxisOf axis = AxisOfPanel(program, plot, box, letter);
  ForEachTic(axis.lowest, axis.highest, axis.range.ticLarge, [&](float v) {
    ValueLabels(plot, axis.RowOf(v), v, axis.range.ticLarge, side,
                [&](int row, int col, float value, float large, bool right) {
                  // As WriteAt prints it (an empty text prints nothing).
                  const size_t length = MemoLabel(value, large, right).size();
                  plan.Note(row, col, length, screen.rows(), screen.columns());
                });
  });
}

// The small tics of an axis are the same in every panel: their values, and
// how far each lies from the axis's start in pixels, are worked out once for
// the settings and kept (a few sets: the two components' axes take turns).
class TicPlaces {
 public:
  // Places (double(v) - start) * scale of the tics v of `increment` within
  // [low, high].
  const std::vector<double>& Of(float low, float high, float increment, float start, float scale) {
    const std::array<uint32_t, 5> key{std::bit_cast<uint32_t>(low), std::bit_cast<uint32_t>(high),
                                      std::bit_cast<uint32_t>(increment),
                                      std::bit_cast<uint32_t>(start),
                                      std::bit_cast<uint32_t>(scale)};
    for (Entry& e : entries_)
      if (e.used && e.key == key) return e.places;
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e = {key, true, {}};
    ForEachTic(low, high, increment,
               [&](float v) { e.places.push_back((static_cast<double>(v) - start) * scale); });
    return e.places;
  }

 private:
  struct Entry {
    std::array<uint32_t, 5> key{};
    bool used = false;
    std::vector<double> places;
  };
  std::array<Entry, 4> entries_{};
  size_t next_ = 0;
};

TicPlaces& SmallTicPlaces() {
  static thread_local TicPlaces places;
  return places;
}

// The rows or columns of one call of small tics.
std::vector<double>& TicBuffer() {
  static thread_local std::vector<double> buffer;
  buffer.clear();
  return buffer;
}

}  // namespace

void DrawStationAxis(Vel72k& program, const PlotScreen& plot, PanelBox box, int colour,
                     bool labelled) {
  Screen& screen = program.platform.screen;
  const ScreenPlotSettings& s = program.plot;
  const auto xOf = [&](float v) {
    return (static_cast<double>(v) - s.lengthMin) * plot.xScale + kPlotLeft;
  };
  const bool grid = VerticalGrid(s.gridLines);
  ForEachTic(s.lengthMin, s.lengthMax, s.lengthTicLarge, [&](float v) {
    const double x = xOf(v);
    if (grid)
      screen.line(x, box.top, x, box.bottom, colour);
    else
      screen.line(x, box.bottom, x, box.bottom - 3, colour);
    if (labelled) LabelStation(screen, plot, x, v, s.lengthTicLarge);
  });
  // Small tics: xOf(v) for each, as above.
  const std::vector<double>& places =
      SmallTicPlaces().Of(s.lengthMin, s.lengthMax, s.lengthTicSmall, s.lengthMin, plot.xScale);
  std::vector<double>& xs = TicBuffer();
  for (const double place : places) xs.push_back(place + kPlotLeft);
  screen.verticalLines(xs, box.bottom, box.bottom - 2, colour);
  if (grid) screen.verticalLines(xs, box.top, box.top + 2, colour);
}

void DrawValueAxis(Vel72k& program, const PlotScreen& plot, PanelBox box, char letter,
                   AxisSide side, int colour, LabelPlan* plan) {
  Screen& screen = program.platform.screen;
  const AxisOf axis = AxisOfPanel(program, plot, box, letter);
  const ValueRange& range = axis.range;
  const float lowest = axis.lowest, highest = axis.highest;
  const auto yOf = [&](float v) { return axis.RowOf(v); };
  const bool grid = HorizontalGrid(program.plot.gridLines);
  ForEachTic(lowest, highest, range.ticLarge, [&](float v) {
    const double y = yOf(v);
    if (grid) {
      if (OnLeft(side)) screen.line(kPlotLeft, y, kPlotRight, y, colour);
    } else {
      if (OnLeft(side)) screen.line(kPlotLeft, y, kPlotLeft + 5, y, colour);
      if (OnRight(side)) screen.line(kPlotRight - 5, y, kPlotRight, y, colour);
    }
    ValueLabels(plot, y, v, range.ticLarge, side,
                [&](int row, int col, float value, float large, bool right) {
                  if (plan == nullptr || plan->NextPrinted())
                    WriteAt(screen, row, col, MemoLabel(value, large, right));
                });
  });
  // In a low panel many small tics fall on one row; a tic on the row of the
  // one before would set the same pixels again (nothing else is drawn in
  // between), so it is left out.
  // Their rows are yOf(v) of each, as AxisOf::RowOf works it out.
  const std::vector<double>& places =
      SmallTicPlaces().Of(lowest, highest, range.ticSmall, range.low, range.scale);
  std::vector<double>& ys = TicBuffer();
  double previousRow = std::nan("");
  for (const double place : places) {
    const double y = WholePixel(axis.bottom - place);
    if (y == previousRow) continue;
    previousRow = y;
    ys.push_back(y);
  }
  if (OnLeft(side)) screen.horizontalLines(ys, kPlotLeft, kPlotLeft + 3, colour);
  if (OnRight(side)) screen.horizontalLines(ys, kPlotRight - 3, kPlotRight, colour);
  if (range.low < 0 && range.high > 0 && OnLeft(side)) {
    const double y =
        WholePixel(box.bottom - std::fabs(range.low) * static_cast<double>(range.scale));
    screen.line(kPlotLeft, y, kPlotRight, y, colour);
  }
}

void DrawValueAxes(Vel72k& program, const PlotScreen& plot, PanelBox box, int colour,
                   LabelPlan* plan) {
  const ScreenPlotSettings& s = program.plot;
  const bool two = s.plotComponents == Components::kBoth;
  DrawValueAxis(program, plot, box, s.axisComponents[0], two ? AxisSide::kLeft : AxisSide::kBoth,
                colour, plan);
  if (two) DrawValueAxis(program, plot, box, s.axisComponents[1], AxisSide::kRight, colour, plan);
}

void PlanValueAxes(const Vel72k& program, const PlotScreen& plot, PanelBox box, LabelPlan& plan) {
  const ScreenPlotSettings& s = program.plot;
  const bool two = s.plotComponents == Components::kBoth;
  PlanValueAxis(program, plot, box, s.axisComponents[0], two ? AxisSide::kLeft : AxisSide::kBoth,
                plan);
  if (two) PlanValueAxis(program, plot, box, s.axisComponents[1], AxisSide::kRight, plan);
}

void DrawPanelFrame(Vel72k& program, PanelBox box, int colour) {
  Screen& screen = program.platform.screen;
  if (VerticalGrid(program.plot.gridLines)) {
    screen.box(kPlotLeft, box.bottom, kPlotRight, box.top, colour);
    return;
  }
  screen.line(kPlotLeft, box.top, kPlotLeft, box.bottom, colour);
  screen.line(kPlotLeft, box.bottom, kPlotRight, box.bottom, colour);
  screen.line(kPlotRight, box.bottom, kPlotRight, box.top, colour);
}

}  // namespace vel
