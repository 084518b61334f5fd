#include "sim/instrument_sim.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "logger/instrument_record.h"
#include "platform/posix/posix_serial.h"
#include "platform/posix/pseudo_terminal.h"
#include "sim/sim_pacer.h"

namespace vel {
namespace {

constexpr const char* kInstrumentLine = "COM1:9600,N,8,1,RS,DS";

// The simulator plays the instrument on a pseudo-terminal; the logger's
// side reads COM1, mapped to the pseudo-terminal's far side, the way the
// logger does: at least 26 characters, the record found and decoded.
class SimOverPty : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty.open()); }

  std::unique_ptr<SerialPort> OpenPort() {
    PosixSerialPorts ports({pty.devicePath(), "", "", ""});
    auto port = ports.open(kInstrumentLine);
    EXPECT_TRUE(port.ok()) << port.code();
    return port.ok() ? std::move(*port) : nullptr;
  }

  void SendRecords(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string bytes = sim.NextRecord(0);
      ASSERT_EQ(::write(pty.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
  }

  // One reception as the logger takes it; 0 or a failure code.
  int Receive(SerialPort& port) {
    for (int tries = 0; tries < 100; ++tries) {
      auto waiting = port.waiting();
      if (!waiting.ok()) return waiting.code();
      if (*waiting >= 26) break;
      port.waitReadable(20);
      ::poll(nullptr, 0, 5);
    }
    auto text = port.readAll();
    if (!text.ok()) return text.code();
    const auto record = FindInstrumentRecord(*text);
    if (!record) return -1;
    DecodeRecord(state, *record, 'B', condChanged, inphaseChanged);
    return 0;
  }

  PseudoTerminal pty;
  // One value for every record: whichever record a reception yields decodes alike.
  InstrumentSim sim{{{412, -3.6f}}};
  InstrumentState state;
  bool condChanged = false, inphaseChanged = false;
};

TEST_F(SimOverPty, RecordsDecodeToTheWantedValues) {
  auto port = OpenPort();
  ASSERT_TRUE(port);
  SendRecords(2);
  ASSERT_EQ(Receive(*port), 0);
  EXPECT_FLOAT_EQ(state.reading[1], 412);
  EXPECT_FLOAT_EQ(state.reading[2], -3.6f);
  EXPECT_EQ(state.reportedMode, 'V');
  EXPECT_EQ(state.triggerState, '0');
}

TEST_F(SimOverPty, SwitchesShowUpInTheDecodedState) {
  auto port = OpenPort();
  ASSERT_TRUE(port);
  // Two records a reception: the switches hold for both of them.
  ASSERT_TRUE(sim.Command("mode H", 0).ok);
  ASSERT_TRUE(sim.Command("range 0", 0).ok);
  ASSERT_TRUE(sim.Command("trigger 2", 0).ok);
  SendRecords(2);
  ASSERT_EQ(Receive(*port), 0);
  EXPECT_EQ(state.reportedMode, 'H');
  EXPECT_EQ(state.triggerState, '1');
  EXPECT_EQ(state.condRange, 100);
  EXPECT_EQ(state.inphaseRange, 100);
  EXPECT_TRUE(condChanged && inphaseChanged);
  EXPECT_NEAR(state.reading[1], 412, 0.05);  // the counts follow the range
  EXPECT_NEAR(state.reading[2], -3.6, 0.002);

  // Fine resolution on range 100 would need a count beyond the 5 characters.
  ASSERT_TRUE(sim.Command("fine on", 0).ok);
  ASSERT_TRUE(sim.Command("range 3", 0).ok);
  SendRecords(2);  // the trigger is released after its 2 records
  ASSERT_EQ(Receive(*port), 0);
  EXPECT_EQ(state.triggerState, '0');
  EXPECT_FLOAT_EQ(state.condFactor, -0.125f);
  EXPECT_NEAR(state.reading[1], 412, 0.01);
  EXPECT_NEAR(state.reading[2], -3.6, 0.0002);
}

TEST_F(SimOverPty, NoiseBeforeARecordIsSkipped) {
  auto port = OpenPort();
  ASSERT_TRUE(port);
  ASSERT_TRUE(sim.Command("noise 5", 0).ok);
  SendRecords(3);
  ASSERT_EQ(Receive(*port), 0);
  EXPECT_FLOAT_EQ(state.reading[1], 412);
}

TEST_F(SimOverPty, HangUpGives57AndThePortOpensAgainWhenTheLineIsBack) {
  auto port = OpenPort();
  ASSERT_TRUE(port);
  SendRecords(2);
  ASSERT_EQ(Receive(*port), 0);

  pty.close();  // what "hangup" does
  EXPECT_EQ(Receive(*port), err::kDeviceIo);
  EXPECT_EQ(port->waiting().code(), err::kDeviceIo);
  port.reset();

  ASSERT_TRUE(pty.open());  // the simulator is back, on a new line
  auto again = OpenPort();
  ASSERT_TRUE(again);
  SendRecords(2);
  EXPECT_EQ(Receive(*again), 0);
}

TEST(InstrumentSim, StatusByteFollowsTheSwitches) {
  InstrumentSim sim;
  const struct {
    const char* command;
    int status;
  } kSteps[] = {
      {"", 32 + 3},       {"mode H", 3},        {"range 1", 1},           {"fine on", 16 + 1},
      {"mode V", 48 + 1}, {"fine off", 32 + 1}, {"trigger", 64 + 32 + 1},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.command);
    ASSERT_TRUE(sim.Command(step.command, 0).ok);
    EXPECT_EQ(sim.status(), step.status);
  }
  sim.NextRecord(0);  // "trigger" alone holds for one record
  EXPECT_EQ(sim.status(), 32 + 1);
}

