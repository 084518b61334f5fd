// Fuzzes the dot-matrix plot's whole path with what a user or a file can
// hand it: the input is read as a "PRNT72K.INI"; settings it yields print a
// small plot of three lines (every band within the raster), and that stream
// goes through the preview's printer-stream decoder. A plot an input makes
// this the slow one: the settings reader and the decoder alone have their
// own targets (printer_settings_fuzz, printer_stream_fuzz).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hardcopy/print_preview.h"
#include "hardcopy/printer_plot_settings.h"
#include "hardcopy/printer_plot_stream.h"

namespace {

struct SmallPlot {
  SmallPlot() {
    int16_t point = 0;
    for (int line = 1; line <= 3; ++line) {
      vel::ProfileLine& profile = store.lines[static_cast<size_t>(line)];
      profile.lineName = "L" + std::to_string(line);
      profile.firstPoint = static_cast<int16_t>(point + 1);
      for (int i = 0; i <= 40; ++i) {
        const float value = static_cast<float>((i * 7 + line * 13) % 50);
        const int16_t flags = i == 20 ? vel::point_flag::kComment : vel::point_flag::kPlain;
        store.StorePoint(++point, {static_cast<float>(i * 5 - 20), value, value - 25, 0, flags});
      }
      profile.lastPoint = point;
      panels.panelLines[static_cast<size_t>(line == 3 ? 2 : 1)][static_cast<size_t>(line)] = 1;
    }
    store.profileCount = 3, store.pointCount = point;
    panels.panelTotal = panels.panelCount = 2;
    plot.lengthMin = -10, plot.lengthMax = 150, plot.lengthTicSmall = 5, plot.lengthTicLarge = 50;
    plot.condMin = -5, plot.condMax = 50, plot.condTicSmall = 1, plot.condTicLarge = 10;
    plot.inphaseMin = -30, plot.inphaseMax = 30, plot.inphaseTicSmall = 2,
    plot.inphaseTicLarge = 10;
    plot.gridLines = 'B';
  }
  vel::ProfileStore store;
  vel::ScreenPlotSettings plot;
  vel::PanelLayout panels;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SmallPlot kPlot;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto settings = vel::ParsePrinterPlotSettings(input, 2);
  if (!settings) return 0;
  settings->axisLevel = static_cast<float>(size % 97) - 20;
  vel::StringSink sink;
  vel::WriteDotMatrixPlot({kPlot.store, kPlot.plot, kPlot.panels}, *settings, sink);
  vel::DecodePrinterStream(sink.bytes(), 120 * settings->paperWidth, settings->printerClass());
  return 0;
}
