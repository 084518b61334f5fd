/*
 * Drives one visit to the merge menu. The settings are local and start from the screen plot's
 * choices, so they are lost when the menu is left. Each pass of the loop waits for an item and
 * either leaves, runs the merge or opens the item's dialogue, then brings the screen up to date
 * before waiting again.
 */
#include "gps/gps_merge_menu.h"

#include "gps/gps_dialogues.h"
#include "gps/gps_menu_screen.h"
#include "gps/gps_merge_run.h"
#include "gps/gps_reports.h"

namespace vel {
namespace {

enum Item {
  kGpsFormatItem = 5,
  kCreateFile = 11,
  kMainMenu = 12,
  kEndProgram = 13,
};

void CreateFile(Vel72k& program, GpsMergeSettings& settings) {
  if (settings.outputName.empty() || settings.dataFileName.empty() ||
      settings.gpsFileName.empty()) {
    ShowGpsMessage(program.kit, "One of three files is not specified,", "check three top options");
    return;
  }
  runGpsMerge(program, settings);
  // The names are cleared whether the merge succeeded or failed, so another run needs all three
  // again; the other settings stay.
  settings.outputName.clear();
  settings.dataFileName.clear();
  settings.gpsFileName.clear();
}

}  // namespace

GpsMergeSettings InitialGpsMergeSettings(const ScreenPlotSettings& plot) {
  GpsMergeSettings settings;
  // Any plot mode but horizontal starts as vertical, since the merge takes one mode at a time.
  settings.dipoleMode =
      plot.plotMode == DipoleMode::kHorizontal ? DipoleMode::kHorizontal : DipoleMode::kVertical;
  settings.orientation =
      plot.plotOrientations == Orientations::kSecond ? Orientations::kSecond : Orientations::kFirst;
  // The plot names conductivity "Q"; here it is the conductivity column.
  settings.components = plot.plotComponents;
  return settings;
}

OpResult gpsMergeMenu(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  GpsMergeSettings settings = InitialGpsMergeSettings(program.plot);
  DrawGpsMenuScreen(program, settings);
  const MenuGrid grid = GpsMenuGrid();
  MenuHighlight at = MenuHighlight::First(grid);
  for (;;) {
    const int item = kit.RunMenu(grid, at);
    switch (item) {
      case kMainMenu:
        kit.SetTextColour(colour::kLightGrey, colour::kBlack);
        kit.screen().clear();
        return OpResult::kMainMenu;
      case kEndProgram:
        return OpResult::kEndProgram;
      case kCreateFile:
        CreateFile(program, settings);
        DrawGpsMenuScreen(program, settings);
        at = MenuHighlight::First(grid);
        break;
      default:
        RunGpsItemDialogue(program, settings, item);
        RedrawGpsMenuItem(program, settings, item);
        // The note comes after the redraw, so the screen it saves and restores is the finished
        // one.
        if (item == kGpsFormatItem) ShowGpsFormatNote(program, settings);
        break;
    }
  }
}

}  // namespace vel