TEST(InstrumentSim, BadCommandsAreRefusedAndChangeNothing) {
  const char* kBad[] = {"mode X",     "range 4",     "range -1", "range 1.5",
                        "fine maybe", "stall",       "noise -3", "trigger 0",
                        "trigger x",  "hangup soon", "jump",     "mode V H"};
  for (const char* command : kBad) {
    SCOPED_TRACE(command);
    InstrumentSim sim;
    const SimCommandResult result = sim.Command(command, 0);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(sim.status(), 32 + 3);
  }
}

TEST(InstrumentSim, StallNoiseHangUpAndQuit) {
  InstrumentSim sim;
  ASSERT_TRUE(sim.Command("stall 2", 10).ok);
  EXPECT_EQ(sim.NextRecord(11.9), "");
  EXPECT_EQ(sim.NextRecord(12).size(), 13u);
  ASSERT_TRUE(sim.Command("noise 7", 12).ok);
  const std::string noisy = sim.NextRecord(12);
  EXPECT_EQ(noisy.size(), 20u);
  EXPECT_EQ(noisy[7], 'T');
  EXPECT_EQ(sim.NextRecord(12).size(), 13u);  // the noise is sent once
  EXPECT_EQ(sim.Command("hangup 3", 0).hangUpSeconds, 3);
  EXPECT_EQ(sim.Command("hangup", 0).hangUpSeconds, 2);
  EXPECT_TRUE(sim.Command("quit", 0).quit);
}

TEST(InstrumentSim, ProfileIsASmoothAnomalyThatRepeats) {
  const SimValues far = ProfileValues(0);
  const SimValues peak = ProfileValues(500);  // 50 m along
  EXPECT_NEAR(far.conductivity, 30, 0.01);
  EXPECT_NEAR(peak.conductivity, 100, 0.01);
  EXPECT_NEAR(peak.inphase, -2.5, 0.01);
  EXPECT_FLOAT_EQ(ProfileValues(1500).conductivity, peak.conductivity);
  for (long i = 0; i < 1000; ++i) {
    EXPECT_LT(std::abs(ProfileValues(i + 1).conductivity - ProfileValues(i).conductivity), 1.0f);
  }
  // The counts sent give the profile back through the range factors.
  InstrumentSim sim;
  InstrumentState state;
  bool c = false, i = false;
  for (int k = 0; k < 500; ++k) sim.NextRecord(0);
  DecodeRecord(state, sim.NextRecord(0), 'B', c, i);
  EXPECT_NEAR(state.reading[1], 100, 0.5);
  EXPECT_NEAR(state.reading[2], -2.5, 0.0288);
}

TEST(ParseSimValues, LinesOfTwoNumbers) {
  int badLine = 0;
  const auto values = ParseSimValues("# cond inphase\n412 -3.6\n\n  25\t0.288 \n", badLine);
  ASSERT_TRUE(values);
  ASSERT_EQ(values->size(), 2u);
  EXPECT_FLOAT_EQ((*values)[1].conductivity, 25);
  EXPECT_FLOAT_EQ((*values)[1].inphase, 0.288f);
  EXPECT_FALSE(ParseSimValues("1 2\n3\n", badLine));
  EXPECT_EQ(badLine, 2);
  EXPECT_FALSE(ParseSimValues("1 2 3\n", badLine));
  EXPECT_FALSE(ParseSimValues("1 x\n", badLine));
}

TEST(SimPacer, RecordsAtTheRateAndCharactersAtTheBaud) {
  SimPacer pacer(10, 9600, 100);
  EXPECT_TRUE(pacer.recordDue(100));
  EXPECT_FALSE(pacer.recordDue(100.05));
  pacer.queue("0123456789abc", 100);
  EXPECT_EQ(pacer.dueBytes(100), "0");  // one character time each
  EXPECT_EQ(pacer.dueBytes(100.0021), "12");
  EXPECT_EQ(pacer.dueBytes(100.0021), "");
  EXPECT_NEAR(pacer.secondsToNext(100.0021), 0.0010, 0.0002);
  EXPECT_EQ(pacer.dueBytes(101), "3456789abc");
  EXPECT_TRUE(pacer.recordDue(100.1));
  // A late caller gets one record, not the missed ones at once.
  EXPECT_TRUE(pacer.recordDue(105));
  EXPECT_FALSE(pacer.recordDue(105.05));
  EXPECT_NEAR(pacer.secondsToNext(105.05), 0.05, 1e-9);
}

}  // namespace
}  // namespace vel
