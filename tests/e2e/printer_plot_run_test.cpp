// The dot-matrix plot of the built processing program: F8 on the plot, the
// printer plot menu, and its stream on LPT1 mapped to a file and to a
// command, and the preview.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the sample survey, plots it, prints it from the printer plot menu
// and ends the program there.
constexpr const char* kPrintAndEnd =
    "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc Down Enter Enter "
    "F8 D Enter wait:5 Right Down Down Down Down Down Down Down Down Down Enter\n";

std::vector<std::string> Args(const TempDir& dumps, const std::string& lpt1) {
  return {"--headless", "--clock", "virtual", "--keys", "-", "--dump", dumps.str(), "--lpt1", lpt1};
}

TEST(PrinterPlotRun, AFileAndAPrintCommandGetTheSameBytes) {
  TempDir work, dumps;
  work.write("SURVEY.K72", ReadWhole(std::string(VEL_SOURCE_DIR) + "/data/SURVEY.K72"));
  ProgramRun toFile = RunProgram(BuiltProgram("vel72krt"), Args(dumps, work.file("file.prn")),
                                 work.str(), kPrintAndEnd);
  EXPECT_EQ(toFile.exitCode, 0) << toFile.output;
  ProgramRun toCommand = RunProgram(BuiltProgram("vel72krt"),
                                    Args(dumps, "|sh -c 'cat > \"$0\"' " + work.file("piped.prn")),
                                    work.str(), kPrintAndEnd);
  EXPECT_EQ(toCommand.exitCode, 0) << toCommand.output;
  const std::string bytes = work.read("file.prn");
  ASSERT_GT(bytes.size(), 50000u);
  EXPECT_EQ(bytes.substr(0, 4),
            "\x1bO\x1b"
            "A");
  EXPECT_EQ(work.read("piped.prn"), bytes);
  EXPECT_TRUE(work.exists("PRNT72K.INI"));
}

TEST(PrinterPlotRun, ThePreviewKeyWritesAPngAndPrintsNothing) {
  TempDir work, dumps;
  work.write("SURVEY.K72", ReadWhole(std::string(VEL_SOURCE_DIR) + "/data/SURVEY.K72"));
  const std::string keys =
      "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc Down Enter Enter "
      "F8 D P \"page\" Enter wait:5 snap:written\n";
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), Args(dumps, work.file("file.prn")), work.str(), keys);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(dumps.read("written.txt").find("Preview written to page.PNG"), std::string::npos);
  EXPECT_EQ(work.read("page.PNG").substr(1, 3), "PNG");
  EXPECT_FALSE(work.exists("file.prn"));
}

}  // namespace
}  // namespace vel::testing
