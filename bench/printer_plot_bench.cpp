// The dot-matrix plot's bands and printer stream for a store at its limits:
// 120 lines and 32000 points, 26000 of them in the scratch file, on a full
// page. The argument is the number of panels (the lines are shared out among
// them by name); a panel prints at most four curves, so with 30 panels of
// conductivity lines every line is sampled.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/bench_lines.h"
#include "hardcopy/printer_plot_settings.h"
#include "hardcopy/printer_plot_stream.h"
#include "platform/frontend/headless/headless_platform.h"
#include "plot/panel_assignment.h"
#include "shell/vel72k.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kLines = 120;

void FillStore(vel::Vel72k& program, int panels) {
  vel::ProfileStore& store = program.store;
  const int perLine = vel::kMaxPoints / kLines;
  for (int line = 1; line <= kLines; ++line) {
    const int count = perLine + (line == kLines ? vel::kMaxPoints - perLine * kLines : 0);
    vel::bench::AppendWavyLine(store, {.name = "L" + std::to_string((line - 1) % panels),
                                       .count = count,
                                       .component = 'Q',
                                       .segmentAt = perLine / 2});
  }
  vel::ScreenPlotSettings& s = program.plot;
  s.lengthMin = 0, s.lengthMax = static_cast<float>(perLine - 1);
  s.condMin = 10, s.condMax = 30;
  s.lengthTicSmall = 10, s.lengthTicLarge = 100;
  s.condTicSmall = 1, s.condTicLarge = 10;
  s.plotComponents = vel::Components::kConductivity;
}

void BM_PrinterPlotStream(benchmark::State& state) {
  vel::testing::TempDir dir;
  vel::HeadlessConfig config;
  config.directory = dir.str();
  vel::HeadlessPlatform host(config);
  auto program = std::make_unique<vel::Vel72k>(host.platform());
  if (!program->store.OpenScratch(dir.str()).ok()) {
    state.SkipWithError("no scratch file");
    return;
  }
  FillStore(*program, static_cast<int>(state.range(0)));
  vel::AssignPanels(*program);
  vel::PrinterPlotSettings settings = vel::MissingPrinterPlotSettings(program->panels.panelCount);
  settings.leftMargin = 0.5f, settings.width = 7, settings.panelBox = "Y";
  settings.height = 10, settings.topMargin = 0.5f;
  vel::DerivePanelSizes(settings, program->panels.panelCount);
  size_t bytes = 0;
  for (auto _ : state) {
    vel::StringSink sink;
    vel::WriteDotMatrixPlot({program->store, program->plot, program->panels}, settings, sink);
    bytes = sink.bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
  program->store.CloseAndDeleteScratch();
}
BENCHMARK(BM_PrinterPlotStream)->Arg(30)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
