// README's first command on a clean copy of the tree: `make run` sets up,
// builds and starts the processing program on the sample data in a fresh
// run/ folder, in a terminal as a new user would type it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "tests/e2e/process_tools.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::minutes;

// What a fresh clone holds: the files git knows (and new ones not yet
// added, so a developer's test sees their own tree), without any build.
void CopyTree(const fs::path& from, const fs::path& to) {
  ToolRun listed = RunTool(
      {"git", "-C", from.string(), "ls-files", "-z", "--cached", "--others", "--exclude-standard"});
  ASSERT_EQ(listed.exitCode, 0) << "the source tree is not a git checkout";
  std::stringstream names(listed.output);
  std::string name;
  while (std::getline(names, name, '\0')) {
    const fs::path source = from / name;
    if (!fs::is_regular_file(fs::symlink_status(source))) continue;  // deleted, not committed
    fs::create_directories((to / name).parent_path());
    fs::copy_file(source, to / name);
    fs::permissions(to / name, fs::status(source).permissions());
  }
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

class MakeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Sanitized()) GTEST_SKIP() << "make run is checked by the ordinary build's tests";
    for (const char* tool : {"git", "make", "cmake", "tmux"}) {
      if (!ToolAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    CopyTree(VEL_SOURCE_DIR, tree_.path());
  }

  TempDir tree_;
};

TEST_F(MakeRunTest, AFreshTreeStartsOnTheSampleDataAndEndProgramGivesExitZero) {
  // Without a display the terminal front end is the one a user sees here.
  // The build leaves half the processors to the tests running beside it.
  TmuxSession pane(
      "env -u DISPLAY -u WAYLAND_DISPLAY make run JOBS=$(( $(nproc) / 2 + 1 )); "
      "echo \"[make exit $?]\"; exec sleep 600",
      tree_.str(), 80, 25);
  const std::string prompt = "Use arrow keys to select mode and <ENTER> to execute";
  // The first start builds the programs: minutes on a small machine. A
  // make that ends instead has failed, and says why on the pane.
  WaitUntil(
      [&] {
        const std::string shown = pane.text();
        return shown.find(prompt) != std::string::npos ||
               shown.find("[make exit ") != std::string::npos;
      },
      minutes(20), milliseconds(500));
  ASSERT_NE(pane.text().find(prompt), std::string::npos) << pane.text();
  EXPECT_NE(pane.text().find("V E L 7 2 K R T"), std::string::npos) << pane.text();

  // The program runs in run/, beside the sample data copied there.
  const fs::path work = tree_.path() / "run";
  for (const char* sample : {"SURVEY.K72", "GPSLINE.K72", "GPSLINE.GPS"})
    EXPECT_TRUE(fs::is_regular_file(work / sample)) << sample;
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(work / "VEL72KRT.TMP"); }))
      << "the scratch file is not in run/";
  // Only the programs were built, optimised.
  EXPECT_TRUE(fs::exists(tree_.path() / "build/run/apps/vel72krt"));
  EXPECT_TRUE(fs::exists(tree_.path() / "build/run/apps/rec72krt"));
  EXPECT_FALSE(fs::exists(tree_.path() / "build/run/tests"));

  // Item 8 of the first column is End Program.
  for (int i = 0; i < 7; ++i) pane.key("Down");
  pane.key("Enter");
  ASSERT_TRUE(pane.waitForText("[make exit ")) << pane.text();
  EXPECT_NE(pane.text().find("[make exit 0]"), std::string::npos) << pane.text();
  EXPECT_TRUE(fs::is_regular_file(work / "VEL72KRT.INI"));
  EXPECT_FALSE(fs::exists(work / "VEL72KRT.TMP"));
}

TEST_F(MakeRunTest, WithoutATerminalOrADisplayItSaysHowToRunAndFails) {
  ToolRun run = RunTool({"sh", "-c",
                         "cd \"$1\" && env -u DISPLAY -u WAYLAND_DISPLAY make -s run </dev/null "
                         "2>&1; echo \"[make exit $?]\"",
                         "sh", tree_.str()});
  // Checked before anything is built.
  EXPECT_NE(run.output.find("no display and no terminal here; run it in a desktop window or a "
                            "terminal, or scripted: make run ARGS=\"--headless --keys SCRIPT\""),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("[make exit 0]"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(tree_.path() / "build"));
}

}  // namespace
}  // namespace vel::testing
