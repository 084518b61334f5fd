// The steps of a full redraw of the plot screen (bench/panel_plot_bench), each
// timed alone over the same store of 120 lines and 32000 points: reading the
// points, the walk's work per point, the line routine, the curves as the
// screen draws them, axes, frames and labels, the mode switch and the
// function-key line. The argument is the number of panels.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/redraw_survey.h"
#include "core/curve_walk_with.h"
#include "platform/memory/raster.h"
#include "plot/curve_attributes.h"
#include "plot/function_key_line.h"
#include "plot/plot_axes.h"
#include "plot/plot_drawing.h"

namespace {

using vel::bench::RedrawSurvey;

// One curve of the redraw: the line's panel and the walk's request.
struct Curve {
  int line;
  vel::PanelBox box;
  vel::CurveRequest request;
};

vel::PlotScreen VgaPlot(const vel::Vel72k& program) {
  vel::PlotScreen plot = *vel::PlotScreenOfMode(vel::screen_mode::kVga);
  vel::SetPanelScales(plot, program.plot, program.panels.panelCount);
  return plot;
}

// The curves in the order the redraw draws them (both components of a line).
std::vector<Curve> Curves(vel::Vel72k& program, const vel::PlotScreen& plot) {
  std::vector<Curve> curves;
  int slot = 0;
  for (int panel = 1; panel <= program.panels.panelTotal; ++panel) {
    bool used = false;
    for (int line = 1; line <= program.store.profileCount; ++line) {
      if (program.panels.panelLines[panel][line] < 1) continue;
      used = true;
      for (const int component :
           {vel::curve_component::kInphase, vel::curve_component::kConductivity}) {
        vel::SetCurveAttributes(program, line, component);
        const bool cond = component == vel::curve_component::kConductivity;
        vel::CurveRequest r;
        r.line = line;
        r.component = cond ? vel::curve_values::kConductivity : vel::curve_values::kInphase;
        r.xScale = plot.xScale;
        r.yScale = cond ? plot.condScale : plot.inphaseScale;
        r.baseValue = cond ? program.plot.condMin : program.plot.inphaseMin;
        r.baseRow = vel::PanelInSlot(plot, slot).bottom;
        r.pattern = program.curves.lineStyle[line][component];
        r.colour = program.curves.lineColour[line][component];
        curves.push_back({line, vel::PanelInSlot(plot, slot), r});
      }
    }
    if (used) ++slot;
  }
  return curves;
}

// A pen that only adds up where it is sent: the walk's own work.
class CountingPen final {
 public:
  void DotAt(long long x, long long y) { sum_ += x + y; }
  void LineTo(long long x, long long y) { sum_ += x - y; }
  void Stroke(double, double, double, double) { ++sum_; }
  long long sum() const { return sum_; }

 private:
  long long sum_ = 0;
};

// A pen that keeps the runs of lines the screen pen would hand over.
class RunPen final {
 public:
  explicit RunPen(std::vector<std::vector<vel::ScreenPixel>>& runs) : runs_(runs) {}
  void DotAt(long long x, long long y) {
    Flush();
    at_ = {x, y};
  }
  void LineTo(long long x, long long y) {
    if (run_.empty()) run_.push_back(at_);
    at_ = {x, y};
    run_.push_back(at_);
  }
  void Stroke(double, double, double, double) { Flush(); }
  void Flush() {
    if (run_.size() >= 2) runs_.push_back(run_);
    run_.clear();
  }

 private:
  std::vector<std::vector<vel::ScreenPixel>>& runs_;
  vel::ScreenPixel at_;
  std::vector<vel::ScreenPixel> run_;
};

bool OpenSurvey(benchmark::State& state, RedrawSurvey& survey) {
  if (survey.Open(static_cast<int>(state.range(0)))) return true;
  state.SkipWithError("no scratch file");
  return false;
}

void BM_ReadPoints(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::CurvePoints points;
  for (auto _ : state) {
    for (int line = 1; line <= survey.program().store.profileCount; ++line) {
      points.Read(survey.program().store, line);
      benchmark::DoNotOptimize(points.points().data());
    }
  }
}

// The same points in one read of the whole store.
void BM_ReadAllPointsAtOnce(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  const vel::ProfileStore& store = survey.program().store;
  std::vector<vel::DataPoint> points(static_cast<size_t>(store.pointCount));
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.FetchPoints(1, points).ok());
  }
}

