// The progress line's ticks on a clock of the test's own: nothing in the
// first second, then the line rewritten in place, taken off before other
// output and cleared at the end.

#include <gtest/gtest.h>

#include <string>

#include "cli/progress_line.h"

namespace vel::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

class ProgressLineTest : public ::testing::Test {
 protected:
  const Clock::time_point start = Clock::now();
  std::string terminal;
  ProgressLine line{[this](std::string_view text) { terminal += text; }, start};
};

TEST_F(ProgressLineTest, NothingInTheFirstSecondThenThePercentRead) {
  line.Begin("BIG.K72", 1000);
  line.Advance(250);
  line.Tick(start + 999ms);
  EXPECT_EQ(terminal, "");
  line.Tick(start + 1s);
  EXPECT_EQ(terminal, "\rvel72krt: reading BIG.K72 ... 25%");
  // The same text is not written again.
  line.Tick(start + 1100ms);
  EXPECT_EQ(terminal, "\rvel72krt: reading BIG.K72 ... 25%");
  line.Advance(750);
  terminal.clear();
  line.Tick(start + 1200ms);
  EXPECT_EQ(terminal, "\rvel72krt: reading BIG.K72 ... 100%");
}

TEST_F(ProgressLineTest, AShorterLineBlanksWhatIsLeftOfTheLongerOne) {
  line.Begin("A-LONG-NAME.K72", 10);
  line.Read();
  line.Tick(start + 2s);
  terminal.clear();
  line.Begin("B.K72", 10);
  line.Advance(5);
  line.Tick(start + 3s);
  const std::string before = "vel72krt: working on A-LONG-NAME.K72 ...";
  const std::string after = "vel72krt: reading B.K72 ... 50%";
  EXPECT_EQ(terminal, "\r" + after + std::string(before.size() - after.size(), ' '));
}

TEST_F(ProgressLineTest, HiddenBeforeOtherOutputUntilTheNextFile) {
  line.Begin("A.K72", 100);
  line.Tick(start + 2s);
  terminal.clear();
  line.Hide();
  const std::string shown = "vel72krt: reading A.K72 ... 0%";
  EXPECT_EQ(terminal, "\r" + std::string(shown.size(), ' ') + "\r");
  terminal.clear();
  line.Tick(start + 3s);
  line.Hide();
  EXPECT_EQ(terminal, "");  // nothing on the terminal, nothing to clear
  line.Begin("B.K72", 100);
  line.Tick(start + 4s);
  EXPECT_EQ(terminal, "\rvel72krt: reading B.K72 ... 0%");
}

TEST_F(ProgressLineTest, ClearedWhenItEnds) {
  std::string ended;
  {
    ProgressLine last([&ended](std::string_view text) { ended += text; }, start);
    last.Begin("A.K72", 0);  // an empty file reads as 0%
    last.Tick(start + 5s);
  }
  const std::string shown = "vel72krt: reading A.K72 ... 0%";
  EXPECT_EQ(ended, "\r" + shown + "\r" + std::string(shown.size(), ' ') + "\r");
}

TEST(ProgressLineOff, ALineNotShownWritesNothing) {
  ProgressLine off;
  EXPECT_FALSE(off.enabled());
  off.Begin("A.K72", 10);
  off.Advance(5);
  off.Tick(Clock::now() + 10s);
  off.Hide();
  // Nothing to write to: a write would have thrown std::bad_function_call.
}

}  // namespace
}  // namespace vel::cli
