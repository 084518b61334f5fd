#pragma once
// The printer plot menu's screen: the header of the store's counts and
// ranges, and the 20 items in two columns with their values.

#include <string>
#include <vector>

#include "core/console_kit.h"
#include "hardcopy/printer_plot_settings.h"
#include "shell/vel72k.h"

namespace vel::printer_menu {

inline constexpr int kFirstRow = 10;
inline constexpr int kFirstCol = 7;
inline constexpr int kSecondCol = 48;
inline constexpr int kPerColumn = 10;
inline constexpr int kItems = 20;

namespace item {
inline constexpr int kGoToPlot = 1;
inline constexpr int kWidth = 2;
inline constexpr int kHeight = 3;
inline constexpr int kPanelHeight = 4;
inline constexpr int kGap = 5;
inline constexpr int kLeftMargin = 6;
inline constexpr int kTopMargin = 7;
inline constexpr int kAxisLevel = 8;
inline constexpr int kComments = 9;
inline constexpr int kBackToPlot = 10;
inline constexpr int kTitle = 11;
inline constexpr int kTitlePosition = 12;
inline constexpr int kLineNames = 13;
inline constexpr int kLabels = 14;
inline constexpr int kAxisUnit = 15;
inline constexpr int kPanelBox = 16;
inline constexpr int kMenuUnits = 17;
inline constexpr int kPrinter = 18;
inline constexpr int kMainMenu = 19;
inline constexpr int kEndProgram = 20;
}  // namespace item

/// The highlighted texts of the items (index 0 unused).
const std::vector<std::string>& Labels();
MenuGrid Grid();
/// The whole text of an item's row: its label, padding, colon and value.
std::string ItemText(const PrinterPlotSettings& settings, int item);
/// A length in the menu unit.
float InMenuUnit(const PrinterPlotSettings& settings, float inches);

/// Clears the screen and draws the whole menu, item 1 highlighted.
void DrawMenuScreen(Vel72k& program, const PrinterPlotSettings& settings);
/// Draws the values of every item again (after a dialogue), keeping the
/// highlight on `highlighted`.
void RedrawItems(Vel72k& program, const PrinterPlotSettings& settings, int highlighted);

}  // namespace vel::printer_menu
