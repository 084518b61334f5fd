#include "gps/gps_track.h"

#include <gtest/gtest.h>

#include "tests/gps/gps_merge_fixture.h"

namespace vel::testing {
namespace {

TEST(GpsTrackWindowTest, ExtentIsMadeSquareThenGivenMargins) {
  // Wider than high: the height grows to the width.
  const GpsExtent wide = GpsTrackWindow({0, 639, 0, 100}, 469);
  EXPECT_DOUBLE_EQ(wide.xMin, -10);
  EXPECT_DOUBLE_EQ(wide.xMax, 649);
  EXPECT_DOUBLE_EQ(wide.yMin, -25 * 639.0 / 460);
  EXPECT_DOUBLE_EQ(wide.yMax, 639 + 25 * 639.0 / 460);
  // Higher than wide: the width grows to the height.
  const GpsExtent high = GpsTrackWindow({10, 20, 0, 180}, 189);
  EXPECT_DOUBLE_EQ(high.xMin, 10 - 10 * 180.0 / 639);
  EXPECT_DOUBLE_EQ(high.xMax, 190 + 10 * 180.0 / 639);
  EXPECT_DOUBLE_EQ(high.yMin, -25.0);
  EXPECT_DOUBLE_EQ(high.yMax, 205.0);
  // One point still gets a window with room around it.
  const GpsExtent point = GpsTrackWindow({5, 5, 7, 7}, 469);
  EXPECT_LT(point.xMin, 5);
  EXPECT_GT(point.xMax, 5);
  EXPECT_LT(point.yMin, 7);
  EXPECT_GT(point.yMax, 7);
}

class GpsTrackTest : public GpsMergeTest {
 protected:
  // Two fixes 100 apart each way; readings at both ends and the middle.
  void WriteTrackFiles() {
    WriteLines("T.GPS", {"@@@", "1 1000.0 5000.0 0 0 0 43200", "1 1100.0 5100.0 0 0 0 43210"});
    WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 1, 1, "12:00:00.00"),
                            Reading(1, 1, 1, "12:00:05.00"), Reading(2, 1, 1, "12:00:10.00")});
  }
};

TEST_F(GpsTrackTest, TrackIsDrawnInEveryGraphicsMode) {
  const struct {
    int mode;
    int rows;
    int bottom;
  } kCases[] = {
      {screen_mode::kVga, 60, 469}, {screen_mode::kEga, 43, 339}, {screen_mode::kCga, 25, 189}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    WriteTrackFiles();
    dir.write("OUT.XYZ", "");
    program->settings.display.screenMode = c.mode;
    EXPECT_FALSE(Run(MenuScript().Files("OUT", "D", "T.GPS", 'T').Item(11)));
    Screen& screen = host->screen();
    ASSERT_EQ(screen.mode(), c.mode);
    EXPECT_EQ(screen.rows(), c.rows);
    EXPECT_EQ(Row(1), "File: OUT.XYZ                          Press any key to continue");
    EXPECT_EQ(Row(c.rows),
              "Xmin,Ymin:      1000.0      5000.0          Xmax,Ymax:      1100.0      5100.0");
    EXPECT_NE(screen.point(0, 9), 0);
    EXPECT_NE(screen.point(639, c.bottom), 0);
    const GpsExtent window = GpsTrackWindow({1000, 1100, 5000, 5100}, c.bottom);
    screen.setWorld(window.xMin, window.yMin, window.xMax, window.yMax, true);
    for (const double at : {1000.0, 1050.0, 1100.0}) {
      EXPECT_NE(screen.point(at, at + 4000), 0) << at;
    }
    EXPECT_EQ(screen.point(1025, 5075), 0);  // off the track
    screen.resetWorld();
    // A key ends the track and the menu is shown in text mode.
    EXPECT_FALSE(Run(MenuScript().Files("OUT", "D", "T.GPS", 'T', "O").Item(11, "Space")));
    EXPECT_EQ(screen.mode(), screen_mode::kText);
    EXPECT_EQ(Text(16, 16), "RETURN TO MAIN MENU");
  }
}

}  // namespace
}  // namespace vel::testing
