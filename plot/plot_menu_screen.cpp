#include "plot/plot_menu_screen.h"

#include <string>

#include "core/number_text.h"
#include "plot/plot_defaults.h"
#include "plot/plot_menu_items.h"

namespace vel {
namespace {

constexpr int kFrameLastCol = 78;
constexpr int kDividerCol = 40;
constexpr int kPanelCountCol = 29;
constexpr int kPanelCountWidth = 10;  // a count of any size is wiped, up to the divider

// Prints text at (row, col), cut so it ends at column lastCol at the latest:
// huge numbers never run over the frame or the other column.
void PrintClipped(ConsoleKit& kit, int row, int col, const std::string& text, int lastCol) {
  const int room = lastCol - col + 1;
  if (room <= 0) return;
  kit.PrintAt(row, col, text.substr(0, static_cast<size_t>(room)));
}

void DrawDivider(ConsoleKit& kit) {
  kit.PrintAt(3, kDividerCol, std::string(1, plot_menu_divider::kTop));
  for (int row = 4; row <= 8; ++row)
    kit.PrintAt(row, kDividerCol, std::string(1, plot_menu_divider::kBar));
  kit.PrintAt(9, kDividerCol, std::string(1, plot_menu_divider::kBottom));
}

std::string StoreRangeText(float low, float high, float noData) {
  return low == noData ? " Not available" : PairText(low, high);
}

void DrawStoreBox(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  const ProfileStore& store = program.store;
  const DataExtents& extents = store.extents;
  kit.PrintAt(3, 15, " In program ");
  kit.PrintAt(5, 6, "Number of lines       :" + NumberOutput(store.profileCount));
  kit.PrintAt(6, 6,
              "Number of data points :" +
                  NumberOutput(static_cast<float>(store.pointCount - store.commentCount)));
  kit.PrintAt(7, 6, "Number of panels      :");
  DrawPanelCount(program);
  kit.PrintAt(3, 56, " Range ");
  const int valueCol = 58;
  kit.PrintAt(4, 44, "Length       :");
  PrintClipped(kit, 4, valueCol,
               StoreRangeText(extents.lowStation, extents.highStation, kNoStationData),
               kFrameLastCol);
  kit.PrintAt(5, 44, "Conductivity :");
  PrintClipped(kit, 5, valueCol, StoreRangeText(extents.lowCond, extents.highCond, kNoValueData),
               kFrameLastCol);
  kit.PrintAt(6, 44, "Inphase      :");
  PrintClipped(kit, 6, valueCol,
               StoreRangeText(extents.lowInphase, extents.highInphase, kNoValueData),
               kFrameLastCol);
  kit.PrintAt(7, 44, "Dipole modes : " + ModeText(program.plot.plotMode));
  kit.PrintAt(8, 44, "Orientations : " + OrientationText(program.plot.plotOrientations));
}

void DrawPairValue(Vel72k& program, int item) {
  const PairItem& pair = PairItemOf(item);
  const ScreenPlotSettings& plot = program.plot;
  const std::string value = !pair.tics && RangeUnavailable(pair, plot)
                                ? " Not available"
                                : PairText(plot.*pair.first, plot.*pair.second);
  const int lastCol = plot_menu::kFirstCol + plot_menu::kLeftBlank - 1;
  PrintClipped(program.kit, PlotMenuRow(item), plot_menu::kValueCol, ":" + value, lastCol);
}

void DrawItem(Vel72k& program, const std::vector<std::string>& labels, int item, bool highlighted) {
  ConsoleKit& kit = program.kit;
  if (highlighted) kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.PrintAt(PlotMenuRow(item), PlotMenuColumn(item), labels[static_cast<size_t>(item)]);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (IsPairItem(item)) DrawPairValue(program, item);
}

}  // namespace

void DrawPanelCount(Vel72k& program) {
  std::string count = NumberOutput(program.panels.panelCount);
  count.resize(kPanelCountWidth, ' ');
  program.kit.PrintAt(7, kPanelCountCol, count);
}

void HighlightPlotMenuItem(Vel72k& program, int item) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.PrintAt(PlotMenuRow(item), PlotMenuColumn(item),
              PlotMenuLabels(program)[static_cast<size_t>(item)]);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

void DrawPlotMenuItem(Vel72k& program, int item, bool highlighted) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (item <= plot_menu::kPerColumn)
    kit.PrintAt(PlotMenuRow(item), plot_menu::kFirstCol, std::string(plot_menu::kLeftBlank, ' '));
  else
    kit.PrintAt(PlotMenuRow(item), plot_menu::kChoiceValueCol,
                std::string(plot_menu::kRightBlank, ' '));
  DrawItem(program, PlotMenuLabels(program), item, highlighted);
}

void DrawPlotMenu(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.OpenMenuScreen(9, 20, 23, 3, 0, 0);
  DrawDivider(kit);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(2, 24, "***  VEL72KRT  Screen Plot Menu  ***");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  DrawStoreBox(program);
  const std::vector<std::string> labels = PlotMenuLabels(program);
  for (int item = 1; item <= 2 * plot_menu::kPerColumn; ++item)
    DrawItem(program, labels, item, item == plot_menu::kGoToPlot);
  kit.ShowAnswerPrompt(24, 0);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

}  // namespace vel
