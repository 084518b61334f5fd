#pragma once
// The parts of the plotter menu: its screen and its item dialogues.

#include <string>

#include "hardcopy/plotter_settings.h"
#include "shell/vel72k.h"

namespace vel {

namespace plotter_menu {
inline constexpr int kGoToPlot = 1;
inline constexpr int kReturnToScreenPlot = 13;
inline constexpr int kOutputPort = 14;
inline constexpr int kReturnToMainMenu = 25;
inline constexpr int kEndProgram = 26;
inline constexpr int kItems = 26;
inline constexpr int kPerColumn = 13;
inline constexpr int kFirstRow = 8;
inline constexpr int kFirstCol = 7;
inline constexpr int kSecondCol = 48;
inline constexpr int kPromptRow = 22;
inline constexpr int kQuestionRow = 23;
inline constexpr int kAnswerRow = 24;
}  // namespace plotter_menu

/// The menu's state while it is open.
struct PlotterMenuState {
  Vel72k& program;
  PlotterKind kind;
  PlotterSettings settings;
};

/// The whole screen: frame, store box and every item with its value.
void DrawPlotterMenu(PlotterMenuState& menu);
/// Every item's value again (after a dialogue).
void DrawPlotterItems(PlotterMenuState& menu);
/// The highlighted texts of the items (index 0 unused).
const std::vector<std::string>& PlotterItemLabels();

/// The dialogue of item 2-12 or 14-24.
void AskPlotterItem(PlotterMenuState& menu, int item);
/// The "Types of line" item's dialogue.
void AskLineTypes(PlotterMenuState& menu);

/// Two beeps and "Wrong input" on `row`; waits for a key, then clears the
/// row from column 19.
void ShowWrongInput(ConsoleKit& kit, int row);
/// One key of a one-key question, upper-cased when `upper`; "" for an
/// extended key.
char ReadAnswerKey(ConsoleKit& kit, bool upper);

}  // namespace vel
