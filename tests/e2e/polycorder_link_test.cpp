// vel72krt against polycorder-sim over a real pseudo-terminal, as scripted
// runs with --com1 and the real clock: the fast copy of ALL with a file
// erased, of one file, of a file the device does not have and with no
// dump program running, a stall in the middle of a file, the slow copy,
// the upload of the logging program and the line test of model 516.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/piped_child.h"
#include "tests/e2e/polycorder_sim_fixture.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

// Main-menu keys from item 1.
constexpr const char* kToCopy = "Right Enter ";            // item 9
constexpr const char* kToUpload = "Right Down Enter ";     // item 10
constexpr const char* kToTest = "Right Down Down Enter ";  // item 11
// From item 1 of the main menu (after any return) to "End Program".
constexpr const char* kEnd = "Down Down Down Down Down Down Down Enter";

void SleepS(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PolycorderLink, AllCopiesAndConvertsTheFilesThereAndReportsTheMissingOne) {
  TempDir work, dumps;
  PolycorderSimulator sim(work);
  ASSERT_TRUE(sim.ready());
  sim.command("remove LINE2");
  PolycorderProgram vel(work, dumps, sim);
  vel.keys(std::string(kToCopy) + "Enter Enter Enter Enter Down Down Down Down Enter");
  const std::string report = vel.snap("report", 60);
  EXPECT_TRUE(
      Contains(report, "Following files are listed in DIRFILE but do not exist in the Polycorder"))
      << report;
  EXPECT_TRUE(Contains(report, "LINE2"));
  vel.keys(std::string("x Down Enter ") + kEnd);
  EXPECT_EQ(vel.end(30), 0);
  EXPECT_TRUE(work.read("LINE1.K72").starts_with("TR72K V1.00 LINE1      J.SMITH   \r\n"));
  EXPECT_TRUE(Contains(work.read("LINE1.K72"), "SV11    75.000   415.000    -3.686\r\n"));
  EXPECT_TRUE(Contains(work.read("GPSLINE.K72"), "   412.000    -3.600 15:42:09.30\r\n"));
  EXPECT_FALSE(work.exists("LINE2.K72"));
  EXPECT_FALSE(work.exists("VEL_V320.TMP"));
  EXPECT_FALSE(work.exists("VEL_V322.TMP"));
  EXPECT_TRUE(Contains(sim.log(), "end of transfer"));
}

