/*
 * Checks how one program hands over to another that lies in the same directory. The name is
 * reduced to a bare lower-case file name and joined to the directory of the running binary, and a
 * start replaces the process, passing the given arguments on. The release callback must not run
 * when the start is refused, so the failing cases check that it stayed uncalled. A successful
 * start does not return, so that case runs in a forked child and leaves its evidence in files.
 */
#include "platform/posix/exec_programs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace vel {
namespace {

namespace fs = std::filesystem;

fs::path TestBinaryDirectory() {
  // Linux keeps /proc/self/exe as a link to the running binary, so the answer does not depend on
  // the current directory.
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// A file next to the test binary, removed afterwards.
class SiblingFile {
 public:
  SiblingFile(const std::string& name, const std::string& contents, fs::perms perms)
      : path_(TestBinaryDirectory() / name) {
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the permissions change and before a test runs the file.
    std::ofstream(path_) << contents;
    fs::permissions(path_, perms);
  }
  ~SiblingFile() {
    std::error_code ignored;
    // The overload with an error code does not throw when the removal fails, which matters in a
    // destructor.
    fs::remove(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string UniqueName(const std::string& stem) {
  // The process number keeps test runs at the same time from sharing a file beside the binary.
  return stem + "_" + std::to_string(::getpid());
}

TEST(SiblingFileName, LowerCaseWithoutExeAndWithoutDirectory) {
  struct Case {
    const char* program;
    const char* file;
  };
  // Everything up to the last slash, backslash or colon is cut off, so C:EVIL.EXE becomes evil.
  // Just .exe is dropped; .com stays.
  const Case kCases[] = {
      {"REC72KRT.EXE", "rec72krt"}, {"VEL72KRT.exe", "vel72krt"},
      {"vel72krt", "vel72krt"},     {"TOOL.COM", "tool.com"},
      {"..\\..\\BIN\\X.EXE", "x"},  {"/usr/bin/sh", "sh"},
      {"C:EVIL.EXE", "evil"},       {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(SiblingFileName(c.program), c.file);
  }
}

TEST(SiblingArgv, PathFirstThenTheArgumentsHandedThrough) {
  EXPECT_EQ(SiblingArgv("/opt/v/rec72krt", {"--headless", "--keys", "-"}),
            (std::vector<std::string>{"/opt/v/rec72krt", "--headless", "--keys", "-"}));
  EXPECT_EQ(SiblingArgv("/p", {}), std::vector<std::string>{"/p"});
}

TEST(ExecPrograms, SiblingIsLookedForNextToTheRunningProgram) {
  ExecPrograms programs({});
  EXPECT_EQ(programs.siblingPath("REC72KRT.EXE"), (TestBinaryDirectory() / "rec72krt").string());
}

TEST(ExecPrograms, MissingSiblingIs53AndNothingIsGivenUp) {
  bool released = false;
  ExecPrograms programs({}, [&released] { released = true; });
  const std::string name = UniqueName("no_such_program") + ".EXE";
  EXPECT_FALSE(programs.siblingExists(name));
  EXPECT_EQ(programs.startSibling(name).code, err::kFileNotFound);
  EXPECT_FALSE(released);
}

TEST(ExecPrograms, FileInTheCurrentDirectoryIsNeverStarted) {
  testing::TempDir dir;
  const std::string name = UniqueName("planted");
  dir.write(name, "#!/bin/sh\nexit 0\n");
  fs::permissions(dir.file(name), fs::perms::owner_all);
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  ExecPrograms programs({});
  const bool exists = programs.siblingExists(name);
  // The current directory belongs to the whole process, so it is put back before the check.
  fs::current_path(before);
  EXPECT_FALSE(exists);
}

TEST(ExecPrograms, NotExecutableSiblingIs70) {
  const std::string name = UniqueName("plain_file");
  SiblingFile file(name, "data", fs::perms::owner_read | fs::perms::owner_write);
  bool released = false;
  ExecPrograms programs({}, [&released] { released = true; });
  // The file is there but may not be run, so it does not count as existing. The start still tells
  // the two cases apart: 70 here, 53 for a missing file.
  EXPECT_FALSE(programs.siblingExists(name));
  EXPECT_EQ(programs.startSibling(name).code, err::kPermissionDenied);
  EXPECT_FALSE(released);
}

TEST(ExecPrograms, StartReplacesTheProcessWithTheSibling) {
  testing::TempDir dir;
  const std::string name = UniqueName("sibling_probe");
  // The probe writes its own argument vector into the file named first.
  SiblingFile probe(name, "#!/bin/sh\nout=$1\nprintf '%s\\n' \"$0\" \"$@\" > \"$out\"\n",
                    fs::perms::owner_all);
  const std::string out = dir.file("argv.txt");
  const std::string marker = dir.file("released");
  // The callback runs in the child, whose memory the parent cannot see, so it leaves a file
  // instead of setting a flag.
  ExecPrograms programs({out, "two words"}, [&marker] { std::ofstream(marker) << "yes"; });
  ASSERT_TRUE(programs.siblingExists(name + ".EXE"));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // On failure the child leaves with 100 to 199, for example 153 for code 53, which cannot be
    // mistaken for the probe's 0. _exit keeps it from running the rest of the tests or the
    // parent's exit handlers.
    const Status st = programs.startSibling(name + ".EXE");
    ::_exit(100 + st.code % 100);  // only reached when the start failed
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("released"), "yes");
  // Three lines are expected: the probe's path as $0, then the two arguments. The text with a
  // blank stays on one line, so it was not split on the way.
  EXPECT_EQ(dir.read("argv.txt"), probe.path().string() + "\n" + out + "\ntwo words\n");
}

}  // namespace
}  // namespace vel
