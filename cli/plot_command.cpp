#include "cli/plot_command.h"

#include <fstream>
#include <iostream>

#include "cli/output_file.h"
#include "hardcopy/hpgl_plot.h"
#include "hardcopy/hpgl_plot_run.h"
#include "hardcopy/hpgl_targets.h"
#include "hardcopy/hpgl_writer.h"
#include "hardcopy/plotter_menu.h"
#include "hardcopy/printer_plot_menu.h"
#include "hardcopy/printer_plot_stream.h"
#include "hardcopy/vector_file.h"
#include "platform/exits.h"
#include "plot/panel_assignment.h"
#include "plot/panel_plot.h"
#include "plot/plot_defaults.h"

namespace vel::cli {
namespace {

MaybeFailure WritePrinterStream(Vel72k& program, const std::string& path) {
  const PrinterPlotSettings settings = PrinterPlotEntrySettings(program);
  StringSink sink;
  const Status written = WriteDotMatrixPlot(
      DotPlotSource{program.store, program.plot, program.panels}, settings, sink);
  if (!written.ok()) return BadInput("the plot could not be made");
  std::ofstream out(path, std::ios::binary);
  out << sink.bytes();
  out.close();
  if (!out) return BadInput("cannot be written");
  return std::nullopt;
}

// The plotter menu's "GO TO PLOT" into a file: HPGL, or drawn as SVG, PDF
// or PNG.
MaybeFailure WriteVectorPlot(Vel72k& program, const std::string& kind, const std::string& path) {
  const PlotterKind plotter = kind == "laserjet" ? PlotterKind::kLaserJet : PlotterKind::kPlotter;
  const PlotterSettings settings = PlotterEntrySettings(program, plotter);
  Files& files = program.platform.files;
  Result<std::unique_ptr<HpglOutput>> out =
      kind == "svg"   ? OpenVectorFile(files, path, VectorFormat::kSvg)
      : kind == "pdf" ? OpenVectorFile(files, path, VectorFormat::kPdf)
      : kind == "png" ? OpenVectorFile(files, path, VectorFormat::kPng)
                      : OpenHpglFile(files, path);
  if (!out.ok()) return BadInput(PlotterErrorText(out.code()));
  HpglWriter writer(**out, settings.handshaking == "S", [] { return false; });
  const HpglPlotInput input{program.store,  program.plot,
                            program.panels, program.settings.gapMode,
                            settings,       plotter == PlotterKind::kLaserJet};
  // The menu waits for a key here; the plot goes on without its title.
  WriteHpglPlot(input, writer, [] { std::cerr << "vel72krt: there is no room for the title\n"; });
  const Status closed = (*out)->close();
  const Status failure = writer.failure().ok() ? closed : writer.failure();
  if (!failure.ok()) return BadInput(PlotterErrorText(failure.code));
  return std::nullopt;
}

}  // namespace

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
  OutputFile output(request.output, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  const MaybeFailure made = request.kind == "escp"
                                ? WritePrinterStream(program, output.writePath())
                                : WriteVectorPlot(program, request.kind, output.writePath());
  if (made) return BadInput(output.name() + ": " + made->message);
  return output.Commit();
}

}  // namespace vel::cli
