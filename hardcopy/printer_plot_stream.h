#pragma once
// The print run of the dot-matrix plot as a byte stream: the printer's
// set-up, the top margin, the title, then per panel the names line, the
// bands and the gap feed. The bytes go to a sink, band by band, so a
// printer that stops is noticed at once and the user can stop the run.

#include <string>
#include <string_view>

#include "core/plot_settings.h"
#include "core/profile_store.h"
#include "hardcopy/printer_plot_settings.h"
#include "platform/status.h"

namespace vel {

/// Where the stream goes.
class DotPrinterSink {
 public:
  virtual ~DotPrinterSink() = default;
  /// Sends bytes; a failure ends the run with its code.
  virtual Status Send(std::string_view bytes) = 0;
  /// Asked between bands: true ends the run (err::kAborted).
  virtual bool StopAsked() { return false; }
};

/// A sink that keeps the stream (the preview, tests).
class StringSink final : public DotPrinterSink {
 public:
  Status Send(std::string_view bytes) override {
    bytes_ += bytes;
    return Status::Ok();
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

/// What the run reads.
struct DotPlotSource {
  const ProfileStore& store;
  const ScreenPlotSettings& plot;
  const PanelLayout& panels;
};

/// The vertical feed of `dots` rows, spacing restored to a band afterwards;
/// nothing for 1 dot or less.
std::string FeedBytes(int dots, char printerClass);
/// The printer set-up (line spacing of one band).
std::string SetUpBytes(char printerClass);
/// The title lines for the title's place ("T" or "B"); empty for no title.
std::string TitleBytes(const PrinterPlotSettings& settings, char place);
/// The names line of a panel from its name text ("name(V), ..."); empty
/// when the text names no line.
std::string NamesLineBytes(const PrinterPlotSettings& settings, const std::string& names);

/// Runs the whole plot into `sink`; the first failure ends it.
Status WriteDotMatrixPlot(const DotPlotSource& source, const PrinterPlotSettings& settings,
                          DotPrinterSink& sink);

}  // namespace vel
