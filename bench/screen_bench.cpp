// Pixel path of the in-memory screen: a full redraw of the panel plot is
// tens of thousands of short styled segments and must stay well under 5 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/virtual_screen.h"

namespace {

struct Segment {
  double x1, y1, x2, y2;
  int colour;
  uint16_t style;
};

// 32000 segments of a few pixels wandering over 120 panel strips, computed
// beforehand so that only the drawing is timed.
std::vector<Segment> PanelSegments() {
  std::vector<Segment> segments;
  for (int i = 0; i < 32000; ++i) {
    const int panel = i % 120;
    const double x = (i / 120) * 2.4;
    const double y = 4 + panel * 4 + std::sin(i * 0.37) * 3;
    segments.push_back({x, y, x + 2.4, y + 3 * std::cos(i * 0.11), panel % 15 + 1,
                        static_cast<uint16_t>(i % 3 == 0 ? 0xFFFF : 0xF0F0)});
  }
  return segments;
}

void BM_ShortStyledLines(benchmark::State& state) {
  vel::VirtualScreen screen;
  screen.setMode(vel::screen_mode::kVga);
  const std::vector<Segment> segments = PanelSegments();
  for (auto _ : state) {
    for (const Segment& s : segments) screen.line(s.x1, s.y1, s.x2, s.y2, s.colour, s.style);
    benchmark::DoNotOptimize(screen.visiblePixels().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segments.size()));
}
BENCHMARK(BM_ShortStyledLines)->Unit(benchmark::kMillisecond);

// The same in world coordinates, as the plot draws its curves.
void BM_ShortLinesInWorld(benchmark::State& state) {
  vel::VirtualScreen screen;
  screen.setMode(vel::screen_mode::kVga);
  screen.setWorld(0, 0, 32000, 120, true);
  constexpr int kSegments = 32000;
  for (auto _ : state) {
    for (int i = 0; i < kSegments; ++i) {
      const double y = (i % 120) + 0.5 + 0.4 * std::sin(i * 0.37);
      screen.line(i, y, i + 1, y + 0.1, 7, 0xCCCC);
    }
    benchmark::DoNotOptimize(screen.visiblePixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_ShortLinesInWorld)->Unit(benchmark::kMillisecond);

// Panel frames and clearing: 120 boxes and fills.
void BM_PanelFrames(benchmark::State& state) {
  vel::VirtualScreen screen;
  screen.setMode(vel::screen_mode::kVga);
  for (auto _ : state) {
    screen.fillBox(0, 0, 639, 479, 0);
    for (int p = 0; p < 120; ++p) {
      const int x = (p % 4) * 160, y = (p / 4) * 16;
      screen.box(x, y, x + 159, y + 15, 8, 0xAAAA);
    }
    benchmark::DoNotOptimize(screen.visiblePixels().data());
  }
}
BENCHMARK(BM_PanelFrames)->Unit(benchmark::kMicrosecond);

// A full 60-row graphics text page.
void BM_GraphicsText(benchmark::State& state) {
  vel::VirtualScreen screen;
  screen.setMode(vel::screen_mode::kVga);
  screen.setTextRows(60);
  const std::string row(80, 'M');
  for (auto _ : state) {
    for (int r = 1; r <= 60; ++r) {
      screen.locate(r, 1);
      screen.print(row);
    }
    benchmark::DoNotOptimize(screen.visiblePixels().data());
  }
}
BENCHMARK(BM_GraphicsText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
