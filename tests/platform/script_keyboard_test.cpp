/*
 * Feeds key scripts to a ScriptKeyboard, mostly on a VirtualClock, so that waits cost no real time
 * and can be measured closely. Scripts arrive as pushed text or through a callback; poll(), read()
 * and readByte() take keys from them in order, moving the clock over waits and reporting snapshots
 * on the way. When nothing is left, polls stay empty for a while and then throw ScriptExhausted,
 * which ends a program that would otherwise wait for ever. The last two tests cover idling on a
 * real clock and the recording speaker.
 */
#include "platform/frontend/headless/script_keyboard.h"

#include <gtest/gtest.h>
#include <time.h>

#include <string>
#include <vector>

#include "platform/exits.h"
#include "platform/frontend/headless/recording_speaker.h"
#include "platform/memory/virtual_clock.h"
#include "platform/posix/real_clock.h"

namespace vel {
namespace {

// Once the script is used up, polls find no key for a second of the clock,
// then the run ends.
void ExpectPollingEndsTheRun(Keyboard& keyboard, Clock& clock) {
  const double start = clock.secondsSinceMidnight();
  // The bound turns a keyboard that never gives up into a failure instead of a hang.
  for (int i = 0; i < 1000; ++i) {
    std::string key;
    try {
      key = keyboard.poll();
    } catch (const ScriptExhausted&) {
      EXPECT_NEAR(clock.secondsSinceMidnight() - start, ScriptKeyboard::kExhaustedPollSeconds,
                  ScriptKeyboard::kPollQuantumSeconds * 1.5);
      return;
    }
    ASSERT_EQ(key, "");
  }
  ADD_FAILURE() << "polling a used-up script never ended the run";
}

class ScriptKeyboardTest : public ::testing::Test {
 protected:
  // The clock counts whole microseconds; the subtraction here is the only
  // rounding, hence the tolerance of the checks below.
  double Elapsed() const { return clock.secondsSinceMidnight() - 12 * 3600; }

