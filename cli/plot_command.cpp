#include "cli/plot_command.h"

#include <fstream>
#include <iostream>
#include <vector>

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
#include "plot/plot_drawing.h"
#include "plot/plot_menu_choices.h"
#include "plot/plot_menu_pair_input.h"
#include "shell/settings_file.h"
#include "shell/startup.h"

namespace vel::cli {
namespace {

// The reason of a menu refusal without its "BAD INPUT!" and its "any key".
std::string RefusalReason(const char* refusal) {
  std::string reason = refusal;
  const std::string head = "BAD INPUT! ";
  const std::string tail = ", any key to continue...";
  if (reason.rfind(head, 0) == 0) reason.erase(0, head.size());
  if (reason.size() > tail.size() && reason.ends_with(tail))
    reason.erase(reason.size() - tail.size());
  return reason;
}

std::string PairError(const std::string& answer, const char* refusal) {
  return answer + ": " + RefusalReason(refusal);
}

// The menu's answers in item order, as if typed one after the other; the
// ranges come before the tics, whose check looks at them.
MaybeFailure AnswerPlotMenu(Vel72k& program, const PlotMenuAnswers& answers) {
  for (int item = 2; item <= 7; ++item) {
    const std::string& answer = answers.pairs[static_cast<size_t>(item - 2)];
    if (answer.empty()) continue;
    if (const char* refusal = SetPlotMenuPair(program.plot, item, answer))
      return CommandFailure{kExitUsage, std::string("plot: ") + kPlotPairOptions[item - 2] + ": " +
                                            PairError(answer, refusal)};
  }
  for (int item = 9; item <= 14; ++item) {
    const char key = answers.keys[static_cast<size_t>(item - 9)];
    if (key != '\0' && SetPlotMenuChoice(program, item, key)) AssignPanels(program);
  }
  return std::nullopt;
}

// The start of an interactive run: the settings file, the best adapter,
// then the graphics mode asked for, as the video setup would set it.
void StartAsProgram(Vel72k& program, int screenMode) {
  ReadSettingsFile(program.platform.files, kSettingsReadName, program.settings);
  program.settings.mercuryIndication = 'Y';
  DetectAdapter(program);
  program.settings.SetScreenMode(screenMode);
}

// The axes whose range has no width, in the order the checks widen them.
std::vector<const char*> ZeroRanges(const ScreenPlotSettings& plot) {
  std::vector<const char*> axes;
  if (plot.lengthMin == plot.lengthMax) axes.push_back("Length");
  if (plot.condMin == plot.condMax) axes.push_back("Conductivity");
  if (plot.inphaseMin == plot.inphaseMax) axes.push_back("Inphase");
  return axes;
}

// "GO TO PLOT"'s checks. A range of zero width is widened as the menu does,
// with its warning on stderr in place of the window's wait for a key.
MaybeFailure CheckAsGoToPlot(BatchSession& session, const std::string& input) {
  Vel72k& program = session.program();
  const std::vector<const char*> widened =
      program.panels.panelCount > 0 ? ZeroRanges(program.plot) : std::vector<const char*>{};
  if (!widened.empty()) session.PressKeys("Enter");
  try {
    if (!GoToPlotChecks(program)) return BadInput(input + ": " + session.MessageOnScreen());
  } catch (const ScriptExhausted&) {
    return BadInput(input + ": " + session.MessageOnScreen());
  }
  for (const char* axis : widened)
    std::cerr << "vel72krt: " << input << ": Range of " << axis
              << " is 0, program sets range Min, Min+1\n";
  return std::nullopt;
}

// The screen after "GO TO PLOT", as a scripted run's snapshot shows it.
MaybeFailure WriteScreenPlot(Vel72k& program, const std::string& path) {
  if (!DrawPlotScreen(program)) return BadInput("no graphics mode for the screen plot");
  if (!program.platform.screen.snapshotPng(path)) return BadInput("cannot be written");
  return std::nullopt;
}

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
      kind == "svg"           ? OpenVectorFile(files, path, VectorFormat::kSvg)
      : kind == "pdf"         ? OpenVectorFile(files, path, VectorFormat::kPdf)
      : kind == "plotter-png" ? OpenVectorFile(files, path, VectorFormat::kPng)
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

MaybeFailure WritePlot(Vel72k& program, const PlotRequest& request, const std::string& path) {
  if (request.kind == "png") return WriteScreenPlot(program, path);
  if (request.kind == "escp") return WritePrinterStream(program, path);
  return WriteVectorPlot(program, request.kind, path);
}

// Data entry's passes over the file: one for each mode and orientation
// chosen, V before H and 1 before 2. A pass that finds no line goes on to
// the next; the load fails when none found any, with the first one's
// reason.
MaybeFailure LoadLines(BatchSession& session, const PlotRequest& request) {
  if (request.mode != 'B' && request.orientation != 'B')
    return session.LoadSurvey(request.input, request.mode, request.orientation);
  std::string path;  // standard input is copied once for all passes
  if (MaybeFailure failure = session.InputPath(request.input, path)) return failure;
  const std::string modes = request.mode == 'B' ? "VH" : std::string(1, request.mode);
  const std::string orientations =
      request.orientation == 'B' ? "12" : std::string(1, request.orientation);
  const ProfileStore& store = session.program().store;
  MaybeFailure first;
  for (char mode : modes) {
    for (char orientation : orientations) {
      const int before = store.profileCount;
      MaybeFailure failure = session.LoadSurvey(path, mode, orientation);
      if (!failure) continue;
      // A pass that stopped part-way (the store is full) ends the load.
      if (store.profileCount != before) return failure;
      if (!first) first = failure;
    }
  }
  if (store.profileCount == 0) return first;
  return std::nullopt;
}

}  // namespace

std::string PlotPairUsageError(int item, const std::string& answer) {
  // Without data every range is "not available", so only the answer itself
  // is looked at; the tics' count over the range waits for the data.
  ScreenPlotSettings plot;
  plot.lengthMin = kNoStationData;
  plot.condMin = plot.inphaseMin = kNoValueData;
  const char* refusal = SetPlotMenuPair(plot, item, answer);
  return refusal == nullptr ? "" : PairError(answer, refusal);
}

MaybeFailure RunPlot(BatchSession& session, const PlotRequest& request) {
  Vel72k& program = session.program();
  StartAsProgram(program, request.screenMode);
  if (MaybeFailure failure = LoadLines(session, request)) return failure;
  // As the screen plot's entry prepares the panels; then the answers.
  SetPlotDefaults(program);
  AssignPanels(program);
  if (MaybeFailure failure = AnswerPlotMenu(program, request.answers)) return failure;
  if (MaybeFailure failure = CheckAsGoToPlot(session, request.input)) return failure;
  OutputFile output(request.output, request.force, session.folder());
  if (MaybeFailure failure = output.Prepare()) return failure;
  if (MaybeFailure made = WritePlot(program, request, output.writePath()))
    return BadInput(output.name() + ": " + made->message);
  return output.Commit();
}

}  // namespace vel::cli
