#include "plot/line_operation.h"

#include "plot/function_key_line.h"
#include "plot/line_picker.h"
#include "plot/line_window.h"
#include "plot/panel_selection.h"

namespace vel {
namespace {

void ShowStatus(Vel72k& program) {
  LineWindow window(program);
  window.ShowKeyPrompt();
  program.platform.keyboard.read();
}

PlotStatus SelectLines(Vel72k& program) {
  LineWindow window(program);
  window.ShowTitle("Select  ", "Up/Dn & <ENTER> to select - (E)nd, or (A)ll, (I)nvert, <Esc> exit");
  const PickOutcome picked = PickLines(window, "EAI");
  window.Close();
  if (picked.escaped) return PlotStatus::kNone;
  PanelLayout& layout = program.panels;
  const int lines = program.store.profileCount;
  switch (picked.key) {
    case 'A':
      return PlotStatus::kReassign;
    case 'I':
      InvertPanels(layout, lines);
      return PlotStatus::kNone;
    default:
      // Nothing picked leaves the layout as it is: hiding every line would
      // leave no panel to draw.
      if (picked.lines.empty()) return PlotStatus::kNoneSelected;
      ShowOnlyPicked(layout, picked.lines, lines);
      return PlotStatus::kNone;
  }
}

PlotStatus MergePanels(Vel72k& program) {
  LineWindow window(program);
  window.ShowTitle("Merge  ", "Up/Dn & <ENTER> to select - (E)nd, or (A)ll, (U)ndo, <Esc> exit");
  const PickOutcome picked = PickLines(window, "EAU");
  window.Close();
  if (picked.escaped) return PlotStatus::kNone;
  if (picked.key == 'U') return PlotStatus::kReassign;
  PanelLayout& layout = program.panels;
  if (layout.panelCount != layout.panelTotal) {
    ShowOnTopRow(program, "Display all panels (Undo in F7, or All in F6), any key to continue");
    program.platform.keyboard.read();
    return PlotStatus::kNone;
  }
  if (picked.key == 'A') {
    MergeAllPanels(layout, program.store.profileCount);
    return PlotStatus::kNone;
  }
  if (picked.lines.size() < 2) return PlotStatus::kTooFewLines;
  MergePicked(layout, picked.lines, program.store.profileCount);
  return PlotStatus::kNone;
}

}  // namespace

PlotStatus LineOperation(Vel72k& program, LineOperationMode mode) {
  switch (mode) {
    case LineOperationMode::kStatus:
      ShowStatus(program);
      return PlotStatus::kNone;
    case LineOperationMode::kSave:
      SaveLines(program);
      return PlotStatus::kNone;
    case LineOperationMode::kParam:
      ChangeLineParameters(program);
      return PlotStatus::kNone;
    case LineOperationMode::kModify:
      ModifyLines(program);
      return PlotStatus::kNone;
    case LineOperationMode::kSelect:
      return SelectLines(program);
    case LineOperationMode::kMerge:
      return MergePanels(program);
  }
  return PlotStatus::kNone;
}

}  // namespace vel
