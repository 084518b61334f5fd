#include "plot/plot_menu_items.h"

#include <array>

#include "core/number_text.h"
#include "plot/plot_defaults.h"

namespace vel {
namespace {

using S = ScreenPlotSettings;

const std::array<PairItem, 6> kPairItems = {{
    {"Length", &S::lengthMin, &S::lengthMax, false, &S::lengthMin, &S::lengthMax, kNoStationData},
    {"Conductivity", &S::condMin, &S::condMax, false, &S::condMin, &S::condMax, kNoValueData},
    {"Inphase", &S::inphaseMin, &S::inphaseMax, false, &S::inphaseMin, &S::inphaseMax,
     kNoValueData},
    {"Length", &S::lengthTicSmall, &S::lengthTicLarge, true, &S::lengthMin, &S::lengthMax,
     kNoStationData},
    {"Conductivity", &S::condTicSmall, &S::condTicLarge, true, &S::condMin, &S::condMax,
     kNoValueData},
    {"Inphase", &S::inphaseTicSmall, &S::inphaseTicLarge, true, &S::inphaseMin, &S::inphaseMax,
     kNoValueData},
}};

}  // namespace

int PlotMenuRow(int item) {
  return plot_menu::kFirstRow + (item - 1) % plot_menu::kPerColumn;
}

int PlotMenuColumn(int item) {
  return item <= plot_menu::kPerColumn ? plot_menu::kFirstCol : plot_menu::kSecondCol;
}

bool IsPairItem(int item) {
  return item >= 2 && item <= 7;
}

const PairItem& PairItemOf(int item) {
  return kPairItems.at(static_cast<size_t>(item - 2));
}

bool RangeUnavailable(const PairItem& pair, const ScreenPlotSettings& plot) {
  return plot.*pair.rangeMin == pair.noData;
}

std::string PairText(float first, float second) {
  return NumberOutput(first) + "," + NumberOutput(second);
}

std::string ModeText(DipoleMode plotMode) {
  if (plotMode == DipoleMode::kVertical) return "Vertical";
  if (plotMode == DipoleMode::kHorizontal) return "Horizontal";
  return "Both";
}

std::string ComponentText(Components plotComponents) {
  if (plotComponents == Components::kConductivity) return "Conductivity";
  if (plotComponents == Components::kInphase) return "Inphase";
  return "Both";
}

std::string OrientationText(Orientations plotOrientations) {
  return plotOrientations == Orientations::kBoth ? "Both"
                                                 : std::string(1, Letter(plotOrientations));
}

std::string GridText(char gridLines) {
  if (gridLines == 'V') return "Vertical";
  if (gridLines == 'H') return "Horizontal";
  if (gridLines == 'N') return "None";
  return "Both";
}

std::string MarkerText(int plotMarkers) {
  return plotMarkers == 1 ? "Yes" : "Not";
}

std::string GapText(int gapMode) {
  if (gapMode == 0) return "Not ";
  if (gapMode == 1) return "Yes ";
  return "Auto";
}

std::vector<std::string> PlotMenuLabels(const Vel72k& program) {
  const ScreenPlotSettings& plot = program.plot;
  return {
      "",
      "GO TO PLOT",
      "Length range",
      "Conductivity range",
      "Inphase range",
      "Length axis tics",
      "Conductivity axis tics",
      "Inphase axis tics",
      "RETURN TO MAIN MENU",
      "Plotted mode  : " + ModeText(plot.plotMode),
      "Components    : " + ComponentText(plot.plotComponents),
      "Orientations  : " + OrientationText(plot.plotOrientations),
      "Grid lines    : " + GridText(plot.gridLines),
      "Plot markers  : " + MarkerText(plot.plotMarkers),
      "Plot gaps     : " + GapText(program.settings.gapMode),
      "Display/Print/File",
      "End program",
  };
}

}  // namespace vel
