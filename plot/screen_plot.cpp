#include "plot/screen_plot.h"

#include <optional>
#include <string>

#include "plot/panel_assignment.h"
#include "plot/panel_plot.h"
#include "plot/plot_defaults.h"
#include "plot/plot_menu_choices.h"
#include "plot/plot_menu_items.h"
#include "plot/plot_menu_pair_input.h"
#include "plot/plot_menu_screen.h"

namespace vel {
namespace {

constexpr int kPromptRow = 21;
constexpr int kAnswerRow = 22;
constexpr int kStatusRow = 24;

void DrawWholeMenu(Vel72k& program, MenuHighlight& highlight) {
  DrawPlotMenu(program);
  highlight = {plot_menu::kGoToPlot, plot_menu::kFirstRow, plot_menu::kFirstCol};
}

void ShowNotAvailable(Vel72k& program) {
  program.kit.ShowMessageBox(1, "This function is not available yet", "", 10, 16);
}

// Rows 21 and 22 emptied and the arrow-key line back after a question.
void EndQuestion(ConsoleKit& kit) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(kPromptRow, kAnswerRow);
  kit.ShowAnswerPrompt(kStatusRow, 0);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

// Items 2-7 and 9-14: the question, then the item (and the panel count when
// the panels were assigned again) redrawn.
void AnswerItem(Vel72k& program, int item) {
  ConsoleKit& kit = program.kit;
  kit.ShowAnswerPrompt(kStatusRow, 1);
  bool redraw = true;
  if (IsPairItem(item)) {
    redraw = AskPlotMenuPair(program, item);
  } else if (AskPlotMenuChoice(program, item)) {
    AssignPanels(program);
    DrawPanelCount(program);
  }
  EndQuestion(kit);
  if (redraw) DrawPlotMenuItem(program, item, true);
}

void RunListing(Vel72k& program) {
  program.kit.ShowAnswerPrompt(kStatusRow, 1);
  if (program.services.dataListing)
    program.services.dataListing(program, 0);
  else
    ShowNotAvailable(program);
}

// "GO TO PLOT": the checks, then the plot. A result when the plot ended the
// screen plot.
std::optional<OpResult> GoToPlot(Vel72k& program, MenuHighlight& highlight) {
  if (!GoToPlotChecks(program)) {
    HighlightPlotMenuItem(program, plot_menu::kGoToPlot);
    return std::nullopt;
  }
  const PlotExit exit = DrawPlot(program);
  if (exit.leaveScreenPlot) return exit.result;
  DrawWholeMenu(program, highlight);
  return std::nullopt;
}

// Runs the highlighted item; a result when the screen plot ends.
std::optional<OpResult> RunItem(Vel72k& program, MenuHighlight& highlight) {
  switch (highlight.item) {
    case plot_menu::kGoToPlot:
      return GoToPlot(program, highlight);
    case plot_menu::kReturnToMainMenu:
      return OpResult::kMainMenu;
    case plot_menu::kEndProgram:
      return OpResult::kEndProgram;
    case plot_menu::kListing:
      RunListing(program);
      DrawWholeMenu(program, highlight);
      return std::nullopt;
    default:
      AnswerItem(program, highlight.item);
      return std::nullopt;
  }
}

OpResult MenuLoop(Vel72k& program) {
  MenuHighlight highlight;
  DrawWholeMenu(program, highlight);
  for (;;) {
    // The labels show the current values, which only the items change.
    const std::vector<std::string> labels = PlotMenuLabels(program);
    const MenuGrid grid{plot_menu::kFirstRow, plot_menu::kFirstCol, plot_menu::kSecondCol,
                        plot_menu::kPerColumn, &labels};
    program.kit.RunMenu(grid, highlight);
    if (const std::optional<OpResult> result = RunItem(program, highlight)) return *result;
  }
}

}  // namespace

void ScreenPlot(Vel72k& program, OpResult& result) {
  SetPlotDefaults(program);
  AssignPanels(program);
  result = MenuLoop(program);
  Screen& screen = program.platform.screen;
  screen.setMode(screen_mode::kText);
  screen.setTextRows(25);
}

}  // namespace vel