TEST(PolycorderLink, SingleFilesMissingFilesAndNoAnswer) {
  struct Case {
    const char* name;
    const char* simCommand;
    const char* request;
    const char* shown;
  };
  const Case cases[] = {
      {"one file", "", "LINE2", "Files copied from Polycorder"},
      {"not there", "", "NOPE", "File NOPE does not exist in the Polycorder"},
      {"no dump program", "mode off", "LINE1", " NO CONNECTION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir work, dumps;
    PolycorderSimulator sim(work);
    ASSERT_TRUE(sim.ready());
    if (*c.simCommand) sim.command(c.simCommand);
    PolycorderProgram vel(work, dumps, sim);
    vel.keys(std::string(kToCopy) + "Enter Enter Enter \"" + c.request +
             "\" Enter Down Down Down Down Enter");
    const std::string screen = vel.snap("after", 30);
    EXPECT_TRUE(Contains(screen, c.shown)) << screen;
    // Out of the copy screens (after the key the messages wait for).
    vel.keys(std::string("x Down Down Enter ") + kEnd);
    EXPECT_EQ(vel.end(30), 0);
    EXPECT_EQ(work.exists(std::string(c.request) + ".K72"), std::string(c.name) == "one file");
  }
}

TEST(PolycorderLink, AStallOfMoreThanASecondEndsTheFileWithItsEndLine) {
  TempDir work, dumps;
  PolycorderSimulator sim(work);
  ASSERT_TRUE(sim.ready());
  sim.command("stallafter 14 3");  // up to the first reading
  PolycorderProgram vel(work, dumps, sim);
  vel.keys(std::string(kToCopy) + "Enter Enter Enter \"LINE1\" Enter Down Down Down Down Enter");
  vel.snap("after", 30);
  vel.keys(std::string("Down Down Enter ") + kEnd);
  EXPECT_EQ(vel.end(30), 0);
  // The lines up to the stall came; the file ends there.
  const std::string copy = work.read("LINE1");
  EXPECT_TRUE(copy.ends_with("I25\r\nTc  125 -412\r\n&\r\n")) << copy;
  EXPECT_TRUE(work.read("LINE1.K72").ends_with("SV11     0.000   412.000    -3.600\r\n"));
  EXPECT_TRUE(Contains(sim.log(), "acknowledged early"));
}

TEST(PolycorderLink, TheSlowModeAsksForEachLine) {
  TempDir work, dumps;
  PolycorderSimulator sim(work);
  ASSERT_TRUE(sim.ready());
  sim.command("send LINE1");
  PolycorderProgram vel(work, dumps, sim);
  vel.keys(std::string(kToCopy) + "Esc Enter Enter \"line1\" Enter Down Down Down Enter x");
  const std::string menu = vel.snap("menu", 30);
  EXPECT_TRUE(Contains(menu, "Transmitted file             : LINE1")) << menu;
  vel.keys(std::string("Down Enter ") + kEnd);
  EXPECT_EQ(vel.end(30), 0);
  EXPECT_TRUE(work.read("LINE1").starts_with("DAT:"));
  EXPECT_TRUE(Contains(work.read("LINE1.K72"), "SV11    75.000   415.000    -3.686\r\n"));
}

TEST(PolycorderLink, UploadOfTheLoggingProgramEndsAtItsEndLine) {
  TempDir work, dumps;
  std::string program;
  for (int i = 1; i < 2319; ++i) program += "PROGRAM LINE " + std::to_string(i) + "\r\n";
  program += "#\r\nNOT SENT\r\n";
  work.write("TR72KRT", program);
  // Paced faster than 9600 baud so the 2319 round trips take seconds.
  PolycorderSimulator sim(work, {"--baud", "115200"});
  ASSERT_TRUE(sim.ready());
  PolycorderProgram vel(work, dumps, sim);
  vel.keys(std::string(kToUpload) + "\"TR72KRT\" Enter");
  SleepS(1.5);  // the port is open: the Polycorder may ask
  sim.command("receive TR72KRT");
  const std::string done = vel.snap("done", 60);
  EXPECT_TRUE(Contains(done, "File TR72KRT is transferred to Polycorder")) << done;
  vel.keys(std::string("x Esc ") + kEnd);
  EXPECT_EQ(vel.end(30), 0);
  const std::string received = work.read("poly/TR72KRT");
  EXPECT_TRUE(received.starts_with("PROGRAM LINE 1\r\n"));
  EXPECT_TRUE(received.ends_with("PROGRAM LINE 2318\r\n#\r\n"));
  EXPECT_TRUE(Contains(sim.log(), "received TR72KRT (2319 lines)"));
}

TEST(PolycorderLink, LineTestOfModel516InBothDirections) {
  TempDir work, dumps;
  PolycorderSimulator sim(work, {"--model", "516"});
  ASSERT_TRUE(sim.ready());
  sim.command("mode terminal");
  PolycorderProgram vel(work, dumps, sim);
  vel.keys(std::string(kToTest) + "5 P");
  SleepS(1);
  sim.command("type HELLO FROM 516");
  // The wait for the Polycorder polls the keyboard: short waits keep it going.
  std::string shown;
  for (int i = 0; i < 100 && !Contains(shown, "HELLO FROM 516"); ++i) {
    vel.keys("wait:0.1");
    shown = vel.snap("p" + std::to_string(i), 10);
  }
  EXPECT_TRUE(Contains(shown, "  ----> HELLO FROM 516")) << shown;
  sim.command("type Z");
  // Z ends that direction: the next pass asks for one again.
  for (int i = 0; i < 100 && Contains(shown, "---->"); ++i) {
    vel.keys("wait:0.1");
    shown = vel.snap("z" + std::to_string(i), 10);
  }
  EXPECT_FALSE(Contains(shown, "---->")) << shown;
  vel.keys(std::string("C \"abc\" Enter \"z\" Enter Esc ") + kEnd);
  EXPECT_EQ(vel.end(30), 0);
  SleepS(0.5);
  const std::string log = sim.log();
  EXPECT_TRUE(Contains(log, "shown: abc")) << log;
  EXPECT_TRUE(Contains(log, "shown: z"));
  EXPECT_TRUE(Contains(log, "shown:   TURN ME OFF           Please !"));
}

}  // namespace
}  // namespace vel::testing
