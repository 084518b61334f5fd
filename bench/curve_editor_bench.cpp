// The curve editor on a full VGA plot: what one key redraws on a line of
// 6000 points (a cursor move, a value step, the shift of a tagged section,
// the shift of the whole line), and the spline through tags over 6000
// points. The plot holds 20 lines and 32000 points; the edited line is in
// memory, the others mostly in the scratch file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/bench_lines.h"
#include "platform/frontend/headless/headless_platform.h"
#include "plot/cubic_spline.h"
#include "plot/curve_edit.h"
#include "plot/curve_editor.h"
#include "plot/panel_assignment.h"
#include "plot/plot_drawing.h"
#include "shell/vel72k.h"
#include "tests/support/temp_dir.h"

namespace {

// The edited line of 6000 points is line 1 (in memory) or, with
// `inScratch`, line 20 (in the scratch file).
struct Plot {
  explicit Plot(bool inScratch = false)
      : host(Config(dir)), program(std::make_unique<vel::Vel72k>(host.platform())) {
    program->settings.SetScreenMode(vel::screen_mode::kVga);
    ok = program->store.OpenScratch(dir.str()).ok();
    const int others = (vel::kMaxPoints - 6000) / 19;
    for (int line = 1; line <= 20 && ok; ++line)
      AddLine(line, (line == (inScratch ? 20 : 1)) ? 6000 : others);
    vel::ScreenPlotSettings& s = program->plot;
    s.lengthMin = 0, s.lengthMax = 6000;
    s.condMin = 0, s.condMax = 40;
    s.inphaseMin = -5, s.inphaseMax = 5;
    s.lengthTicSmall = 100, s.lengthTicLarge = 1000;
    s.condTicSmall = 1, s.condTicLarge = 10;
    s.inphaseTicSmall = 1, s.inphaseTicLarge = 5;
    s.plotComponents = vel::Components::kConductivity;
    vel::AssignPanels(*program);
    auto screen = vel::DrawPlotScreen(*program);
    ok = ok && screen.has_value();
    if (screen) {
      geometry = {screen->xScale, screen->condScale, screen->inphaseScale, screen->pitch, 1};
    }
  }

  static vel::HeadlessConfig Config(const vel::testing::TempDir& dir) {
    vel::HeadlessConfig config;
    config.directory = dir.str();
    return config;
  }

  void AddLine(int line, int count) {
    ok = ok && vel::bench::AppendWavyLine(program->store,
                                          {.name = "L" + std::to_string(line),
                                           .count = count,
                                           .stationStep = 6000.0f / static_cast<float>(count)});
  }

  vel::testing::TempDir dir;
  vel::HeadlessPlatform host;
  std::unique_ptr<vel::Vel72k> program;
  vel::PlotGeometry geometry;
  bool ok = true;
};

const std::string kRight = std::string("\0M", 2);
const std::string kLeft = std::string("\0K", 2);
const std::string kUp = std::string("\0H", 2);
const std::string kDown = std::string("\0P", 2);
const std::string kPgUp = std::string("\0I", 2);
const std::string kPgDn = std::string("\0Q", 2);

// Keys in pairs that undo each other, so every iteration finds the same line.
void RunKeys(benchmark::State& state, const std::string& a, const std::string& b, bool tagged) {
  const bool inScratch = state.range(0) != 0;
  Plot plot(inScratch);
  if (!plot.ok) return state.SkipWithError("no plot");
  const int line = inScratch ? 20 : 1;
  vel::CurveEdit edit(*plot.program, plot.geometry, line, 1, vel::SlotOfLine(*plot.program, line));
  if (!edit.Begin()) return state.SkipWithError("no reading shown");
  for (int i = 0; i < 2000; ++i) edit.Key(kRight);
  if (tagged) {
    edit.Key("\r");
    for (int i = 0; i < 1000; ++i) edit.Key(kRight);
    edit.Key("\r");
  }
  for (auto _ : state) {
    edit.Key(a);
    edit.Key(b);
  }
  state.SetItemsProcessed(state.iterations() * 2);  // keys
}

void BM_CursorMove(benchmark::State& state) {
  RunKeys(state, kRight, kLeft, false);
}
void BM_ValueStep(benchmark::State& state) {
  RunKeys(state, kUp, kDown, false);
}
void BM_ShiftOfATaggedSection(benchmark::State& state) {
  RunKeys(state, kPgUp, kPgDn, true);
}
void BM_ShiftOfTheWholeLine(benchmark::State& state) {
  RunKeys(state, kPgUp, kPgDn, false);
}

void BM_SplineOver6000Points(benchmark::State& state) {
  std::vector<vel::SplineNode> tags;
  for (int i = 0; i <= 20; ++i)
    tags.push_back({static_cast<float>(i * 300), std::sin(static_cast<float>(i)) * 10});
  for (auto _ : state) {
    const auto spline = vel::TagSpline::Through(tags);
    float sum = 0;
    for (int i = 0; i < 6000; ++i) sum += spline->At(static_cast<float>(i)).value_or(0);
    benchmark::DoNotOptimize(sum);
  }
}

// Argument 0: the edited line in memory; 1: in the scratch file.
BENCHMARK(BM_CursorMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftOfATaggedSection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShiftOfTheWholeLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplineOver6000Points)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
