#include "cli/plot_command.h"

#include <fstream>

#include "cli/output_file.h"
#include "hardcopy/printer_plot_menu.h"
#include "hardcopy/printer_plot_stream.h"
#include "platform/exits.h"
#include "plot/panel_assignment.h"
#include "plot/panel_plot.h"
#include "plot/plot_defaults.h"

namespace vel::cli {

MaybeFailure RunPlot(BatchSession& session, const PlotRequest& request) {
  if (MaybeFailure failure = session.LoadSurvey(request.input, request.mode, request.orientation))
    return failure;
  Vel72k& program = session.program();
  // As the screen plot's entry and its "GO TO PLOT" prepare the panels.
  SetPlotDefaults(program);
  AssignPanels(program);
  try {
    if (!GoToPlotChecks(program)) return BadInput(request.input + ": " + session.MessageOnScreen());
  } catch (const ScriptExhausted&) {
    return BadInput(request.input + ": " + session.MessageOnScreen());
  }
  const PrinterPlotSettings settings = PrinterPlotEntrySettings(program);
  StringSink sink;
  const Status written = WriteDotMatrixPlot(
      DotPlotSource{program.store, program.plot, program.panels}, settings, sink);
  if (!written.ok()) return BadInput(request.input + ": the plot could not be made");
  OutputFile output(request.escp, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  std::ofstream out(output.writePath(), std::ios::binary);
  out << sink.bytes();
  out.close();
  if (!out) return BadInput(output.name() + ": cannot be written");
  return output.Commit();
}

}  // namespace vel::cli
