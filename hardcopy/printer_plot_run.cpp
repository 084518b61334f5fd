#include "hardcopy/printer_plot_run.h"

#include "hardcopy/print_preview.h"
#include "hardcopy/printer_plot_stream.h"
#include "textout/scratch_guard.h"

namespace vel {
namespace {

constexpr int kLpt1 = 1;
// Bands are gathered to about this size before a write, so a printer that
// stops is noticed soon and the stream costs few writes.
constexpr size_t kSendBytes = 8192;

// The stream to LPT1; Esc stops the run between bands and while a write
// waits for the printer.
class PrinterPortSink final : public DotPrinterSink {
 public:
  explicit PrinterPortSink(Platform& platform) : platform_(platform) {
    platform_.printer.setWidth(kLpt1, 255);
    platform_.printer.setAbortCheck([this] { return EscPressed(); });
  }
  ~PrinterPortSink() override { platform_.printer.setAbortCheck({}); }
  PrinterPortSink(const PrinterPortSink&) = delete;
  PrinterPortSink& operator=(const PrinterPortSink&) = delete;

  Status Send(std::string_view bytes) override {
    pending_ += bytes;
    return pending_.size() >= kSendBytes ? Flush() : Status::Ok();
  }
  bool StopAsked() override { return EscPressed(); }

  // Sends what is left and ends the job; the first failure is kept.
  Status Finish(Status run) {
    if (run.ok()) run = Flush();
    const Status finished = platform_.printer.finish(kLpt1);
    return run.ok() ? finished : run;
  }

 private:
  Status Flush() {
    if (pending_.empty()) return Status::Ok();
    const Status sent = platform_.printer.write(kLpt1, pending_);
    pending_.clear();
    return sent;
  }
  bool EscPressed() { return IsEsc(platform_.keyboard.poll()); }

  Platform& platform_;
  std::string pending_;
};

DotPlotSource SourceOf(const Vel72k& program) {
  return {program.store, program.plot, program.panels};
}

void ShowFailure(Vel72k& program, const std::string& text) {
  program.kit.ClearRow(22, 1);
  program.kit.ShowMessageBox(1, text, "", 10, 15);
}

}  // namespace

std::string PrinterFailureText(int code) {
  switch (code) {
    case err::kDeviceTimeout:
      return "Device timeout. Check printer connection.";
    case err::kDeviceFault:
      return "Device fault. Check printer";
    case err::kOutOfPaper:
      return "Out of paper";
    case err::kDeviceIo:
      return "Device I/O error";
    default:
      return "An unexpected error has occurred";
  }
}

void printPlot(Vel72k& program, const PrinterPlotSettings& settings) {
  program.kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  program.kit.ShowCentred("Printing...", 22);
  Status status;
  {
    PrinterPortSink sink(program.platform);
    status = sink.Finish(WriteDotMatrixPlot(SourceOf(program), settings, sink));
  }
  if (status.code == err::kAborted) return;
  if (!status.ok()) {
    ShowFailure(program, PrinterFailureText(status.code));
    return;
  }
  // An unmapped port prints into a file; the user has to know which.
  const std::string file = program.platform.printer.unmappedFile(kLpt1);
  if (!file.empty())
    program.kit.ShowMessageBox(2, "No printer is set for LPT1 (--lpt1). The plot",
                               "went into the file " + file, 10, 15);
}

namespace {

// The preview's file name; empty after Esc.
std::string AskPreviewName(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.ClearRows(21, 23);
  kit.PrintAt(22, 5, std::string("Preview file name (default is ") + kPreviewDefaultName + "): ");
  int extKey = 0;
  std::string name;
  do {
    name = kit.EditTextLine(40, colour::kWhite, colour::kBlack, extKey);
  } while (extKey != 0);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (IsEsc(name)) return {};
  if (name.empty()) name = kPreviewDefaultName;
  ConsoleKit::AddDefaultExtension(name, "PNG");
  return name;
}

// Only a regular file (or a new one) is written: the open refuses FIFOs and
// devices without blocking.
Status OpenPreviewFile(Vel72k& program, const std::string& name) {
  if (NamesScratchFile(program, name)) return Status::Fail(err::kPathFileAccess);
  Result<std::unique_ptr<File>> file = program.platform.files.open(name, OpenMode::kOutput);
  if (!file.ok()) return file.status();
  return (*file)->close();
}

}  // namespace

void PreviewPlot(Vel72k& program, const PrinterPlotSettings& settings) {
  const std::string name = AskPreviewName(program);
  if (name.empty()) return;
  ConsoleKit& kit = program.kit;
  kit.ClearRows(21, 23);
  kit.ShowCentred("Printing...", 22);
  StringSink sink;
  WriteDotMatrixPlot(SourceOf(program), settings, sink);
  const PreviewPage page =
      DecodePrinterStream(sink.bytes(), 120 * settings.paperWidth, settings.printerClass());
  const Status opened = OpenPreviewFile(program, name);
  if (!opened.ok() || !WritePreviewPng(page, program.platform.files.hostPath(name))) {
    ShowFailure(program, "The preview could not be written to " + name);
    return;
  }
  kit.ClearRows(22, 22);
  kit.ShowCentred("Preview written to " + name + ", press any key...", 22);
  kit.WaitForKey();
}

}  // namespace vel
