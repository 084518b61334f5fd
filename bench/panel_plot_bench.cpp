// A full redraw of the plot screen in VGA for a store at its limits: 120
// lines and 32000 points, 26000 of them in the scratch file. The argument is
// the number of panels (the lines are shared out among them by name).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/bench_lines.h"
#include "platform/frontend/headless/headless_platform.h"
#include "plot/panel_assignment.h"
#include "plot/plot_drawing.h"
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
                                       .mode = line % 2 == 0 ? 'H' : 'V',
                                       .segmentAt = perLine / 2,
                                       .markerEvery = 50});
  }
  vel::ScreenPlotSettings& s = program.plot;
  s.lengthMin = 0, s.lengthMax = static_cast<float>(perLine - 1);
  s.condMin = 10, s.condMax = 30;
  s.inphaseMin = -1, s.inphaseMax = 5;
  s.lengthTicSmall = 10, s.lengthTicLarge = 100;
  s.condTicSmall = 1, s.condTicLarge = 10;
  s.inphaseTicSmall = 0.1f, s.inphaseTicLarge = 1;
  s.plotComponents = vel::Components::kBoth;
  s.axisComponents = {'C', 'I'};
}

void BM_FullRedraw(benchmark::State& state) {
  vel::testing::TempDir dir;
  vel::HeadlessConfig config;
  config.directory = dir.str();
  vel::HeadlessPlatform host(config);
  auto program = std::make_unique<vel::Vel72k>(host.platform());
  program->settings.SetScreenMode(vel::screen_mode::kVga);
  if (!program->store.OpenScratch(dir.str()).ok()) {
    state.SkipWithError("no scratch file");
    return;
  }
  FillStore(*program, static_cast<int>(state.range(0)));
  vel::AssignPanels(*program);
  for (auto _ : state) {
    auto plot = vel::DrawPlotScreen(*program);
    benchmark::DoNotOptimize(plot);
  }
  state.counters["panels"] = program->panels.panelCount;
  state.counters["points"] = program->store.pointCount;
}

BENCHMARK(BM_FullRedraw)->Arg(4)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
