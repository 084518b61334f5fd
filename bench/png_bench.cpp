// Snapshots and screenshots: one 640 x 480 picture of a plot or a menu
// written as a PNG file must take a few milliseconds, so a scripted run with
// many snap: steps stays quick.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/memory/virtual_screen.h"
#include "platform/support/png_image.h"

namespace {

// A panel plot's worth of curves, frames and labels on the VGA screen.
void DrawPlot(vel::VirtualScreen& screen) {
  screen.setMode(vel::screen_mode::kVga);
  for (int panel = 0; panel < 4; ++panel) {
    const double top = 10 + panel * 115;
    screen.box(40, top, 630, top + 105, 7);
    for (int x = 40; x < 630; x += 59) screen.line(x, top + 100, x, top + 105, 7);
    double y = top + 50;
    for (int x = 41; x < 629; ++x) {
      const double next = top + 50 + 40 * std::sin(x * 0.05 + panel) * std::cos(x * 0.013);
      screen.line(x, y, x + 1, next, panel * 3 + 2);
      y = next;
    }
  }
  screen.locate(30, 2);
  screen.print("F1 Modify  F2 Param  F3 Edit  F5 Status  F8 Hardcopy  Esc Menu");
}

void DrawMenu(vel::VirtualScreen& screen) {
  screen.setMode(vel::screen_mode::kText);
  for (int row = 1; row <= 25; ++row) {
    screen.setColour(row % 15 + 1, row % 8);
    screen.locate(row, 1);
    screen.print(std::string(80, static_cast<char>('A' + row)));
  }
}

std::string BenchFile() {
  return "/tmp/png_bench_" + std::to_string(::getpid()) + ".png";
}

void BM_SnapshotPlotPng(benchmark::State& state) {
  vel::VirtualScreen screen;
  DrawPlot(screen);
  const std::string path = BenchFile();
  for (auto _ : state) benchmark::DoNotOptimize(screen.snapshotPng(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_SnapshotPlotPng)->Unit(benchmark::kMillisecond);

void BM_SnapshotMenuPng(benchmark::State& state) {
  vel::VirtualScreen screen;
  DrawMenu(screen);
  const std::string path = BenchFile();
  for (auto _ : state) benchmark::DoNotOptimize(screen.snapshotPng(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_SnapshotMenuPng)->Unit(benchmark::kMillisecond);

// The encoder alone on a picture already rendered.
void BM_WritePlotPicture(benchmark::State& state) {
  vel::VirtualScreen screen;
  DrawPlot(screen);
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
  screen.RenderRgb(rgb, width, height);
  const std::string path = BenchFile();
  for (auto _ : state) benchmark::DoNotOptimize(vel::WritePngRgb(path, rgb, width, height));
  std::remove(path.c_str());
}
BENCHMARK(BM_WritePlotPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
