// tr72k-sim --link: the link is made, followed and removed again, and a path
// that is not a symbolic link (a survey file, a folder) is refused with exit
// code 2 before anything is touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/piped_child.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

size_t EntryCount(const fs::path& directory) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST(Tr72kSimLink, RefusesAnyPathThatIsNotASymbolicLink) {
  TempDir dir;
  dir.write("SURVEY.K72", "the survey\r\n");
  fs::create_directory(dir.path() / "adir");
  dir.write("adir/kept.txt", "kept");
  for (const char* name : {"SURVEY.K72", "adir"}) {
    SCOPED_TRACE(name);
    ProgramRun run =
        RunProgram(BuiltProgram("tr72k-sim"), {"--link", dir.file(name)}, dir.str(), "quit\n");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("is not a symbolic link"), std::string::npos) << run.output;
  }
  EXPECT_EQ(dir.read("SURVEY.K72"), "the survey\r\n");
  EXPECT_EQ(dir.read("adir/kept.txt"), "kept");
  EXPECT_EQ(EntryCount(dir.path()), 2u);  // no "adir.new" or other leftover
}

TEST(Tr72kSimLink, ReplacesAnEarlierLinkAndRemovesItAtQuit) {
  TempDir dir;
  const std::string link = dir.file("com1");
  fs::create_symlink("/dev/pts/nothing-left", link);
  PipedChild sim(BuiltProgram("tr72k-sim"), {"--link", link}, dir.str(), dir.file("sim.log"), true);
  const std::string pty = sim.firstLine(10);
  ASSERT_FALSE(pty.empty());
  // The path is printed once the link points to it.
  EXPECT_EQ(fs::read_symlink(link), pty);
  sim.send("quit\n");
  EXPECT_EQ(sim.wait(10), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_EQ(EntryCount(dir.path()), 1u);  // sim.log only
}

}  // namespace
}  // namespace vel::testing
