#pragma once
// One curve of the HPGL plot (one line, one component) with its comments,
// fiducial markers and optional smoothing.

#include <vector>

#include "hardcopy/hpgl_plot.h"

namespace vel {

/// What every part of one plot's stream shares.
struct HpglPlotContext {
  const HpglPlotInput& in;
  HpglWriter& w;
  PageGeometry g;
  float cw = 0, ch = 0;  // label character width and height, plotter units
  float sp = 0;          // label pitch
  float window = -1;     // curve window extension W
};

/// A line's store entries first..last, read once for both its curves.
struct LineReadings {
  int first = 0;
  std::vector<DataPoint> points;

  static LineReadings Of(const ProfileStore& store, int line);
};

struct HpglCurve {
  const LineReadings* readings = nullptr;  // nullptr: read from the store
  int line = 1;
  int component = 0;  // 0 conductivity, 1 inphase
  float sy = 0;       // units per value unit
  float min = 0;      // the value at the panel's bottom
  float yb = 0, yt = 0, ya = 0;
};

void DrawCurveHpgl(const HpglPlotContext& c, const HpglCurve& curve);

/// The pen's width line of the LaserJet: "PW 0.1;" for pen 1 to "PW 2.0;"
/// for pen 20.
std::string PenWidthLine(int pen);

}  // namespace vel
