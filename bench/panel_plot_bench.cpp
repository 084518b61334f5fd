// A full redraw of the plot screen in VGA for a store at its limits: 120
// lines and 32000 points, 26000 of them in the scratch file. The argument is
// the number of panels (the lines are shared out among them by name).
// bench/redraw_steps_bench times the steps of the redraw one by one.

#include <benchmark/benchmark.h>

#include "bench/redraw_survey.h"
#include "plot/plot_drawing.h"

namespace {

void BM_FullRedraw(benchmark::State& state) {
  vel::bench::RedrawSurvey survey;
  if (!survey.Open(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no scratch file");
    return;
  }
  vel::Vel72k& program = survey.program();
  vel::DrawPlotScreen(program);  // the first redraw also loads the font
  for (auto _ : state) {
    auto plot = vel::DrawPlotScreen(program);
    benchmark::DoNotOptimize(plot);
  }
  state.counters["panels"] = program.panels.panelCount;
  state.counters["points"] = program.store.pointCount;
}

BENCHMARK(BM_FullRedraw)->Arg(4)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