void BM_WalkPerPoint(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::Vel72k& program = survey.program();
  const std::vector<Curve> curves = Curves(program, VgaPlot(program));
  std::vector<vel::CurvePoints> points(static_cast<size_t>(program.store.profileCount) + 1);
  for (int line = 1; line <= program.store.profileCount; ++line)
    points[line].Read(program.store, line);
  for (auto _ : state) {
    CountingPen pen;
    for (const Curve& c : curves)
      vel::WalkCurveWith(points[c.line], program.plot, c.request, vel::kPlotLeft, pen);
    benchmark::DoNotOptimize(pen.sum());
  }
  state.SetItemsProcessed(state.iterations() * 2 * program.store.pointCount);
}

void BM_LineRoutine(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::Vel72k& program = survey.program();
  std::vector<std::vector<vel::ScreenPixel>> runs;
  vel::CurvePoints points;
  for (const Curve& c : Curves(program, VgaPlot(program))) {
    points.Read(program.store, c.line);
    RunPen pen(runs);
    vel::WalkCurveWith(points, program.plot, c.request, vel::kPlotLeft, pen);
    pen.Flush();
  }
  vel::Raster raster(640, 480);
  int64_t lines = 0, pixels = 0;
  for (const auto& run : runs) {
    lines += static_cast<int64_t>(run.size()) - 1;
    for (size_t i = 1; i < run.size(); ++i) {
      pixels +=
          1 + std::max(std::llabs(run[i].x - run[i - 1].x), std::llabs(run[i].y - run[i - 1].y));
    }
  }
  for (auto _ : state) {
    for (const auto& run : runs) raster.polyline(run, 7, 0xFFFF);
    benchmark::DoNotOptimize(raster.indices().data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_Curves(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::Vel72k& program = survey.program();
  vel::DrawPlotScreen(program);
  const vel::PlotScreen plot = VgaPlot(program);
  const std::vector<Curve> curves = Curves(program, plot);
  vel::CurvePoints points;
  for (auto _ : state) {
    for (size_t i = 0; i < curves.size(); i += 2)
      vel::DrawLineCurves(program, plot, curves[i].box, curves[i].line, points);
    benchmark::DoNotOptimize(program.platform.screen.changeCount());
  }
}

void BM_AxesFramesLabels(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::Vel72k& program = survey.program();
  vel::DrawPlotScreen(program);
  const vel::PlotScreen plot = VgaPlot(program);
  for (auto _ : state) {
    for (int slot = 0; slot < program.panels.panelCount; ++slot) {
      const vel::PanelBox box = vel::PanelInSlot(plot, slot);
      vel::DrawStationAxis(program, plot, box, 7, slot == 0);
      vel::DrawValueAxes(program, plot, box, 7);
      vel::DrawPanelFrame(program, box, 7);
    }
    benchmark::DoNotOptimize(program.platform.screen.changeCount());
  }
}

void BM_ModeSwitch(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::Screen& screen = survey.program().platform.screen;
  for (auto _ : state) {
    screen.setMode(vel::screen_mode::kText);
    screen.setMode(vel::screen_mode::kVga);
    screen.setTextRows(60);
    benchmark::DoNotOptimize(screen.changeCount());
  }
}

void BM_FunctionKeyLine(benchmark::State& state) {
  RedrawSurvey survey;
  if (!OpenSurvey(state, survey)) return;
  vel::DrawPlotScreen(survey.program());
  for (auto _ : state) {
    vel::ShowFunctionKeyLine(survey.program());
    benchmark::DoNotOptimize(survey.program().platform.screen.changeCount());
  }
}

BENCHMARK(BM_ReadPoints)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAllPointsAtOnce)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkPerPoint)->Arg(4)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineRoutine)->Arg(4)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Curves)->Arg(4)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxesFramesLabels)->Arg(4)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModeSwitch)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FunctionKeyLine)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
