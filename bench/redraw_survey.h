#pragma once
// The store the redraw benchmarks draw: 120 lines and 32000 points (26000 of
// them in the scratch file), shared out by name among `panels` panels, on a
// headless VGA program.

#include <memory>
#include <string>

#include "bench/bench_lines.h"
#include "platform/frontend/headless/headless_platform.h"
#include "plot/panel_assignment.h"
#include "shell/vel72k.h"
#include "tests/support/temp_dir.h"

namespace vel::bench {

inline constexpr int kSurveyLines = 120;

class RedrawSurvey {
 public:
  /// False (with nothing to draw) when the scratch file cannot be opened.
  bool Open(int panels) {
    HeadlessConfig config;
    config.directory = dir_.str();
    host_ = std::make_unique<HeadlessPlatform>(config);
    program_ = std::make_unique<Vel72k>(host_->platform());
    program_->settings.SetScreenMode(screen_mode::kVga);
    if (!program_->store.OpenScratch(dir_.str()).ok()) return false;
    Fill(panels);
    AssignPanels(*program_);
    return true;
  }
  Vel72k& program() { return *program_; }

 private:
  void Fill(int panels) {
    ProfileStore& store = program_->store;
    const int perLine = kMaxPoints / kSurveyLines;
    for (int line = 1; line <= kSurveyLines; ++line) {
      const int count = perLine + (line == kSurveyLines ? kMaxPoints - perLine * kSurveyLines : 0);
      AppendWavyLine(store, {.name = "L" + std::to_string((line - 1) % panels),
                             .count = count,
                             .mode = line % 2 == 0 ? 'H' : 'V',
                             .segmentAt = perLine / 2,
                             .markerEvery = 50});
    }
    ScreenPlotSettings& s = program_->plot;
    s.lengthMin = 0, s.lengthMax = static_cast<float>(perLine - 1);
    s.condMin = 10, s.condMax = 30;
    s.inphaseMin = -1, s.inphaseMax = 5;
    s.lengthTicSmall = 10, s.lengthTicLarge = 100;
    s.condTicSmall = 1, s.condTicLarge = 10;
    s.inphaseTicSmall = 0.1f, s.inphaseTicLarge = 1;
    s.plotComponents = Components::kBoth;
    s.axisComponents = {'C', 'I'};
  }

  testing::TempDir dir_;
  std::unique_ptr<HeadlessPlatform> host_;
  std::unique_ptr<Vel72k> program_;
};

}  // namespace vel::bench
