#include "logger/logging_display.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "logger/graph_panels.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/logger/logging_display_fixture.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

TEST_F(LoggingDisplayTest, StandByTakesNoReadings) {
  OpenDataFile();
  Run("x x Space Space x Esc");
  EXPECT_TRUE(Records().size() == 1u) << Records().size();  // only the pass that started logging
  EXPECT_FALSE(session_.logging);
}

// On the two-colour CGA screen the curves (colours 4 and 2) and the grid
// (colour 8) are drawn in the foreground, not lost in the background.
TEST_F(LoggingDisplayTest, CgaGraphShowsCurvesAndGrid) {
  program_.settings.display.screenMode = 2;
  headless_.screen().setMode(2);
  headless_.screen().setTextRows(25);
  OpenDataFile();
  Run("Space x x Esc");
  ASSERT_EQ(Records().size(), 3u);
  const GraphState& graph = *session_.graph;
  const VirtualScreen& screen = headless_.screen();
  for (size_t panel = 1; panel <= 2; ++panel) {
    SCOPED_TRACE(panel);
    const CurveMark& last = graph.curves[panel][1];
    EXPECT_EQ(screen.point(last.x, last.y), 1);  // the curve's last point
    const int zeroRow = PixelRow(graph.panels[panel], 0);
    int grid = 0;
    for (int x = kPanelLeft + 10; x < kPanelRight; ++x) grid += screen.point(x, zeroRow) == 1;
    EXPECT_GT(grid, 100);  // the dotted grid line at 0
  }
}

// A slow simulated rate keeps its cadence but does not hold the keys up: a
// key in the middle of an interval is taken at once, and the wait then goes
// on from where it started.
TEST_F(LoggingDisplayTest, SlowSimulatedRateStillTakesKeys) {
  session_.setup.gpsOption = 1;
  session_.setup.readingInterval = 10;
  OpenDataFile();
  Run("Space wait:5 S wait:10 Esc");
  EXPECT_FALSE(session_.sound);  // S was taken 5 s into the first interval
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310  12:00:10.00",
  };
  EXPECT_EQ(Records(), expected);

  // A rate typed as 1E-30 a second: Esc still leaves, with nothing logged.
  const double before = program_.platform.clock.secondsSinceMidnight();
  session_.setup.readingInterval = 1e30f;
  Run("Space wait:1.5 Esc");
  EXPECT_EQ(Records(), expected);
  EXPECT_EQ(program_.platform.clock.date(), "01-01-2000");
  EXPECT_LT(program_.platform.clock.secondsSinceMidnight() - before, 5);
}

// A clock that stops the run when a wait leaves it where it was: a loop
// waiting on it would never end.
class ProgressCheckingClock final : public Clock {
 public:
  explicit ProgressCheckingClock(Clock& inner) : inner_(inner) {}
  double secondsSinceMidnight() const override { return inner_.secondsSinceMidnight(); }
  std::string date() const override { return inner_.date(); }
  std::string time() const override { return inner_.time(); }
  void sleep(double seconds) override {
    const double before = inner_.secondsSinceMidnight();
    inner_.sleep(seconds);
    if (seconds > 0 && inner_.secondsSinceMidnight() == before)
      throw std::runtime_error("a wait of " + std::to_string(seconds) +
                               " s did not move the clock");
  }

 private:
  Clock& inner_;
};

// Rates whose interval is no whole number of microseconds: every pass still
// waits out its interval and logs its reading.
TEST_F(LoggingDisplayTest, SimulatedRatesOfEveryKindLogTheirReadings) {
  for (const int rate : {2, 3, 4, 6, 7, 9, 11, 12, 1000}) {
    SCOPED_TRACE(rate);
    testing::TempDir dir;
    HeadlessPlatform headless(Config(dir, "01-01-2000 12:00:00"));
    ProgressCheckingClock clock(headless.clock());
    Platform base = headless.platform();
    Platform platform{base.screen, base.keyboard, base.speaker, clock,
                      base.files,  base.serial,   base.printer, base.programs};
    Rec72k program(platform);
    program.settings.display.screenMode = 12;
    headless.screen().setMode(12);
    LoggingSession session;
    session.simulation = true;
    session.sound = false;  // its tones would take time too
    session.setup = session_.setup;
    session.instrument = session_.instrument;
    session.setup.readingsPerSecond = static_cast<float>(rate);
    session.setup.readingInterval = 1.0f / static_cast<float>(rate);
    Result<std::unique_ptr<File>> file = platform.files.open("T.K72", OpenMode::kAppend);
    ASSERT_TRUE(file.ok());
    session.dataFile = std::move(file.value());
    headless.keys("Space x x Esc");
    const double start = clock.secondsSinceMidnight();
    StartGraphLine(program, session);
    ASSERT_NO_THROW(RunLoggingDisplay(program, session));
    EXPECT_EQ(session.counters.readingsInFile, 3);
    EXPECT_EQ(dir.read("T.K72").size(), 3u * 36);  // three whole reading records
    const double elapsed = clock.secondsSinceMidnight() - start;
    EXPECT_GE(elapsed, 3 * session.setup.readingInterval - 1e-9);
    EXPECT_LT(elapsed, 3 * session.setup.readingInterval + 1e-5);
  }
}

TEST_F(LoggingDisplayTest, ScaleKeysOnlyInStandByAndRefusedAtTheirLimits) {
  OpenDataFile();
  StartGraphLine(program_, session_);
  SetPanelSpan(session_.graph->panels[1], -200, 2100);
  headless_.keys("Ctrl+Up Alt+Up Space Ctrl+Up Esc");
  RunLoggingDisplay(program_, session_);
  EXPECT_EQ(CountTones({600, 1}), 1);  // only the first Ctrl+Up
  EXPECT_EQ(session_.graph->panels[1].minimum, -100);
  EXPECT_EQ(session_.graph->panels[1].maximum, 2100);
  EXPECT_EQ(Records().size(), 2u);  // the Ctrl+Up while logging is a plain pass
}

// The scale keys' spans stay when the panels are drawn again after a
// dialogue (a new line); only the inphase panel alone starts from its range.
TEST_F(LoggingDisplayTest, ScaledPanelsKeepTheirSpansAfterADialogue) {
  struct Case {
    char component;
    float condMaximum, inphaseMaximum;  // after the redraw
  };
  const Case cases[] = {{'B', 1100, 1198}, {'C', 1100, 1198}, {'I', 1100, 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    session_.graph.reset();
    session_.setup.component = 'B';
    StartGraphLine(program_, session_);  // the panels as the screen opens
    GraphState& graph = *session_.graph;
    EXPECT_EQ(ApplyScaleKey(graph, 1000, scan::kCtrlDown).kind, ScaleKeyOutcome::Kind::kAccepted);
    EXPECT_EQ(ApplyScaleKey(graph, 1000, scan::kCtrlPgDn).kind, ScaleKeyOutcome::Kind::kAccepted);
    session_.setup.component = c.component;
    StartGraphLine(program_, session_);
    EXPECT_EQ(graph.panels[1].minimum, -200);
    EXPECT_EQ(graph.panels[1].maximum, c.condMaximum);
    EXPECT_EQ(graph.panels[2].maximum, c.inphaseMaximum);
    EXPECT_FLOAT_EQ(graph.panels[1].scale,
                    static_cast<float>(graph.panels[1].bottom - graph.panels[1].top) / 1300);
  }
}

}  // namespace
}  // namespace vel
