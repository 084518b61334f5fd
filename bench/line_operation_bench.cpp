// The line operations on a full VGA plot: opening and closing their window
// over 120 lines (three columns, the plot under it kept in the screen files
// and put back), and a Modify of two 6000-point lines, most of them in the
// scratch file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/bench_lines.h"
#include "platform/frontend/headless/headless_platform.h"
#include "plot/derived_line.h"
#include "plot/line_operation.h"
#include "plot/panel_assignment.h"
#include "plot/plot_drawing.h"
#include "shell/vel72k.h"
#include "tests/support/temp_dir.h"

namespace {

struct Fixture {
  explicit Fixture(int lines, int pointsPerLine) : host(Config(dir)) {
    program = std::make_unique<vel::Vel72k>(host.platform());
    program->settings.SetScreenMode(vel::screen_mode::kVga);
    ok = program->store.OpenScratch(dir.str()).ok();
    for (int line = 1; line <= lines && ok; ++line) AddLine(line, pointsPerLine);
    vel::ScreenPlotSettings& s = program->plot;
    s.lengthMin = 0, s.lengthMax = static_cast<float>(pointsPerLine);
    s.condMin = 10, s.condMax = 30;
    s.inphaseMin = -1, s.inphaseMax = 5;
    s.plotComponents = vel::Components::kBoth;
  }

  static vel::HeadlessConfig Config(const vel::testing::TempDir& dir) {
    vel::HeadlessConfig config;
    config.directory = dir.str();
    return config;
  }

  void AddLine(int line, int count) {
    ok = ok && vel::bench::AppendWavyLine(program->store,
                                          {.name = "L" + std::to_string(line), .count = count});
  }

  vel::testing::TempDir dir;
  vel::HeadlessPlatform host;
  std::unique_ptr<vel::Vel72k> program;
  bool ok = true;
};

void BM_WindowOpenAndClose(benchmark::State& state) {
  Fixture f(120, 266);
  if (!f.ok) return state.SkipWithError("no scratch file");
  vel::AssignPanels(*f.program);
  if (!vel::DrawPlotScreen(*f.program)) return state.SkipWithError("no plot");
  for (auto _ : state) {
    f.host.keys("Space");
    vel::LineOperation(*f.program, vel::LineOperationMode::kStatus);
  }
  state.counters["lines"] = f.program->store.profileCount;
}

void BM_ModifyOfTwo6000PointLines(benchmark::State& state) {
  Fixture f(2, 6000);
  if (!f.ok) return state.SkipWithError("no scratch file");
  const auto kind = static_cast<vel::ModifyKind>(state.range(0));
  for (auto _ : state) {
    auto made = vel::AppendDerivedLine(f.program->store, kind, 1, 2, "NEW");
    benchmark::DoNotOptimize(made);
    f.program->store.profileCount = 2;
    f.program->store.pointCount = 12000;
  }
}

BENCHMARK(BM_WindowOpenAndClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyOfTwo6000PointLines)
    ->Arg(static_cast<int>(vel::ModifyKind::kSubtract))
    ->Arg(static_cast<int>(vel::ModifyKind::kBoth))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
