// The HPGL stream of a full plot, 120 lines of 32000 readings in 120 panels
// (target: under 20 ms), and the PDF painted from it (target: under
// 100 ms). The stream is also measured for 120 lines of 6000 readings, all
// in the store's memory, to tell its own time from the store's record-by-
// record reads of the scratch file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "hardcopy/hpgl_drawing.h"
#include "hardcopy/hpgl_plot.h"
#include "hardcopy/vector_file.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kLines = 120;

// Takes the stream as a file target does.
class Collected final : public vel::HpglOutput {
 public:
  vel::Status writeLine(std::string_view line) override {
    text += line;
    text += "\r\n";
    return vel::Status::Ok();
  }
  vel::Result<int> askFreeBuffer() override { return vel::kPlotterBufferNeeded; }
  vel::Status close() override { return vel::Status::Ok(); }
  std::string text;
};

struct FullPlot {
  vel::testing::TempDir dir;
  vel::ProfileStore store;
  vel::ScreenPlotSettings plot;
  vel::PanelLayout panels;
  vel::PlotterSettings settings;

  bool Fill(int pointsPerLine) {
    if (!store.OpenScratch(dir.str()).ok()) return false;
    for (int line = 1; line <= kLines; ++line) {
      vel::ProfileLine& entry = store.lines[static_cast<size_t>(line)];
      entry.lineName = std::to_string(line * 25);
      entry.component = 'B';
      entry.firstPoint = static_cast<int16_t>(store.pointCount + 1);
      for (int i = 0; i < pointsPerLine; ++i) {
        const float station = static_cast<float>(i) * 2.5f;
        // Readings that do not repeat, on stations every line shares, as
        // in a survey on a grid.
        const float wave = std::sin(0.05f * static_cast<float>(i) + static_cast<float>(line));
        const vel::DataPoint point{station, 30.0f + 9.0f * wave + 0.001f * static_cast<float>(i),
                                   3.5f * wave - 0.0003f * static_cast<float>(i), 0, 0};
        if (!store.StorePoint(++store.pointCount, point).ok()) return false;
      }
      entry.lastPoint = store.pointCount;
      ++store.profileCount;
      panels.panelLines[line][line] = 1;
    }
    panels.panelTotal = panels.panelCount = kLines;
    plot.lengthMin = 0;
    plot.lengthMax = 2.5f * static_cast<float>(pointsPerLine - 1);
    plot.condMin = 20, plot.condMax = 40, plot.inphaseMin = -4, plot.inphaseMax = 4;
    plot.lengthTicSmall = 10, plot.lengthTicLarge = 100;
    plot.condTicSmall = 5, plot.condTicLarge = 10;
    plot.inphaseTicSmall = 1, plot.inphaseTicLarge = 2;
    settings = vel::PlotterSettings::Fresh(vel::PlotterKind::kPlotter, kLines);
    settings.lengthAxisLevel = plot.condMin;
    return true;
  }

  std::string Stream() {
    Collected out;
    vel::HpglWriter writer(out, false, [] { return false; });
    const vel::HpglPlotInput input{store, plot, panels, 2, settings, false};
    vel::WriteHpglPlot(input, writer, [] {});
    return std::move(out.text);
  }
};

void BM_HpglStreamOfAFullPlot(benchmark::State& state) {
  FullPlot full;
  if (!full.Fill(static_cast<int>(state.range(0)) / kLines)) {
    state.SkipWithError("store could not be filled");
    return;
  }
  for (auto _ : state) {
    std::string stream = full.Stream();
    benchmark::DoNotOptimize(stream);
  }
}
BENCHMARK(BM_HpglStreamOfAFullPlot)
    ->Arg(vel::kMaxPoints)
    ->Arg(vel::kMemoryPoints)
    ->Unit(benchmark::kMillisecond);

void BM_PdfOfAFullPlot(benchmark::State& state) {
  FullPlot full;
  if (!full.Fill(vel::kMaxPoints / kLines)) {
    state.SkipWithError("store could not be filled");
    return;
  }
  for (auto _ : state) {
    vel::Result<std::string> pdf =
        vel::PaintVectorFile(vel::ReadHpglDrawing(full.Stream()), vel::VectorFormat::kPdf);
    benchmark::DoNotOptimize(pdf);
  }
}
BENCHMARK(BM_PdfOfAFullPlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
