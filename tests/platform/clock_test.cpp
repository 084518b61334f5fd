/*
 * Tests two clocks that answer the same calls: one moves only through sleep, the other follows the
 * machine. ParseClockStart links them, since it gives the virtual clock its start and also serves
 * to check the form of the real clock's date and time. Virtual results are compared to exact
 * values, real ones only to bounds.
 */
#include <gtest/gtest.h>

#include "platform/memory/virtual_clock.h"
#include "platform/posix/real_clock.h"

namespace vel {
namespace {

TEST(VirtualClockTest, StartsAtTheGivenMomentAndMovesOnlyWhenSleeping) {
  VirtualClock clock(*ParseClockStart("07-15-1994 08:30:05"));
  EXPECT_EQ(clock.date(), "07-15-1994");
  EXPECT_EQ(clock.time(), "08:30:05");
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 8 * 3600 + 30 * 60 + 5);
  clock.sleep(0.25);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 8 * 3600 + 30 * 60 + 5.25);
  EXPECT_EQ(clock.time(), "08:30:05");
  // A negative wait must not turn the clock back.
  clock.sleep(-3);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 8 * 3600 + 30 * 60 + 5.25);
}

TEST(VirtualClockTest, DefaultsToNoonOnTheFirstOf2000) {
  VirtualClock clock;
  EXPECT_EQ(clock.date(), "01-01-2000");
  EXPECT_EQ(clock.time(), "12:00:00");
}

// 0.01 has no exact binary form, so a plain running sum of doubles could drift over 1000 steps.
// The total must still be 10 seconds after noon.
TEST(VirtualClockTest, ManySmallStepsAddUpExactly) {
  VirtualClock clock;
  for (int i = 0; i < 1000; ++i) clock.sleep(0.01);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 12 * 3600 + 10);
}

// A wait for a moment between two microseconds (what is left of a third of
// a second after 333333 µs) still reaches it.
TEST(VirtualClockTest, AWaitShorterThanAMicrosecondStillMovesTheClock) {
  VirtualClock clock;
  const double start = clock.secondsSinceMidnight();
  // About a third of a microsecond is left, and it counts as one whole microsecond. Rounded down
  // to nothing, a caller that waits for that moment in a loop would never get there.
  clock.sleep(1.0 / 3 - 0.333333);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), start + 1e-6);
  clock.sleep(0);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), start + 1e-6);  // no wait, no move
}

struct MidnightCase {
  const char* start;
  double sleepSeconds;
  const char* date;
  const char* time;
  double secondsSinceMidnight;
};

TEST(VirtualClockTest, CrossesMidnightIntoTheNextDay) {
  // The cases cover a change of year, 29 February in a leap year and its absence in 2001, and a
  // wait of several days. In the last, three days and 60 seconds after noon give 12:01:00, which
  // is 12 * 3600 + 60 = 43260 seconds.
  const MidnightCase kCases[] = {
      {"12-31-1999 23:59:59", 1.5, "01-01-2000", "00:00:00", 0.5},
      {"02-28-2000 23:00:00", 3600, "02-29-2000", "00:00:00", 0},
      {"02-28-2001 23:00:00", 7200, "03-01-2001", "01:00:00", 3600},
      {"06-10-2003 12:00:00", 3 * 86400 + 60, "06-13-2003", "12:01:00", 43260},
  };
  for (const MidnightCase& c : kCases) {
    VirtualClock clock(*ParseClockStart(c.start));
    clock.sleep(c.sleepSeconds);
    EXPECT_EQ(clock.date(), c.date) << c.start;
    EXPECT_EQ(clock.time(), c.time) << c.start;
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), c.secondsSinceMidnight) << c.start;
  }
}

TEST(ClockStartTest, RefusesWhatIsNotARealDateAndTime) {
  // Each text breaks one rule: missing parts, a one-digit month, wrong separators, a day the month
  // lacks, a field past its range, or a stray character in or after the time.
  const char* kBad[] = {"",
                        "01-01-2000",
                        "1-01-2000 12:00:00",
                        "01/01/2000 12:00:00",
                        "13-01-2000 12:00:00",
                        "02-30-2000 12:00:00",
                        "02-29-2001 12:00:00",
                        "01-01-2000 24:00:00",
                        "01-01-2000 12:60:00",
                        "01-01-2000 12:00:60",
                        "01-01-2000 12:00:0x",
                        "01-01-2000 12:00:00 "};
  for (const char* text : kBad) EXPECT_FALSE(ParseClockStart(text)) << text;
  CivilTime leap{2000, 2, 29, 23, 59, 59};
  EXPECT_EQ(ParseClockStart("02-29-2000 23:59:59"), leap);
}

TEST(RealClockTest, GivesTodaysLocalDateAndTimeInTheClassicForms) {
  RealClock clock;
  CivilTime before = LocalNow();
  std::string date = clock.date();
  std::string time = clock.time();
  ASSERT_TRUE(ParseClockStart(date + " " + time)) << date << " " << time;
  // The year starts at index 6 of MM-DD-YYYY.
  EXPECT_EQ(std::stoi(date.substr(6)), before.year);
  double seconds = clock.secondsSinceMidnight();
  EXPECT_GE(seconds, 0);
  EXPECT_LT(seconds, 86400);
}

TEST(RealClockTest, SleepReallyWaits) {
  RealClock clock;
  struct timespec start {
  }, end{};
  // The monotonic clock is not moved when the system time is set, so it measures the wait alone.
  clock_gettime(CLOCK_MONOTONIC, &start);
  clock.sleep(0.05);
  clock_gettime(CLOCK_MONOTONIC, &end);
  // The nanosecond difference may be negative when a second has turned: from 1.98 to 2.03 it is 1
  // - 0.95 = 0.05.
  double elapsed = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  EXPECT_GE(elapsed, 0.05);
}

}  // namespace
}  // namespace vel
