/*
 * Waits for keys while the plot is on screen and turns each into an action or a way out.
 * PlotKeyLoop filters the keys and OnFunctionKey runs the action. An empty optional means the plot
 * stays and the loop reads on; an outcome ends the loop and tells the caller what to do next.
 */
#include "plot/plot_key_loop.h"

#include <cctype>
#include <optional>
#include <string>

#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/curve_editor.h"
#include "plot/function_key_line.h"
#include "plot/hardcopy_choice.h"
#include "plot/line_operation.h"
#include "plot/panel_assignment.h"

namespace vel {
namespace {

// Select and Merge: a refusal message keeps the plot; 10 assigns the panels
// afresh (all shown again) before the redraw.
std::optional<PlotKeyOutcome> AfterSelection(Vel72k& program, PlotStatus status) {
  // A message left null means the selection was not refused, and the plot is redrawn.
  const char* message = nullptr;
  if (status == PlotStatus::kTooFewLines)
    message = "At least two lines have to be selected, any key to continue...";
  if (status == PlotStatus::kNoneSelected)
    message = "Lines were not selected, any key to continue...";
  if (message != nullptr) {
    Sound(program.platform.speaker, tone::kPlotRefusal);
    ShowOnTopRow(program, message);
    // Holds the message until a key is pressed; that key is swallowed, not run as a command.
    program.platform.keyboard.read();
    ShowFunctionKeyLine(program);
    return std::nullopt;
  }
  // Has to come before the outcome is returned, since the redraw works from the panel layout.
  if (status == PlotStatus::kReassign) AssignPanels(program);
  return PlotKeyOutcome{PlotNext::kRedraw, OpResult::kMainMenu};
}

// Asks for the checks as well as a redraw, whatever was done in the editor; F1 and F2 ask for the
// redraw alone.
PlotKeyOutcome RunEditor(Vel72k& program, bool geometryMode, const PlotGeometry& geometry) {
  CurveEditor(program, geometryMode, geometry);
  return PlotKeyOutcome{PlotNext::kCheckAndRedraw, OpResult::kMainMenu};
}

// One extended key; nothing when the loop goes on waiting.
std::optional<PlotKeyOutcome> OnFunctionKey(Vel72k& program, int code,
                                            const PlotGeometry& geometry) {
  const PlotKeyOutcome redraw{PlotNext::kRedraw, OpResult::kMainMenu};
  switch (code) {
    case scan::kF1:
      LineOperation(program, LineOperationMode::kModify);
      return redraw;
    case scan::kF2:
      LineOperation(program, LineOperationMode::kParam);
      return redraw;
    case scan::kF3:
      return RunEditor(program, false, geometry);
    case scan::kF4:
      return RunEditor(program, true, geometry);
    case scan::kF5:
      LineOperation(program, LineOperationMode::kStatus);
      return std::nullopt;
    case scan::kF6:
      return AfterSelection(program, LineOperation(program, LineOperationMode::kSelect));
    case scan::kF7:
      return AfterSelection(program, LineOperation(program, LineOperationMode::kMerge));
    case scan::kF8:
      // The outcome is passed on as it comes; the other outcomes built here all carry kMainMenu.
      return HardcopyChoice(program);
    case scan::kF9:
      LineOperation(program, LineOperationMode::kSave);
      // Puts the function-key line back, because F9 stays on the same plot and no redraw would
      // restore it.
      ShowFunctionKeyLine(program);
      return std::nullopt;
    case scan::kF10:
      return PlotKeyOutcome{PlotNext::kMenu, OpResult::kMainMenu};
    default:
      return std::nullopt;
  }
}

}  // namespace

PlotKeyOutcome PlotKeyLoop(Vel72k& program, const PlotGeometry& geometry) {
  for (;;) {
    const std::string key = program.platform.keyboard.read();
    // Tested before the extended-key filter, so that Esc is not dropped with the plain keys. It
    // leaves with the same outcome as F10.
    if (IsEsc(key)) return {PlotNext::kMenu, OpResult::kMainMenu};
    if (!IsExtended(key)) continue;  // plain keys are ignored
    const int code = ScanCode(key);
    if (auto outcome = OnFunctionKey(program, code, geometry)) return *outcome;
  }
}

}  // namespace vel
