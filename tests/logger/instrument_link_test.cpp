#include "logger/instrument_link.h"

#include <gtest/gtest.h>

#include "logger/instrument_record.h"
#include "platform/memory/virtual_clock.h"
#include "tests/logger/scripted_serial_port.h"

namespace vel {
namespace {

using testing::ScriptedSerialPort;

TEST(ElapsedSeconds, CarriesDifferencesAcrossMidnight) {
  struct Case {
    double start, end, elapsed;
  };
  const Case kCases[] = {
      {100.0, 100.5, 0.5},
      {86399.8, 0.3, 0.5},    // midnight passed
      {86399.0, 86399.0, 0},  // no time
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.start);
    EXPECT_NEAR(ElapsedSeconds(c.start, c.end), c.elapsed, 1e-9);
  }
}

TEST(PacingUsesReception, DropsReceptionsSoonerThanTheInterval) {
  struct Case {
    double lastUsed, arrival;
    bool used;
  };
  const Case kCases[] = {
      {10.0, 10.3, false},                          // 0.3 s after the last used one
      {10.0, 10.5, true},                           // just at the interval
      {10.0, 10.7, true},   {86399.9, 0.2, false},  // 0.3 s across midnight
      {86399.9, 0.4, true},                         // 0.5 s across midnight: not a wait of a day
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arrival);
    EXPECT_EQ(PacingUsesReception(c.arrival, c.lastUsed, 0.5f), c.used);
  }
}

std::string TwoRecords() {
  return EncodeInstrumentRecord(99, 125, -412) + EncodeInstrumentRecord(99, 125, -412);
}

TEST(ReceiveReception, TakesAllCharactersOnceTwentySixHaveCome) {
  VirtualClock clock({2000, 1, 1, 12, 0, 0});
  ScriptedSerialPort port(clock);
  port.Arrive(0.2, TwoRecords().substr(0, 20));
  port.Arrive(0.4, TwoRecords().substr(20) + "T");
  const ReceptionOutcome outcome = ReceiveReception(clock, port);
  ASSERT_EQ(outcome.kind, ReceptionOutcome::Kind::kReceived);
  EXPECT_EQ(outcome.reception.text, TwoRecords() + "T");
  EXPECT_NEAR(outcome.reception.arrivalTime, 12 * 3600 + 0.4, 0.01);
}

TEST(ReceiveReception, GivesUpWhenTwentySixCharactersTakeLongerThanASecond) {
  struct Case {
    const char* name;
    int characters;  // arriving at once; fewer than 26 never complete
  };
  const Case kCases[] = {{"silent line", 0}, {"25 characters", 25}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VirtualClock clock({2000, 1, 1, 12, 0, 0});
    ScriptedSerialPort port(clock);
    if (c.characters > 0)
      port.Arrive(0.1, TwoRecords().substr(0, static_cast<size_t>(c.characters)));
    port.Arrive(1.2, TwoRecords());  // too late
    const double t0 = clock.secondsSinceMidnight();
    EXPECT_EQ(ReceiveReception(clock, port).kind, ReceptionOutcome::Kind::kGivenUp);
    const double waited = clock.secondsSinceMidnight() - t0;
    EXPECT_GT(waited, 1.0);
    EXPECT_LT(waited, 1.1);
  }
}

TEST(ReceiveReception, ReceptionAcrossMidnightIsNotGivenUp) {
  VirtualClock clock({2000, 1, 1, 23, 59, 59});
  clock.sleep(0.8);
  ScriptedSerialPort port(clock);
  port.Arrive(0.5, TwoRecords());  // 0.3 s after midnight
  const ReceptionOutcome outcome = ReceiveReception(clock, port);
  ASSERT_EQ(outcome.kind, ReceptionOutcome::Kind::kReceived);
  EXPECT_NEAR(outcome.reception.arrivalTime, 0.3, 0.01);
}

TEST(ReceiveReception, PortFailureIsReportedWithItsCode) {
  VirtualClock clock;
  ScriptedSerialPort port(clock);
  port.FailWith(err::kCommBufferOverflow);
  const ReceptionOutcome outcome = ReceiveReception(clock, port);
  EXPECT_EQ(outcome.kind, ReceptionOutcome::Kind::kFailed);
  EXPECT_EQ(outcome.failureCode, err::kCommBufferOverflow);
}

}  // namespace
}  // namespace vel
