#pragma once
// The start screen with its sixteen-item main menu, and the run of the
// processing program from start-up to its end.

#include <array>
#include <functional>
#include <string>

#include "shell/vel72k.h"

namespace vel {

/// One main-menu entry: runs its function; `result` is 1 (back to the main
/// menu) unless the function asks to end the program (2).
using MenuAction = std::function<void(Vel72k&, OpResult& result)>;

/// The sixteen main-menu items by their numbers on the screen: the first
/// column holds 1-8, the second 9-16. The settings file keeps the number of
/// the last highlighted one.
enum class MainMenuItem : int {
  kEnterDataFiles = 1,
  kPlotData = 2,
  kContourFile = 3,
  kConvertDlFiles = 4,
  kDisplayData = 5,
  kPrintData = 6,
  kMercurySwitch = 7,
  kEndProgram = 8,
  kCopyFromPolycorder = 9,
  kLoadPolycorder = 10,
  kPolycorderTest = 11,
  kRealTimeLogging = 12,
  kGpsPositioning = 13,
  kSelectColours = 14,
  kVideoSetup = 15,
  kCleanProgramMemory = 16,
};

/// The functions behind the items. Items left empty show that their function
/// is not available yet.
struct MenuActions {
  MenuAction& operator[](MainMenuItem item) { return items[static_cast<size_t>(item)]; }
  const MenuAction& operator[](MainMenuItem item) const { return items[static_cast<size_t>(item)]; }

  std::array<MenuAction, 17> items;  // by item number; index 0 unused
};

/// Labels of the main menu, by item number (index 0 empty).
const std::vector<std::string>& MainMenuLabels();

/// Draws the whole start screen with item 1 highlighted.
void DrawStartScreen(Vel72k& program);

/// How a run of the processing program ended.
enum class RunEnd {
  kEndProgram,     // "End Program": settings written, scratch file deleted
  kNoAdapter,      // no graphics adapter: message shown, nothing written
  kStartupFailed,  // the scratch file could not be made; message on stderr
};

/// Start-up, then the main menu until the program ends.
RunEnd RunProcessingProgram(Vel72k& program, const MenuActions& actions, std::string& error);

}  // namespace vel
