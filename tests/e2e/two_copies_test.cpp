// Two copies of the processing program in one folder at once, and a scratch
// file cut short under a running copy: the points a copy keeps past the
// first 6000 never die with another program's file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/piped_child.h"
#include "tests/e2e/process_tools.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

constexpr int kPoints = 6500;  // the last 500 live in the scratch file

std::string ReadingRow(int i) {
  char text[64];
  std::snprintf(text, sizeof text, "%10.3f%10.3f%10.3f", 5.0 * i, 10.0 + i % 100, 1.5);
  return text;
}

// One line of kPoints readings.
std::string BigSurvey() {
  std::string text =
      "TR72K V1.00 R72K BIG.K72\r\nL   BIG      BV1  N Y.5\r\nT   10-14-1996 09:12:00\r\n";
  for (int i = 0; i < kPoints; ++i) text += "SV10" + ReadingRow(i) + "\r\n";
  return text;
}

std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Headless(const TempDir& dumps) {
  return HeadlessArgs(dumps.str());
}

// Keys from the start screen: item 1 loads all lines of `file` in mode V,
// orientation 1; item 6 lists every line to the file `name` (twelve
// characters end the name at once, a shorter one needs Enter).
std::string LoadKeys(const std::string& file) {
  return "Enter \"" + file + "\" Enter Enter Enter Enter Esc Esc ";
}
std::string ListToFileKeys(const std::string& name) {
  return "Down Down Down Down Down Enter C \"" + name + "\" " + (name.size() < 12 ? "Enter " : "") +
         "Enter ";
}

// Copy A, kept running on its key pipe while the test acts beside it.
class RunningCopy {
 public:
  explicit RunningCopy(const TempDir& work)
      : child_(BuiltProgram("vel72krt"), Headless(dumps_), work.str(), work.file("a.log")) {}

  // Sends keys ending in a snapshot and waits until the snapshot shows
  // `expected`; its text. A screen that works polls the keyboard and would
  // wait on the pipe for a key: a long wait lets it go on, and passes at
  // once when the next screen reads a key, where the snapshot is taken.
  std::string Act(const std::string& keys, const std::string& snap, const std::string& expected) {
    child_.send(keys + " wait:10000 snap:" + snap + "\n");
    std::string shown;
    WaitUntil([&] {
      shown = dumps_.read(snap + ".txt");
      return shown.find(expected) != std::string::npos;
    });
    return shown;
  }
  // Ends the script; the exit code (3 for a used-up script, 128 + signal).
  int End() {
    child_.closeInput();
    return child_.wait(30);
  }

 private:
  TempDir dumps_;
  PipedChild child_;
};

TEST(TwoCopiesTest, TheSecondCopyCannotWriteOverTheFirstCopysScratchFile) {
  TempDir work, dumpsB;
  work.write("BIG.K72", BigSurvey());
  work.write("SURVEY.K72", SourceFile("SURVEY.K72"));
  RunningCopy a(work);
  const std::string loaded = a.Act(LoadKeys("BIG"), "loaded", "Number of data points :");
  ASSERT_NE(loaded.find("Number of data points : 6500"), std::string::npos) << loaded;
  const std::string scratchBefore = work.read("VEL72KRT.TMP");
  ASSERT_GE(scratchBefore.size(), 18u * 500);

  // Copy B takes the next scratch name, then tries A's file as the listing
  // and as the contour file, answering Overwrite.
  const std::string keysB = LoadKeys("SURVEY") + ListToFileKeys("vel72krt.tmp") +
                            "snap:listing x Down Down Enter Down Enter \"VEL72KRT.TMP\" "
                            "snap:contour O snap:again\n";
  ProgramRun b = RunProgram(BuiltProgram("vel72krt"), Headless(dumpsB), work.str(), keysB);
  EXPECT_EQ(b.exitCode, 3) << b.output;
  EXPECT_TRUE(work.exists("VEL72K01.TMP"));
  EXPECT_NE(dumpsB.read("listing.txt").find("vel72krt.tmp holds the entered data,"),
            std::string::npos)
      << dumpsB.read("listing.txt");
  EXPECT_NE(dumpsB.read("contour.txt").find("VEL72KRT.TMP holds the entered data,"),
            std::string::npos)
      << dumpsB.read("contour.txt");
  EXPECT_NE(dumpsB.read("again.txt").find("Enter name for file to be created"), std::string::npos);
  const std::string scratchAfter = work.read("VEL72KRT.TMP");
  EXPECT_TRUE(scratchAfter == scratchBefore)
      << "A's scratch file changed: " << scratchBefore.size() << " bytes before, "
      << scratchAfter.size() << " after";

  // A still lists every point it loaded.
  a.Act(ListToFileKeys("A.TXT"), "listed", "Enter Data Files");
  const std::string listed = work.read("A.TXT");
  for (int i : {0, 5999, 6000, kPoints - 1}) {
    char row[64];
    std::snprintf(row, sizeof row, "%11.3f%11.3f", 5.0 * i, 10.0 + i % 100);
    EXPECT_NE(listed.find(row), std::string::npos) << "point " << i + 1 << ": " << row;
  }
  EXPECT_EQ(a.End(), 3);
}

TEST(TwoCopiesTest, AScratchFileCutShortUnderACopyIsReportedNotListedAsZeros) {
  TempDir work;
  work.write("BIG.K72", BigSurvey());
  RunningCopy a(work);
  a.Act(LoadKeys("BIG"), "loaded", "Number of data points : 6500");
  // Another program empties the file, as one writing its own file of that
  // name would.
  ASSERT_EQ(truncate(work.file("VEL72KRT.TMP").c_str(), 0), 0);

  const std::string told = a.Act(ListToFileKeys("A.TXT"), "told", "was cut short");
  EXPECT_NE(told.find("Points past 6000 were lost: VEL72KRT.TMP was cut short"), std::string::npos)
      << told;
  EXPECT_NE(told.find("Clean Program Memory and enter the data files again"), std::string::npos);
  const std::string listed = work.read("A.TXT");
  char last[64];
  std::snprintf(last, sizeof last, "%11.3f", 5.0 * 5999);
  EXPECT_NE(listed.find(last), std::string::npos) << "points in memory are listed";
  EXPECT_EQ(listed.find("      0.000      0.000"), std::string::npos) << "no zeros as data";

  // Told once: the next listing stops in the same place without a word.
  const std::string again = a.Act("x " + ListToFileKeys("B.TXT"), "again", "Enter Data Files");
  EXPECT_EQ(again.find("was cut short"), std::string::npos) << again;

  // Clean Program Memory makes the store whole again.
  a.Act("Right Down Down Down Down Down Down Down Enter " + LoadKeys("BIG"), "reloaded",
        "Number of data points : 6500");
  a.Act(ListToFileKeys("C.TXT"), "relisted", "Enter Data Files");
  char end[64];
  std::snprintf(end, sizeof end, "%11.3f", 5.0 * (kPoints - 1));
  EXPECT_NE(work.read("C.TXT").find(end), std::string::npos);
  EXPECT_EQ(a.End(), 3);
}

}  // namespace
}  // namespace vel::testing
