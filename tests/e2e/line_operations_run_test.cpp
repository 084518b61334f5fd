// The line operations of the plot in whole runs of vel72krt: the sample
// survey loaded, saved with F9, a line derived with F1 and saved on its own,
// and the saved file loaded back in a second run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

std::vector<std::string> Headless(const TempDir& dumps) {
  return HeadlessArgs(dumps.str());
}

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

constexpr const char* kLoad = "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc ";
constexpr const char* kPlot = "Down Enter Enter ";

TEST(LineOperationsRunTest, SaveModifyAndSaveAgainThroughTheMenus) {
  TempDir work, dumps;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  const std::string keys = std::string(kLoad) + kPlot +
                           "F9 \"SAVED\" Enter A "              // every line
                           "F5 snap:status Space "              // the window and back
                           "F1 A Enter Space \"TOTAL\" Enter "  // Q & I of the first line
                           "F9 \"TOTAL\" Enter "
                           "Down Down Down Down Down Down Down Down Down Down Enter S "
                           "snap:plot\n";
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(), keys);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(dumps.read("status.txt").find("Panel    Line    CMO"), std::string::npos);
  const std::string saved = work.read("SAVED.K72");
  EXPECT_EQ(saved.substr(0, 27), "TR72K V1.00 SAVED.K72    PC");
  EXPECT_EQ(Count(saved, "\r\nL   "), 10);
  const std::string total = work.read("TOTAL.K72");
  EXPECT_EQ(Count(total, "\r\nL   "), 1);
  EXPECT_NE(total.find("\r\nL   TOTAL    IV1  N  N 0.0\r\n"), std::string::npos) << total;
  EXPECT_NE(dumps.read("plot.txt").find("F1Modify F2Param"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(work.path()))
    EXPECT_NE(entry.path().extension(), ".SCR") << entry.path();

  // The saved file loads in a second run with every line.
  ProgramRun again = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(),
                                "Enter \"SAVED\" Enter Enter Enter Enter Esc Esc snap:loaded\n");
  EXPECT_EQ(again.exitCode, 3) << again.output;
  EXPECT_NE(dumps.read("loaded.txt").find("Number of profiles    : 10"), std::string::npos)
      << dumps.read("loaded.txt");
}

TEST(LineOperationsRunTest, CurveEditorReplaceThenSave) {
  TempDir work, dumps;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  // F3, line "0", conductivity, the third reading up by 2 (step 1), Replace;
  // then F9 of every line.
  const std::string keys = std::string(kLoad) + kPlot +
                           "F3 Enter Enter Right Right Up Up snap:editing Esc R "
                           "F9 \"EDITED\" Enter A snap:saved\n";
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(), keys);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(dumps.read("editing.txt").find("L:0 St: 10"), std::string::npos)
      << dumps.read("editing.txt");
  const std::string saved = work.read("EDITED.K72");
  EXPECT_NE(saved.find("    10.000    14.143     2.038\r\n"), std::string::npos)
      << saved.substr(0, 400);
  EXPECT_NE(saved.find("     5.000    12.159     2.028\r\n"), std::string::npos);
  EXPECT_NE(dumps.read("saved.txt").find("F1Modify F2Param"), std::string::npos);
}

}  // namespace
}  // namespace vel::testing
