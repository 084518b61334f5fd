#include "plot/plot_key_loop.h"

#include <cctype>
#include <optional>
#include <string>

#include "core/tones.h"
#include "platform/keyboard.h"
#include "plot/function_key_line.h"
#include "plot/hardcopy_choice.h"
#include "plot/panel_assignment.h"

namespace vel {
namespace {

void RefuseKey(Vel72k& program) {
  Sound(program.platform.speaker, tone::kPlotRefusal);
}

// Runs a line operation; false (after the refusal beep) when the program has
// none.
bool RunLineOperation(Vel72k& program, int operation, PlotStatus& status) {
  if (!program.services.lineOperation) {
    RefuseKey(program);
    return false;
  }
  program.services.lineOperation(program, operation, status);
  return true;
}

// Select and Merge: a refusal message keeps the plot; 10 assigns the panels
// afresh (all shown again) before the redraw.
std::optional<PlotKeyOutcome> AfterSelection(Vel72k& program, PlotStatus status) {
  const char* message = nullptr;
  if (status == PlotStatus::kTooFewLines)
    message = "At least two lines have to be selected, any key to continue...";
  if (status == PlotStatus::kNoneSelected)
    message = "Lines were not selected, any key to continue...";
  if (message != nullptr) {
    Sound(program.platform.speaker, tone::kPlotRefusal);
    ShowOnTopRow(program, message);
    program.platform.keyboard.read();
    ShowFunctionKeyLine(program);
    return std::nullopt;
  }
  if (status == PlotStatus::kReassign) AssignPanels(program);
  return PlotKeyOutcome{PlotNext::kRedraw, OpResult::kMainMenu};
}

std::optional<PlotKeyOutcome> RunEditor(Vel72k& program, bool geometryMode,
                                        const PlotGeometry& geometry) {
  if (!program.services.curveEditor) {
    RefuseKey(program);
    return std::nullopt;
  }
  program.services.curveEditor(program, geometryMode, geometry);
  return PlotKeyOutcome{PlotNext::kCheckAndRedraw, OpResult::kMainMenu};
}

// One extended key; nothing when the loop goes on waiting.
std::optional<PlotKeyOutcome> OnFunctionKey(Vel72k& program, int code,
                                            const PlotGeometry& geometry) {
  const PlotKeyOutcome redraw{PlotNext::kRedraw, OpResult::kMainMenu};
  PlotStatus status = PlotStatus::kNone;
  switch (code) {
    case scan::kF1:
      if (RunLineOperation(program, line_operation::kModify, status)) return redraw;
      return std::nullopt;
    case scan::kF2:
      if (RunLineOperation(program, line_operation::kParam, status)) return redraw;
      return std::nullopt;
    case scan::kF3:
      return RunEditor(program, false, geometry);
    case scan::kF4:
      return RunEditor(program, true, geometry);
    case scan::kF5:
      RunLineOperation(program, line_operation::kStatus, status);
      return std::nullopt;
    case scan::kF6:
    case scan::kF7:
      if (!RunLineOperation(program,
                            code == scan::kF6 ? line_operation::kSelect : line_operation::kMerge,
                            status)) {
        return std::nullopt;
      }
      return AfterSelection(program, status);
    case scan::kF8:
      return HardcopyChoice(program);
    case scan::kF9:
      if (RunLineOperation(program, line_operation::kSave, status)) ShowFunctionKeyLine(program);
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
    if (IsEsc(key)) return {PlotNext::kMenu, OpResult::kMainMenu};
    if (!IsExtended(key)) continue;  // plain keys are ignored
    const int code = ScanCode(key);
    if (auto outcome = OnFunctionKey(program, code, geometry)) return *outcome;
  }
}

}  // namespace vel
