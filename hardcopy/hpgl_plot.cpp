/*
 * Turns profile data, plot settings and page geometry into the HPGL command lines of one page.
 * WriteHpglPlot fills a context with the writer, the geometry and the label sizes in plotter units
 * and hands it down to the drawing steps. Panels comes first: for a panel that has lines it writes
 * the curves, then PanelFrame adds the frame, the axes and the names; Title follows last. Escape
 * and failures are kept in the writer, so the steps ask CheckEscape or stopped and return early,
 * and WriteHpglPlot can still write the end sequence after Escape.
 */
#include "hardcopy/hpgl_plot.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/tic_values.h"
#include "hardcopy/hpgl_curve.h"
#include "hardcopy/plot_labels.h"

namespace vel {
namespace {

constexpr std::string_view kEsc = "\x1b";

// "PA" | x | "," | y | ";LB" ; text ; ETX
void WriteLabel(HpglWriter& w, float x, float y, std::string_view text) {
  w.Zone("PA").Zone(x).Zone(",").Zone(y).Join(HpglLabel(text));
  w.End();
}

// "PA" | x1 | "," | y1 | ",PD," | x2 | "," | y2 | ",PU;"
void WriteStroke(HpglWriter& w, float x1, float y1, float x2, float y2) {
  w.Zone("PA").Zone(x1).Zone(",").Zone(y1).Zone(",PD,").Zone(x2).Zone(",").Zone(y2).Join(",PU;");
  w.End();
}

void SelectFramePen(const HpglPlotContext& c) {
  c.w.Line({"SP1;"});
  if (c.in.laserJet) c.w.Line({"PW 0.1;"});
}

// The tic values of an axis in the order the plot walks them: the
// multiples of `step` from 0 up to `max` (none below `min`), then, when
// `min` is below 0, from 0 down to `min` (the tic at 0 twice). Values
// beyond `max` are left out, so no tic stands outside the plot.
std::vector<float> TicWalk(float min, float max, float step) {
  std::vector<float> tics;
  ForEachTic(std::max(min, 0.0f), max, step, [&](float v) { tics.push_back(v); });
  if (min < 0) {
    std::vector<float> down;
    ForEachTic(min, std::min(0.0f, max), step, [&](float v) { down.push_back(v); });
    // The negative side is collected upwards and appended backwards: min -10, max 20 and step 10
    // give 0, 10, 20, 0, -10.
    tics.insert(tics.end(), down.rbegin(), down.rend());
  }
  return tics;
}

// A tic is large when s is a whole multiple of `large` within the tolerance, and n is that
// multiple: 20 with a large step of 10 gives 2, while 25 has the ratio 2.5 and stays small. A
// large step of zero or less makes the tic small before the division, and n is left untouched.
bool IsLargeTic(float s, float large, float tolerance, float& n) {
  if (!(large > 0)) return false;
  const float ratio = s / large;
  n = static_cast<float>(RoundHalfEven(ratio));
  return std::abs(n - ratio) <= tolerance;
}

void LengthAxis(const HpglPlotContext& c, float yt, float ya) {
  const ScreenPlotSettings& plot = c.in.plot;
  const PageGeometry& g = c.g;
  const char labels = c.in.settings.labelsPosition[0];
  const bool grid = plot.gridLines == 'V' || plot.gridLines == 'B';
  for (float s : TicWalk(plot.lengthMin, plot.lengthMax, plot.lengthTicSmall)) {
    if (c.w.CheckEscape()) return;
    const float x = (s - plot.lengthMin) * g.sx + g.xL;
    float n = 0;
    if (!IsLargeTic(s, plot.lengthTicLarge, 0.001f, n)) {
      WriteStroke(c.w, x, ya, x, ya + 40);
      continue;
    }
    WriteStroke(c.w, x, ya, x, grid ? yt : ya + 80);
    // The label is made from n times the large step, not from s, so a small rounding error in the
    // walk does not show in the text.
    const std::string text = TicLabelText(n * plot.lengthTicLarge);
    const float m = static_cast<float>(text.size() + 1);
    // "O" puts the labels of both kinds of axis outside, "H" just those of the length axis and "V"
    // just those of the value axes (see VerticalAxis).
    const bool below = labels == 'O' || labels == 'H';
    const float lx = below ? x - m * c.sp / 2 : x;
    const float ly = below ? ya - c.ch - 40 : ya + 40;
    // A label that would start left of the frame or run past its right edge is left out; its tic
    // has been drawn already.
    if (g.xL <= lx && lx <= g.xR - m * c.sp) WriteLabel(c.w, lx, ly, text);
  }
}

void LengthUnit(const HpglPlotContext& c, float ya) {
  const std::string& unit = c.in.settings.lengthUnit;
  if (unit == "None") return;
  const size_t n = unit.size();
  for (size_t i = 1; i <= n; ++i) {
    // For a unit of four characters the cells start 5, 4, 3 and 2 steps of sp left of the right
    // edge, so one step stays free before the edge.
    const float x = c.g.xR - static_cast<float>(n - i + 2) * c.sp;
    WriteLabel(c.w, x, ya + 80, unit.substr(i - 1, 1));
  }
}

struct ValueAxis {
  float sy, min, max, small, large;
  const char* unit;
};

ValueAxis AxisOf(const ScreenPlotSettings& plot, const PageGeometry& g, bool conductivity) {
  if (conductivity) {
    return {g.syC, plot.condMin, plot.condMax, plot.condTicSmall, plot.condTicLarge, "mS/m"};
  }
  return {g.syI, plot.inphaseMin, plot.inphaseMax, plot.inphaseTicSmall, plot.inphaseTicLarge,
          "ppt"};
}

struct AxisSide {
  bool left;
  bool labelled;  // tic labels and unit
};

// One vertical axis; answers the value at which its tic walk ended.
float VerticalAxis(const HpglPlotContext& c, const ValueAxis& a, AxisSide side, float yb,
                   float yt) {
  const PageGeometry& g = c.g;
  const char grid = c.in.plot.gridLines;
  const float x0 = side.left ? g.xL : g.xR;
  const float smallEnd = side.left ? g.xL + 40 : g.xR - 40;
  // Horizontal grid lines belong to the left axis, whose large tics then run to the right edge.
  // The right axis keeps its short tics, so no grid line is drawn twice.
  const float largeEnd = side.left ? (grid == 'H' || grid == 'B' ? g.xR : g.xL + 80) : g.xR - 80;
  WriteStroke(c.w, x0, std::abs(a.max - a.min) * a.sy + yb, x0, yb);
  const bool outside = c.in.settings.labelsPosition == "O" || c.in.settings.labelsPosition == "V";
  for (float s : TicWalk(a.min, a.max, a.small)) {
    if (c.w.CheckEscape()) break;
    const float y = (s - a.min) * a.sy + yb;
    float n = 0;
    if (!IsLargeTic(s, a.large, 0.01f, n)) {
      WriteStroke(c.w, x0, y, smallEnd, y);
      continue;
    }
    WriteStroke(c.w, x0, y, largeEnd, y);
    if (!side.labelled) continue;
    const std::string text = TicLabelText(n * a.large);
    const float m = static_cast<float>(text.size() + 1);
    float lx = 0, ly = 0;
    if (outside) {
      ly = y - c.ch / 2;
      lx = side.left ? x0 - m * c.sp : x0 + 40;
    } else {
      ly = side.left ? y + 40 : y + 30;
      lx = side.left ? x0 + 40 : x0 - m * c.sp;
    }
    // The unit is written below at yt - ch - 40. A label is one ch high, so this limit keeps its
    // top under the unit's lower edge.
    if (ly < yt - 2 * c.ch - 40) WriteLabel(c.w, lx, ly, text);
  }
  if (side.labelled) {
    const float ux = side.left ? g.xL + 100 : g.xR - 4 * c.sp;
    WriteLabel(c.w, ux, yt - c.ch - 40, a.unit);
  }
  // TicWalk does the negative side last, so an axis that goes below 0 ends at min and any other at
  // max. ProfileNames uses the text length of this value to place the names.
  return a.min < 0 ? a.min : a.max;
}

void ProfileNames(const HpglPlotContext& c, const std::string& names, float yb, float yt,
                  float rightEnd) {
  const PlotterSettings& s = c.in.settings;
  const float n = static_cast<float>(names.size());
  if (s.profileNames == "I") {
    WriteLabel(c.w, (c.g.xR - c.g.xL - n * c.sp) / 2 + c.g.xL, yt - 4 * c.ch, names);
  } else if (s.profileNames == "O") {
    const float y = (yt - yb - n * c.sp) / 2 + yb;
    const bool inside = s.labelsPosition == "I" || s.labelsPosition == "H";
    const float x =
        inside ? c.g.xL - 40 : c.g.xL - static_cast<float>(TicLabelText(rightEnd).size()) * c.sp;
    // The direction 0,1 makes the text run upwards; the closing DI without parameters turns it
    // back to horizontal, or the labels that follow would be written upwards too.
    c.w.Join("DI 0,1;").Zone("PA").Zone(x).Zone(",").Zone(y).Join(HpglLabel(names)).Join(";DI;");
    c.w.End();
  }
}

struct PanelPlace {
  float yb, yt, ya;
};

void PanelFrame(const HpglPlotContext& c, const PanelPlace& at, const std::string& names) {
  const PageGeometry& g = c.g;
  // The curves of the panel are already written, so the pen for the frame is chosen anew for each
  // panel.
  SelectFramePen(c);
  if (c.in.settings.panelBox == "Y") {
    // Just the top and bottom edges are drawn here; the sides are the axis lines of the two
    // VerticalAxis calls below.
    c.w.Zone("PA").Zone(g.xL).Zone(",").Zone(at.yt).Zone(",PD,").Zone(g.xR).Zone(",").Zone(at.yt);
    c.w.Zone(",PU;PA").Zone(g.xR).Zone(",").Zone(at.yb).Zone(",PD,").Zone(g.xL).Zone(",");
    c.w.Zone(at.yb).Join("PU;");
    c.w.End();
  } else {
    c.w.Zone("PA").Zone(g.xR).Zone(",").Zone(at.ya).Zone(",PD,").Zone(g.xL).Zone(",");
    c.w.Zone(at.ya).Join("PU;");
    c.w.End();
  }
  LengthAxis(c, at.yt, at.ya);
  LengthUnit(c, at.ya);
  const ScreenPlotSettings& plot = c.in.plot;
  const bool both = plot.plotComponents == Components::kBoth;
  // With both components the left axis shows conductivity and the right one in-phase, each
  // labelled. With a single component both axes carry its scale and the right one has tics only.
  const bool leftConductivity = plot.plotComponents != Components::kInphase;
  VerticalAxis(c, AxisOf(plot, g, leftConductivity), {true, true}, at.yb, at.yt);
  const bool rightConductivity = !both && leftConductivity;
  const float rightEnd =
      VerticalAxis(c, AxisOf(plot, g, rightConductivity), {false, both}, at.yb, at.yt);
  ProfileNames(c, names, at.yb, at.yt, rightEnd);
}

bool LineIsPlotted(const ScreenPlotSettings& plot, const ProfileLine& line) {
  const bool mode = plot.plotMode == DipoleMode::kBoth || line.mode == Letter(plot.plotMode);
  const bool orientation = plot.plotOrientations == Orientations::kBoth ||
                           line.orientation == Letter(plot.plotOrientations);
  return mode && orientation;
}

void LineCurves(const HpglPlotContext& c, int line, const PanelPlace& at) {
  const ScreenPlotSettings& plot = c.in.plot;
  const char component = c.in.store.lines[line].component;
  const LineReadings readings = LineReadings::Of(c.in.store, line);
  if (plot.plotComponents != Components::kInphase && component != 'I') {
    if (c.w.CheckEscape()) return;
    DrawCurveHpgl(c, {&readings, line, 0, c.g.syC, plot.condMin, at.yb, at.yt, at.ya});
    // The answer is not needed here: the writer remembers Escape, and the next check or Panels'
    // stopped() acts on it.
    c.w.CheckEscape();
  }
  if (plot.plotComponents != Components::kConductivity && component != 'Q') {
    if (c.w.CheckEscape()) return;
    DrawCurveHpgl(c, {&readings, line, 1, c.g.syI, plot.inphaseMin, at.yb, at.yt, at.ya});
    c.w.CheckEscape();
  }
}

void Panels(const HpglPlotContext& c) {
  const ScreenPlotSettings& plot = c.in.plot;
  const float level = c.in.settings.lengthAxisLevel;
  int slot = 0;
  for (int p = 1; p <= c.in.panels.panelTotal && p <= kMaxLines; ++p) {
    std::string names;
    PanelPlace at{};
    bool hasLines = false;
    for (int line = 1; line <= c.in.store.profileCount && line <= kMaxLines; ++line) {
      // A panel takes a slot on the page at its first line, so panels without lines leave no gap.
      // Lines that LineIsPlotted turns down still count: they give the panel its slot, its frame
      // and their names.
      if (c.in.panels.panelLines[p][line] < 1) continue;
      if (!hasLines) {
        hasLines = true;
        ++slot;
        at.yb = c.g.SlotBottom(slot);
        at.yt = at.yb + c.g.panel;
        // The height of the length axis, on the in-phase scale only when in-phase is plotted
        // alone. Level 0 with condMin -20 and a scale of 10 puts it 200 units above the panel's
        // bottom.
        at.ya = plot.plotComponents == Components::kInphase
                    ? (level - plot.inphaseMin) * c.g.syI + at.yb
                    : (level - plot.condMin) * c.g.syC + at.yb;
      }
      const ProfileLine& profile = c.in.store.lines[line];
      if (LineIsPlotted(plot, profile)) LineCurves(c, line, at);
      if (c.w.stopped()) return;
      AddPanelName(names, profile.lineName);
    }
    if (hasLines) PanelFrame(c, at, names);
    if (c.w.stopped()) return;
  }
}

void Title(const HpglPlotContext& c, const NoRoomForTitle& noRoom) {
  const PlotterSettings& s = c.in.settings;
  const std::string& title = s.title;
  const float n = static_cast<float>(title.size());
  float h = 0.27f;
  // The height in cm each character may take of the plot width. A width of 10 with 40 characters
  // gives 0.635, so the default size is used; 100 characters give 0.254, which is sent as the
  // height with 0.67 of it as the width. The caller passes no empty title, so n is not 0.
  const float q = s.width / n * 2.54f;
  if (q > 0.27f) {
    c.w.Line({"SI;"});
  } else {
    h = q;
    c.w.Zone("SI").Zone(q * 0.67f).Zone(",").Zone(h).Join(";");
    c.w.End();
  }
  const float unitsHigh = h * kUnitsPerCm;
  float y = 0;
  if (s.titlePosition == "T") {
    y = c.g.yT + h * 200;
  } else {
    // Below the plot by one character height and a half, and below the
    // length-axis labels when they stand outside.
    y = c.g.yB - 1.5f * unitsHigh;
    if (s.labelsPosition != "I" && s.labelsPosition != "H") y -= 40 + c.ch;
  }
  // The whole character height must lie on the page. The panels are already written at this point,
  // so a refused title costs nothing but itself.
  if (y < 0 || y > kPageTopUnits - unitsHigh) {
    if (noRoom) noRoom();
  } else {
    float x = (c.g.xR - c.g.xL - n * unitsHigh) / 2 + c.g.xL;
    for (char ch : title) {
      x += unitsHigh;
      WriteLabel(c.w, x, y, std::string(1, ch));
    }
  }
  // Puts the label size back, which the title's own SI has replaced.
  c.w.Zone("SI").Zone(s.labelWidth).Zone(",").Zone(s.labelHeight).Join(";");
  c.w.End();
}

}  // namespace

PageLayout PageLayoutOf(const PlotterSettings& s) {
  return {s.width, s.height, s.panelHeight, s.gap, s.leftMargin, s.topMargin};
}

float CurveWindowExtension(const std::string& curveWindow, float panel) {
  if (curveWindow == "F") return -1;
  // The sign is dropped: "25" and "-25" both give 500 for a panel of 2000. The result is therefore
  // never negative and cannot be taken for the -1 of "F".
  return panel * static_cast<float>(std::abs(LeadingNumber(curveWindow))) / 100;
}

void WriteHpglPlot(const HpglPlotInput& input, HpglWriter& w, const NoRoomForTitle& noRoom) {
  const PlotterSettings& s = input.settings;
  HpglPlotContext c{input, w, PageGeometryOf(PageLayoutOf(s), input.plot)};
  // Label sizes are set in cm but placed in plotter units. sp is the step from one character to
  // the next, a third wider than the character itself.
  c.cw = s.labelWidth * kUnitsPerCm;
  c.ch = s.labelHeight * kUnitsPerCm;
  c.sp = c.cw * 1.333f;
  c.window = CurveWindowExtension(s.curveWindow, c.g.panel);
  if (input.laserJet) {
    // PCL commands: landscape orientation first, then the switch to HP-GL/2, without which the
    // printer would not take the following lines as plot commands. The "%1A" at the end switches
    // back to PCL.
    w.Join(kEsc).Join("&l1O").End();
    w.Join(kEsc).Join("%1B").End();
  }
  w.Zone("IN;SI").Zone(s.labelWidth).Zone(",").Zone(s.labelHeight).Join(";");
  w.End();
  Panels(c);
  if (!w.stopped() && s.titlePosition != "N" && !s.title.empty()) Title(c, noRoom);
  // Resume clears Escape only. After Escape the pen is still parked and put away; after a device
  // failure the writer stays stopped and drops these last lines.
  if (w.escaped()) w.Resume();
  w.Line({"PA 0,0; SP0;"});
  if (input.laserJet) w.Join(kEsc).Join("%1A").End();
}

}  // namespace vel
