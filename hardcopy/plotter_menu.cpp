/*
 * Runs the hardcopy menu from entry to exit. PlotterMenu loads the settings into a
 * PlotterMenuState, draws the screen and then loops: a chosen item plots, opens a dialogue or
 * leaves. Dialogues and plotting work on the settings in that state, and Save writes them to the
 * file only on the three leaving items. The kind argument carries the plotter type in and the way
 * of leaving out.
 */
#include "hardcopy/plotter_menu.h"

#include <string>

#include "core/number_text.h"
#include "hardcopy/hpgl_plot_run.h"
#include "hardcopy/plotter_menu_parts.h"

namespace vel {
namespace {

constexpr char kDividerTop = static_cast<char>(194);
constexpr char kDividerBar = static_cast<char>(179);
constexpr char kDividerBottom = static_cast<char>(207);
constexpr float kNoValueData = 9000.0f;

std::string RangeText(float low, float high) {
  // Only the low end is tested for the no-data mark; the high end is then not shown at all.
  if (low == kNoValueData) return " Not available";
  return NumberOutput(low) + "," + NumberOutput(high);
}

void DrawHeader(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  const ProfileStore& store = menu.program.store;
  const ScreenPlotSettings& plot = menu.program.plot;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred(menu.kind == PlotterKind::kLaserJet ? "  VEL72KRT  LaserJet Menu  "
                                                      : "  VEL72KRT  Plotter Menu  ",
                  2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.PrintAt(3, 40, std::string(1, kDividerTop));
  for (int row = 4; row <= 6; ++row) kit.PrintAt(row, 40, std::string(1, kDividerBar));
  kit.PrintAt(7, 40, std::string(1, kDividerBottom));
  kit.PrintAt(3, 12, " Whole plot ");
  kit.PrintAt(3, 52, " Panel scale ");
  kit.PrintAt(4, 6, "Number of line profiles :" + NumberOutput(store.profileCount));
  // Comments are stored among the points and taken off here: 510 points with 10 comments show as
  // 500.
  kit.PrintAt(5, 6,
              "Number of data points   :" +
                  NumberOutput(static_cast<float>(store.pointCount - store.commentCount)));
  kit.PrintAt(6, 6, "Number of panels        :" + NumberOutput(menu.program.panels.panelCount));
  // The length range has no "not available" value of its own here: a
  // hardcopy is only reached with data plotted.
  kit.PrintAt(4, 44,
              ("Length       :" + NumberOutput(plot.lengthMin) + "," + NumberOutput(plot.lengthMax))
                  .substr(0, 35));
  // Cut to 35 characters, the text from column 44 ends at column 78 at the latest.
  kit.PrintAt(5, 44, ("Conductivity :" + RangeText(plot.condMin, plot.condMax)).substr(0, 35));
  kit.PrintAt(6, 44,
              ("Inphase      :" + RangeText(plot.inphaseMin, plot.inphaseMax)).substr(0, 35));
}

// The length-axis level of a fresh entry: the lowest value of the first
// plotted component.
float LengthAxisLevel(const ScreenPlotSettings& plot) {
  return plot.plotComponents == Components::kInphase ? plot.inphaseMin : plot.condMin;
}

void Save(PlotterMenuState& menu) {
  // A settings file that cannot be written costs only the settings of the
  // next entry; the menu is left as asked.
  WritePlotterSettings(menu.program.platform.files, kPlotterSettingsFile, menu.settings,
                       menu.program.panels.panelCount);
}

}  // namespace

void DrawPlotterMenu(PlotterMenuState& menu) {
  ConsoleKit& kit = menu.program.kit;
  kit.OpenMenuScreen(7, 0, 0, 3, 21, 0);
  DrawHeader(menu);
  DrawPlotterItems(menu);
  kit.ShowAnswerPrompt(plotter_menu::kAnswerRow, 0);
}

PlotterSettings PlotterEntrySettings(const Vel72k& program, PlotterKind kind) {
  PlotterSettings settings = ReadPlotterSettings(program.platform.files, kPlotterSettingsFile, kind,
                                                 program.panels.panelCount);
  // Whatever the file holds, a LaserJet starts with hardware handshaking; its dialogue offers no
  // choice.
  if (kind == PlotterKind::kLaserJet) settings.handshaking = "H";
  // The level follows the present plot's range at each entry, so one read from the file is
  // replaced.
  settings.lengthAxisLevel = LengthAxisLevel(program.plot);
  return settings;
}

void PlotterMenu(Vel72k& program, int& kind) {
  const PlotterKind plotKind = kind == 1 ? PlotterKind::kLaserJet : PlotterKind::kPlotter;
  // The state owns its copy of the settings but only refers to the program, which must outlive the
  // menu.
  PlotterMenuState menu{program, plotKind, PlotterEntrySettings(program, plotKind)};
  DrawPlotterMenu(menu);
  const MenuGrid grid{plotter_menu::kFirstRow, plotter_menu::kFirstCol, plotter_menu::kSecondCol,
                      plotter_menu::kPerColumn, &PlotterItemLabels()};
  MenuHighlight highlight = MenuHighlight::First(grid);
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ShowHighlight(grid, highlight);
    const int item = kit.RunMenu(grid, highlight);
    switch (item) {
      case plotter_menu::kGoToPlot:
        // The plot takes the settings as they stand in the menu, without their having been saved.
        PlotHpgl(program, plotKind, menu.settings);
        // After a plot the whole screen is drawn again, while a dialogue needs only the item
        // values and the answer prompt renewed.
        DrawPlotterMenu(menu);
        break;
      case plotter_menu::kReturnToScreenPlot:
        Save(menu);
        // From here kind is a result, no longer a plotter type. The value 1 means LaserJet on
        // entry but main menu on return, so a caller has to set it anew before opening the menu
        // again.
        kind = static_cast<int>(PlotStatus::kBackToPlot);
        return;
      case plotter_menu::kReturnToMainMenu:
        Save(menu);
        kind = static_cast<int>(OpResult::kMainMenu);
        return;
      case plotter_menu::kEndProgram:
        Save(menu);
        program.platform.screen.clear();
        kind = static_cast<int>(OpResult::kEndProgram);
        return;
      // Every item that neither plots nor leaves is a dialogue.
      default:
        AskPlotterItem(menu, item);
        DrawPlotterItems(menu);
        kit.ShowAnswerPrompt(plotter_menu::kAnswerRow, 0);
        break;
    }
  }
}

}  // namespace vel