  // Members are built in the order declared, so the clock must come before the keyboard that is
  // given it. It starts at noon, the 12 * 3600 that Elapsed() takes off.
  VirtualClock clock;
  std::vector<std::string> snaps;
  ScriptKeyboard keyboard{clock, [this](const std::string& name) { snaps.push_back(name); }};
};

TEST_F(ScriptKeyboardTest, KeysComeInScriptOrderFromPollAndRead) {
  keyboard.push("a Enter");
  keyboard.push("Up");
  EXPECT_EQ(keyboard.poll(), "a");
  EXPECT_EQ(keyboard.read(), "\r");
  EXPECT_EQ(keyboard.poll(), ExtendedKey(72));
  EXPECT_EQ(Elapsed(), 0);
}

TEST_F(ScriptKeyboardTest, ReadByteLeavesTheScanByteForTheNextCall) {
  keyboard.push("Down Left PgUp x");
  // An extended key is a 0 byte followed by a scan byte. readByte() hands out only the 0, and
  // whichever call comes next gets the rest as a single byte.
  EXPECT_EQ(keyboard.readByte(), '\0');
  EXPECT_EQ(keyboard.poll(), std::string(1, 80));
  EXPECT_EQ(keyboard.readByte(), '\0');
  EXPECT_EQ(keyboard.read(), std::string(1, 75));
  EXPECT_EQ(keyboard.readByte(), '\0');
  EXPECT_EQ(keyboard.readByte(), 73);
  EXPECT_EQ(keyboard.readByte(), 'x');
}

TEST_F(ScriptKeyboardTest, PollsReturnNothingWhileAWaitRunsTheClock) {
  keyboard.push("wait:0.5 Esc");
  int emptyPolls = 0;
  std::string key;
  while ((key = keyboard.poll()).empty()) {
    ++emptyPolls;
    ASSERT_LE(emptyPolls, 1000);
  }
  EXPECT_EQ(key, "\x1b");
  // Each empty poll moves the clock on by 0.01 s, so half a second takes 50.
  EXPECT_EQ(emptyPolls, 50);
  EXPECT_NEAR(Elapsed(), 0.5, 1e-7);
}

TEST_F(ScriptKeyboardTest, WaitShorterThanAPollQuantumPassesExactly) {
  keyboard.push("wait:0.015 a");
  // The first poll passes 0.01 s and the second only the 0.005 s left, so the wait does not
  // overshoot.
  EXPECT_EQ(keyboard.poll(), "");
  EXPECT_EQ(keyboard.poll(), "");
  EXPECT_EQ(keyboard.poll(), "a");
  EXPECT_NEAR(Elapsed(), 0.015, 1e-7);
}

TEST_F(ScriptKeyboardTest, ReadConsumesAWholeWaitAtOnce) {
  keyboard.push("wait:2 wait:0.25 b");
  EXPECT_EQ(keyboard.read(), "b");
  EXPECT_NEAR(Elapsed(), 2.25, 1e-7);
}

TEST_F(ScriptKeyboardTest, SnapshotsAreTakenInPassingAndInOrder) {
  keyboard.push("snap:first snap:second c snap:third");
  EXPECT_EQ(keyboard.poll(), "c");
  EXPECT_EQ(snaps, (std::vector<std::string>{"first", "second"}));
  // Nothing follows the last snapshot, so it is taken only when further polls look for a key.
  ExpectPollingEndsTheRun(keyboard, clock);
  EXPECT_EQ(snaps, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(ScriptKeyboardTest, UsedUpScriptThrowsFromEveryKindOfWait) {
  ExpectPollingEndsTheRun(keyboard, clock);
  // Blocking reads get no second of grace, since no key can come any more.
  EXPECT_THROW(keyboard.read(), ScriptExhausted);
  EXPECT_THROW(keyboard.readByte(), ScriptExhausted);
  // The keyboard can still be used after throwing: new script is accepted, and the grace period
  // starts afresh once that is used up.
  keyboard.push("wait:0.01");
  EXPECT_EQ(keyboard.poll(), "");
  ExpectPollingEndsTheRun(keyboard, clock);
}

TEST_F(ScriptKeyboardTest, PendingScanByteOutlivesTheScript) {
  keyboard.push("F1");
  EXPECT_EQ(keyboard.readByte(), '\0');
  EXPECT_EQ(keyboard.poll(), std::string(1, 59));
  ExpectPollingEndsTheRun(keyboard, clock);
}

TEST_F(ScriptKeyboardTest, BadPushedScriptIsRefusedWithItsPosition) {
  try {
    keyboard.push("Up Nope");
    FAIL() << "no exception";
  } catch (const BadKeyScript& bad) {
    EXPECT_STREQ(bad.what(), "key script line 1, column 4: unknown key \"Nope\"");
  }
  ExpectPollingEndsTheRun(keyboard, clock);  // nothing of it was queued
}

TEST_F(ScriptKeyboardTest, LazySourceIsReadOnlyAsKeysAreNeeded) {
  const std::string script = "Up wait:0.02 Down Bad";
  size_t at = 0;
  keyboard.push("x");
  // The cast keeps bytes above 127 from turning negative, where 0xFF would look like the -1 that
  // marks the end.
  keyboard.readLazily(
      [&]() -> int { return at < script.size() ? static_cast<unsigned char>(script[at++]) : -1; });
  EXPECT_EQ(keyboard.poll(), "x");
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(keyboard.poll(), ExtendedKey(72));
  // Two letters and the space that ends the word; nothing of the wait has been read yet.
  EXPECT_EQ(at, 3u);
  EXPECT_EQ(keyboard.read(), ExtendedKey(80));
  EXPECT_NEAR(Elapsed(), 0.02, 1e-7);
  // A bad word in a lazy source comes to light only when it is reached, after the good keys before
  // it were delivered.
  EXPECT_THROW(keyboard.poll(), BadKeyScript);
}

TEST_F(ScriptKeyboardTest, RestIsTheUnusedScriptWithWhatIsLeftOfAWait) {
  keyboard.push("a wait:0.05 \"b c\" snap:z");
  // The first poll takes the a, the next two use up 0.02 s of the wait, and 0.03 s remain.
  keyboard.poll();
  keyboard.poll();
  keyboard.poll();
  EXPECT_EQ(keyboard.rest(), "wait:0.030000 \"b\" \" \" \"c\" snap:z");
}

TEST(ScriptKeyboardRealClockTest, IdlePollingSleepsInsteadOfSpinning) {
  RealClock clock;
  ScriptKeyboard keyboard(clock);
  keyboard.push("wait:0.3 q");
  struct timespec cpuStart {
  }, cpuEnd{}, wallStart{}, wallEnd{};
  // Processor time against elapsed time tells sleeping from spinning: a busy loop would use nearly
  // as much of one as of the other.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
  clock_gettime(CLOCK_MONOTONIC, &wallStart);
  std::string key;
  while ((key = keyboard.poll()).empty()) {
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
  clock_gettime(CLOCK_MONOTONIC, &wallEnd);
  auto seconds = [](const timespec& a, const timespec& b) {
    return (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
  };
  EXPECT_EQ(key, "q");
  double wall = seconds(wallStart, wallEnd);
  EXPECT_GE(wall, 0.3);
  EXPECT_LT(seconds(cpuStart, cpuEnd), wall / 4);
}

TEST(RecordingSpeakerTest, KeepsTonesAndTunesAndLetsTheToneTimePass) {
  VirtualClock clock;
  RecordingSpeaker speaker(&clock);
  speaker.tone(500, 9.1);
  speaker.tone(100, 0.5);
  speaker.play("T120 O3 L8 C D E");
  EXPECT_EQ(speaker.tones(), (std::vector<Tone>{{500, 9.1}, {100, 0.5}}));
  EXPECT_EQ(speaker.tunes(), std::vector<std::string>{"T120 O3 L8 C D E"});
  // Tone lengths are in ticks of 18.2 to the second, so 9.1 + 0.5 ticks take about 0.53 s. The
  // tune adds no time.
  EXPECT_NEAR(clock.secondsSinceMidnight() - 12 * 3600, 9.6 / 18.2, 1e-6);
  speaker.clear();
  EXPECT_TRUE(speaker.tones().empty());
  EXPECT_TRUE(speaker.tunes().empty());
}

}  // namespace
}  // namespace vel
