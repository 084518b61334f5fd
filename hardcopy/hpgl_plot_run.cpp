/*
 * Runs the plot dialogue: it asks where the plot goes, opens that output, writes the plot to it
 * and reports what went wrong. PlotHpgl holds the loop; AskOutput's answer is an empty name for
 * the port, a file name, or Esc to leave. OpenOutput turns the name into an HpglOutput, and
 * RunPlot ties it to a writer and to the Escape check. A failure of opening or of plotting shows a
 * message and leads back to the prompt, so another output can be chosen.
 */
#include "hardcopy/hpgl_plot_run.h"

#include <cctype>
#include <memory>

#include "hardcopy/hpgl_plot.h"
#include "hardcopy/hpgl_targets.h"
#include "hardcopy/vector_file.h"
#include "textout/scratch_guard.h"

namespace vel {
namespace {

constexpr int kNameLength = 12;
constexpr double kEscapeCheckSeconds = 0.1;
constexpr int kChecksPerPoll = 256;

// Looks for Escape without waiting, but not at every check point: an empty
// poll sleeps a moment, and a plot has thousands of check points. The
// keyboard is asked at the first, then when a tenth of a second has passed
// or every 256th check, so a clock that stands (a scripted run) still
// sees the key.
class EscapeWatch {
 public:
  explicit EscapeWatch(Platform& platform) : p_(platform) {}
  bool operator()() {
    const double now = p_.clock.secondsSinceMidnight();
    // The count is 0 at the first call, so the keyboard is asked at once. The clock falls back to
    // 0 at midnight; `now < last_` catches that, as the difference would otherwise be negative and
    // wait for the 256th check.
    const bool due =
        checks_++ % kChecksPerPoll == 0 || now - last_ >= kEscapeCheckSeconds || now < last_;
    if (!due) return false;
    last_ = now;
    return IsEsc(p_.keyboard.poll());
  }

 private:
  Platform& p_;
  long checks_ = 0;
  double last_ = 0;
};

std::string Upper(std::string text) {
  // The cast keeps characters above 127 from reaching toupper as negative values, for which its
  // behaviour is undefined.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The prompt; the name typed, empty to plot directly, "\x1b" after Esc.
std::string AskOutput(ConsoleKit& kit) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(22, 24);
  kit.ShowCentred("<Esc> key to exit", 22);
  kit.ShowCentred("A name ending .SVG, .PDF or .PNG writes a picture file", 24);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(23, 10, "<ENTER> to plot directly or enter name of HPGL file: ");
  int extKey = 0;
  std::string typed = kit.EditTextLine(kNameLength, colour::kWhite, colour::kBlack, extKey);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  // Esc goes back unchanged, since PlotHpgl tests the name with IsEsc before it uses it.
  if (IsEsc(typed)) return typed;
  // Blanks alone name no file: the plot goes to the port.
  if (typed.find_first_not_of(' ') == std::string::npos) return "";
  return Upper(typed);
}

void ShowPlotting(ConsoleKit& kit, const std::string& text) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(22, 24);
  kit.SetTextColour(colour::kWhite + 16, colour::kBlack);
  kit.ShowCentred(text, 23);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

Result<std::unique_ptr<HpglOutput>> OpenOutput(Vel72k& program, const PlotterSettings& settings,
                                               const std::string& name) {
  ConsoleKit& kit = program.kit;
  if (name.empty()) {
    ShowPlotting(kit, "Plotting...");
    auto out = OpenPlotterPort(program.platform, settings.outputPort);
    kit.SetTextColour(colour::kRed, colour::kBlack);
    kit.PrintAt(24, 4, "press <Esc> to abort");
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    return out;
  }
  ShowPlotting(kit, "Plotting to disk file " + name);
  // The name alone decides: one that stands for a vector format gives a painted picture, any other
  // name receives the HPGL stream itself.
  if (std::optional<VectorFormat> format = VectorFormatOfName(name)) {
    return OpenVectorFile(program.platform.files, name, *format);
  }
  return OpenHpglFile(program.platform.files, name);
}

void NoRoomForTitle(ConsoleKit& kit) {
  kit.Beep(tone::kNoTitleRoomFirst);
  kit.Beep(tone::kNoTitleRoomSecond);
  kit.PrintAt(23, 10, "There is no room for title,  any key to continue...");
  // Called from within WriteHpglPlot, so the plot stands still until a key is pressed, and the end
  // sequence is written after that.
  kit.WaitForKey();
}

// One run to an opened output; its failure, or kAborted after Escape.
Status RunPlot(Vel72k& program, PlotterKind kind, const PlotterSettings& settings,
               HpglOutput& out) {
  EscapeWatch watch(program.platform);
  // The printer and the writer share one watch, so a check by either counts towards the same time
  // and number of checks.
  program.platform.printer.setAbortCheck([&watch] { return watch(); });
  HpglWriter writer(out, settings.handshaking == "S", [&watch] { return watch(); });
  const HpglPlotInput input{program.store,  program.plot,
                            program.panels, program.settings.gapMode,
                            settings,       kind == PlotterKind::kLaserJet};
  WriteHpglPlot(input, writer, [&program] { NoRoomForTitle(program.kit); });
  // The check refers to the local `watch`, so it must be gone before this function returns. It is
  // removed before close(), so ending the print job no longer asks for Escape through it.
  program.platform.printer.setAbortCheck({});
  // The output is closed in any case; file outputs write their contents only here, so after Escape
  // they still get the part plotted so far. A failure of the writer came first and is reported in
  // preference to one of closing. Escape seen by the writer is no failure, and the outcome is then
  // that of close().
  const Status closed = out.close();
  return writer.failure().ok() ? closed : writer.failure();
}

void ShowDeviceError(ConsoleKit& kit, Status failure) {
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(23, 24);
  kit.ShowMessageBox(1, PlotterErrorText(failure.code), "", 10, 15);
}

}  // namespace

std::string PlotterErrorText(int code) {
  switch (code) {
    case err::kDeviceTimeout:
      return "Device timeout. Check plotter connection.";
    case err::kDeviceFault:
      return "Device fault. Check plotter";
    case err::kOutOfPaper:
      return "Out of paper";
    case err::kDeviceIo:
      return "Device I/O error";
    case err::kDeviceUnavailable:
      return "Device unavailable";
    case err::kCommBufferOverflow:
      return "Communication buffer overflow, check plotter settings";
    // Codes without a text of their own end here, such as other errors of opening or writing a
    // file.
    default:
      return "An unexpected error has occurred";
  }
}

void PlotHpgl(Vel72k& program, PlotterKind kind, const PlotterSettings& settings) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    const std::string name = AskOutput(kit);
    if (IsEsc(name)) break;
    // Refused before anything is opened, because even opening for append would touch the file that
    // holds the entered data.
    if (!name.empty() && NamesScratchFile(program, name)) {
      kit.ShowMessageBox(2, name + " holds the entered data,", "choose another name for the file",
                         14, 15);
      continue;
    }
    Result<std::unique_ptr<HpglOutput>> out = OpenOutput(program, settings, name);
    // Failures of opening and of plotting meet in one status. Success and an abort leave the loop;
    // anything else is shown and the prompt comes again. The output lives until the end of the
    // turn, so it is released before the next one is opened.
    Status outcome = out.ok() ? RunPlot(program, kind, settings, **out) : out.status();
    if (outcome.ok() || outcome.code == err::kAborted) break;
    ShowDeviceError(kit, outcome);
  }
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ClearRows(22, 24);
}

}  // namespace vel
