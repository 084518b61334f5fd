/*
 * Fills the screen plot's settings from the loaded profile lines and the store's extents.
 * SetPlotDefaults resets the fixed settings, lets the lines' letters choose modes, components and
 * orientations, then copies the ranges and derives tic increments from them. The order matters,
 * because the axis letters follow from the chosen components and the tic rule reads the ranges
 * just copied.
 */
#include "plot/plot_defaults.h"

#include <cmath>

namespace vel {
namespace {

// A setting: both when both kinds occur among the lines, else the kind of
// line 1.
template <class Setting>
Setting BothOrFirst(bool seenFirstKind, bool seenOtherKind, Setting lineOne) {
  return seenFirstKind && seenOtherKind ? Setting::kBoth : lineOne;
}

// Line components other than Q and I carry both components.
Components ComponentsOfLine(char component) {
  if (component == 'Q') return Components::kConductivity;
  if (component == 'I') return Components::kInphase;
  return Components::kBoth;
}

void SetLetterSettings(Vel72k& program) {
  const ProfileStore& store = program.store;
  bool conductivity = false, otherComponent = false;
  bool vertical = false, horizontal = false;
  bool orientationOne = false, orientationTwo = false;
  for (int line = 1; line <= store.profileCount && line <= kMaxLines; ++line) {
    const ProfileLine& entry = store.lines[line];
    (entry.component == 'Q' ? conductivity : otherComponent) = true;
    if (entry.mode == 'V') vertical = true;
    if (entry.mode == 'H') horizontal = true;
    if (entry.orientation == '1') orientationOne = true;
    if (entry.orientation == '2') orientationTwo = true;
  }
  const ProfileLine& first = store.lines[1];
  ScreenPlotSettings& plot = program.plot;
  plot.plotMode = BothOrFirst(vertical, horizontal,
                              first.mode == 'H' ? DipoleMode::kHorizontal : DipoleMode::kVertical);
  plot.plotComponents =
      BothOrFirst(conductivity, otherComponent, ComponentsOfLine(first.component));
  plot.plotOrientations =
      BothOrFirst(orientationOne, orientationTwo,
                  first.orientation == '2' ? Orientations::kSecond : Orientations::kFirst);
  plot.axisComponents = AxisComponentsFor(plot.plotComponents);
}

}  // namespace

// 'X' fills the second place; the value axes read that letter only when both components are
// plotted.
std::array<char, 2> AxisComponentsFor(Components plotComponents) {
  if (plotComponents == Components::kConductivity) return {'C', 'X'};
  if (plotComponents == Components::kInphase) return {'I', 'X'};
  return {'C', 'I'};
}

// A range from 12 to 262 is 250 wide: log10 is about 2.4, its floor 2, so the large tic is 100 and
// the small one 10. A width of 0.5 gives a floor of -1, hence 0.1 and 0.01. Reversed limits give
// the same tics, as only the absolute width counts.
void ApplyTicRule(float low, float high, bool available, float& ticSmall, float& ticLarge) {
  const float width = std::fabs(high - low);
  if (!available || width == 0.0f || !std::isfinite(width)) return;
  // log10 in double: exact powers of ten (1000 wide) must not round down.
  const float large = static_cast<float>(std::pow(10.0, std::floor(std::log10(double{width}))));
  ticLarge = large;
  ticSmall = large * 0.1f;
}

void SetPlotDefaults(Vel72k& program) {
  ScreenPlotSettings& plot = program.plot;
  const DataExtents& extents = program.store.extents;
  plot.gridLines = 'N';
  plot.axisComponents = {'X', 'X'};
  program.settings.gapMode = 2;
  plot.plotMarkers = 1;
  SetLetterSettings(program);
  plot.lengthMin = extents.lowStation;
  plot.lengthMax = extents.highStation;
  plot.condMin = extents.lowCond;
  plot.condMax = extents.highCond;
  plot.inphaseMin = extents.lowInphase;
  plot.inphaseMax = extents.highInphase;
  // The lowest value tells whether data is loaded. Without data the range is still copied, but the
  // tics keep what they had before this call.
  ApplyTicRule(plot.condMin, plot.condMax, extents.lowCond != kNoValueData, plot.condTicSmall,
               plot.condTicLarge);
  ApplyTicRule(plot.inphaseMin, plot.inphaseMax, extents.lowInphase != kNoValueData,
               plot.inphaseTicSmall, plot.inphaseTicLarge);
  ApplyTicRule(plot.lengthMin, plot.lengthMax, extents.lowStation != kNoStationData,
               plot.lengthTicSmall, plot.lengthTicLarge);
}

}  // namespace vel
