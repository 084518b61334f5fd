#pragma once
// What the screen plot draws and how: the settings of its menu, the panel
// layout and the drawing attributes of every line's curves. Program-wide:
// the line operations, the curve editor and the hardcopy plots read them.

#include <array>
#include <cstdint>

#include "core/profile_store.h"
#include "core/survey_letters.h"

namespace vel {

struct ScreenPlotSettings {
  float lengthMin = 0, lengthMax = 0;
  float condMin = 0, condMax = 0;
  float inphaseMin = 0, inphaseMax = 0;
  float lengthTicSmall = 0.1f, lengthTicLarge = 1.0f;
  float condTicSmall = 0.1f, condTicLarge = 1.0f;
  float inphaseTicSmall = 0.1f, inphaseTicLarge = 1.0f;
  DipoleMode plotMode = DipoleMode::kBoth;
  Components plotComponents = Components::kBoth;
  Orientations plotOrientations = Orientations::kBoth;
  char gridLines = 'N';     // 'H', 'V', 'B' or 'N'
  int16_t plotMarkers = 1;  // 1 arrows at fiducial markers
  /// The axis labels of every panel: ('C','X'), ('I','X') or ('C','I').
  std::array<char, 2> axisComponents{'X', 'X'};

  /// The tic part of the store's reset: 0.1 and 1 on all axes, no grid.
  void ResetTics() {
    lengthTicSmall = condTicSmall = inphaseTicSmall = 0.1f;
    lengthTicLarge = condTicLarge = inphaseTicLarge = 1.0f;
    gridLines = 'N';
  }
};

/// Which lines are drawn in which panel. panelLines[p][l]: 1 the line is
/// drawn in panel p, 0 it is not; the line operations also use -1 and 2.
struct PanelLayout {
  int16_t panelTotal = 0;
  int16_t panelCount = 0;
  std::array<std::array<int8_t, kMaxLines + 1>, kMaxLines + 1> panelLines{};

  void Clear() {
    for (auto& row : panelLines) row.fill(0);
  }
};

/// Curve attributes per line (1-121) and component (1 conductivity, 2
/// inphase): a colour and a 16-bit line pattern held as a real, -1 solid.
struct CurveAttributes {
  std::array<std::array<int16_t, 3>, kMaxLines + 1> lineColour{};
  std::array<std::array<float, 3>, kMaxLines + 1> lineStyle{};
};

/// The scales of a drawn plot, handed to the curve editor.
struct PlotGeometry {
  float xScale = 0;        // pixels per station unit
  float condScale = 0;     // pixels per mS/m
  float inphaseScale = 0;  // pixels per ppt
  int panelPitch = 0;      // pixels from one panel's top to the next
  int16_t markers = 1;
};

}  // namespace vel
