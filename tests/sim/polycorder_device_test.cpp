// The simulated Polycorder on its own: the forms of the dump program's
// replies, DIRFILE with its end line, the lines after 10 and the
// acknowledgement, the file output of mode 2-2, the input of mode 3-2 and
// the pacing at the line rate.

#include "sim/polycorder_device.h"

#include <gtest/gtest.h>

namespace vel::testing {
namespace {

PolycorderFiles TwoFiles() {
  return {{"A1", {"$SRT72K", "B", "V"}}, {"B2", {"$GGP72K", "Q"}}};
}

// Everything the device has to send by `nowS` (far later than it needs).
std::string All(PolycorderDevice& device, double nowS = 1000) {
  return device.dueBytes(nowS);
}

TEST(PolycorderDevice, RepliesAreTenCharactersAndLinesFollowTen) {
  PolycorderDevice device(TwoFiles(), 9600, 0);
  EXPECT_EQ(All(device, 1), "READY\r\n");
  device.receive("A1\r", 1);
  EXPECT_EQ(All(device, 2), "        3\r");
  device.receive(" 10 \r", 2);
  EXPECT_EQ(All(device, 3), "$SRT72K\rB\rV\r");
  device.receive(" 10 \r", 3);  // the acknowledgement
  device.receive("NONE\r", 3);
  EXPECT_EQ(All(device, 4), "       -1\r");
  device.receive("XXXXX????\r", 4);
  EXPECT_EQ(All(device, 5), "READY\r\n");
  const std::vector<std::string> events{"request A1", "lines 3 (12 characters)", "acknowledged",
                                        "request NONE", "end of transfer"};
  EXPECT_EQ(device.takeEvents(), events);
}

TEST(PolycorderDevice, DirfileListsTheFilesAsTheyStoodAndCountsItsEndLine) {
  PolycorderDevice device(TwoFiles(), 9600, 0);
  All(device);
  device.Command("remove B2", 0);
  device.receive("ALL\r", 1);
  EXPECT_EQ(All(device), "        3\r");
  device.receive("10\r", 2);
  EXPECT_EQ(All(device), "A1\rB2\r&\r");
  device.receive("10\r", 3);
  device.receive("B2\r", 3);
  EXPECT_EQ(All(device), "       -1\r");
  device.Command("dirfile off", 4);
  device.receive("ALL\r", 4);
  EXPECT_EQ(All(device), "       -1\r");
}

TEST(PolycorderDevice, ARequestOrAnEarlyAcknowledgementStopsALongFile) {
  PolycorderDevice device({{"BIG", std::vector<std::string>(100, "Tc  125 -412 ")}}, 9600, 0);
  All(device);
  device.receive("BIG\r", 0);
  All(device);
  device.receive("10\r", 10);
  const std::string first = device.dueBytes(10.05);  // 0.05 s at 960 a second
  EXPECT_GE(first.size(), 47u);
  EXPECT_LE(first.size(), 49u);
  device.receive("10\r", 10.05);
  EXPECT_EQ(All(device), "");
  EXPECT_EQ(device.takeEvents().back(), "acknowledged early");
}

TEST(PolycorderDevice, AStallAfterSomeLinesHoldsTheRest) {
  PolycorderDevice device({{"F", {"L1", "L2", "L3"}}}, 9600, 0);
  All(device);
  device.Command("stallafter 2 1.5", 0);
  device.receive("F\r", 0);
  All(device, 1);
  device.receive("10\r", 1);
  EXPECT_EQ(device.dueBytes(1.5), "L1\rL2\r");
  EXPECT_EQ(device.dueBytes(2.4), "");
  EXPECT_EQ(device.dueBytes(3), "L3\r");
}

// Characters lost on the line: the next ones waiting never go out, and a
// stall after some lines still comes after the same lines.
TEST(PolycorderDevice, DroppedCharactersNeverGoOut) {
  PolycorderDevice device({{"F", {"L1", "L2", "L3"}}}, 9600, 0);
  All(device);
  device.Command("stallafter 2 1.5", 0);
  device.receive("F\r", 0);
  All(device, 1);
  device.receive("10\r", 1);
  EXPECT_TRUE(device.Command("drop 3", 1).ok);
  EXPECT_EQ(device.dueBytes(1.5), "L2\r");
  EXPECT_EQ(device.dueBytes(2.4), "");
  EXPECT_EQ(device.dueBytes(3), "L3\r");
  EXPECT_FALSE(device.Command("drop none", 3).ok);
}

TEST(PolycorderDevice, FileOutputSendsALineForEachA) {
  PolycorderDevice device(TwoFiles(), 9600, 0);
  device.Command("send B2", 0);
  std::string got;
  for (int i = 0; i < 7; ++i) {
    device.receive("A", i);
    got += All(device, i + 0.5);
  }
  EXPECT_EQ(got, "DAT\rB2\r@GP72\r|$GGP72K\r\n|Q\r\n&\r\n");
}

TEST(PolycorderDevice, FileInputAsksForEachLineUntilTheEndLine) {
  PolycorderDevice device({}, 9600, 0);
  device.Command("receive UP.TXT", 0);
  EXPECT_EQ(All(device, 1), "\r");
  device.receive("FIRST\r\n", 1);
  EXPECT_EQ(All(device, 2), "\r");
  device.receive("#\r\n", 2);
  EXPECT_EQ(All(device, 3), "");
  const auto [name, lines] = device.takeReceived();
  EXPECT_EQ(name, "UP.TXT");
  EXPECT_EQ(lines, (std::vector<std::string>{"FIRST", "#"}));
}

TEST(PolycorderDevice, TerminalShowsLinesAndSendsTypedText) {
  PolycorderDevice device({}, 1200, 0);
  device.Command("mode terminal", 0);
  device.receive("HELLO\r\n", 0);
  EXPECT_EQ(device.shown(), std::vector<std::string>{"HELLO"});
  EXPECT_TRUE(device.Command("type 123", 0).ok);
  // At 1200 baud a character takes 1/120 s: three by 0.02 s.
  EXPECT_EQ(device.dueBytes(0.02), "123");
  EXPECT_EQ(device.dueBytes(1), "\r");
  EXPECT_FALSE(device.Command("fly away", 0).ok);
}

}  // namespace
}  // namespace vel::testing
