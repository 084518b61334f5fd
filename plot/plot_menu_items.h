#pragma once
// The sixteen items of the screen plot menu: where they stand, how they are
// labelled and, for the items 2 to 7, which pair of settings they edit.

#include <string>
#include <vector>

#include "shell/vel72k.h"

namespace vel {

/// Layout of the menu: two columns of eight items.
namespace plot_menu {
inline constexpr int kPerColumn = 8;
inline constexpr int kFirstRow = 11;
inline constexpr int kFirstCol = 5;
inline constexpr int kSecondCol = 50;
inline constexpr int kValueCol = 28;        // the ":" of items 2-7
inline constexpr int kChoiceValueCol = 66;  // the value of items 9-14
inline constexpr int kLeftBlank = 44;       // blanks of a redrawn left item
inline constexpr int kRightBlank = 13;      // blanks of a redrawn right value
inline constexpr int kGoToPlot = 1;
inline constexpr int kReturnToMainMenu = 8;
inline constexpr int kListing = 15;
inline constexpr int kEndProgram = 16;
}  // namespace plot_menu

int PlotMenuRow(int item);
int PlotMenuColumn(int item);

/// The items 2 to 7: a range (min, max) or the tics (small, large) of an axis.
struct PairItem {
  const char* axisName;  // "Length", "Conductivity" or "Inphase"
  float ScreenPlotSettings::*first;
  float ScreenPlotSettings::*second;
  bool tics;
  /// The axis range; for a range item its own pair.
  float ScreenPlotSettings::*rangeMin;
  float ScreenPlotSettings::*rangeMax;
  float noData;  // the range's lowest value that means no data
};

bool IsPairItem(int item);
/// The pair of item 2-7.
const PairItem& PairItemOf(int item);
/// True when the axis range of the pair item has no data ("Not available").
bool RangeUnavailable(const PairItem& pair, const ScreenPlotSettings& plot);

/// The two values in the standard number output separated by ",": " 5 , 20 ".
std::string PairText(float first, float second);

/// Texts of the letter settings as the menu shows them.
std::string ModeText(DipoleMode plotMode);
std::string ComponentText(Components plotComponents);
std::string OrientationText(Orientations plotOrientations);
std::string GridText(char gridLines);
std::string MarkerText(int plotMarkers);
std::string GapText(int gapMode);

/// The menu's labels 1-16 (index 0 empty) with the current values of the
/// items 9 to 14, as the highlight prints them.
std::vector<std::string> PlotMenuLabels(const Vel72k& program);

}  // namespace vel
