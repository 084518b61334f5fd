// Outputs of the subcommands: never an existing file replaced without
// --force, never a half-written file under the user's name.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/output_file.h"
#include "tests/support/temp_dir.h"

namespace vel::cli {
namespace {

using vel::testing::TempDir;

// Counts symlinks and folders too, so a temporary file left beside the output would raise the
// number.
int Entries(const TempDir& dir) {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                        std::filesystem::directory_iterator()));
}

void Fill(const std::string& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // a test goes on to commit or read it.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(OutputFile, WritesUnderATemporaryNameAndRenamesWhenComplete) {
  TempDir dir, scratch;
  OutputFile output(dir.file("OUT.LST"), false, scratch.str());
  // Prepare and Commit return a failure if there is one, so false means success.
  ASSERT_FALSE(output.Prepare());
  EXPECT_NE(output.writePath(), dir.file("OUT.LST"));
  Fill(output.writePath(), "rows");
  EXPECT_FALSE(dir.exists("OUT.LST"));  // nothing under the name before the end
  ASSERT_FALSE(output.Commit());
  EXPECT_EQ(dir.read("OUT.LST"), "rows");
  EXPECT_EQ(Entries(dir), 1);
  struct stat info {};
  ASSERT_EQ(stat(dir.file("OUT.LST").c_str(), &info), 0);
  // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
  // expected mode is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);  // not the temporary file's 0600
}

TEST(OutputFile, AnOutputLeftUncommittedLeavesNothing) {
  TempDir dir, scratch;
  dir.write("OLD.LST", "old");
  {
    // The block ends without a Commit, so the destructor has run by the time the directory is
    // checked.
    OutputFile output(dir.file("OLD.LST"), true, scratch.str());
    ASSERT_FALSE(output.Prepare());
    Fill(output.writePath(), "half");
  }
  EXPECT_EQ(dir.read("OLD.LST"), "old");
  EXPECT_EQ(Entries(dir), 1);
}

TEST(OutputFile, RefusesWhatItMustNotReplace) {
  TempDir dir, scratch;
  dir.write("OLD.LST", "old");
  // The link leads to a plain file and is still refused under force: what counts is the entry
  // itself, not its target.
  std::filesystem::create_symlink(dir.file("OLD.LST"), dir.file("LINK.LST"));
  std::filesystem::create_directory(dir.file("FOLDER"));
  struct Case {
    std::string name;
    bool force;
    std::string message;
  };
  const Case kCases[] = {
      {dir.file("OLD.LST"), false, dir.file("OLD.LST") + ": exists (use --force to replace it)"},
      {dir.file("LINK.LST"), true, dir.file("LINK.LST") + ": exists and is not a plain file"},
      {dir.file("FOLDER"), true, dir.file("FOLDER") + ": exists and is not a plain file"},
      {"", true, "an output name is empty"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OutputFile output(c.name, c.force, scratch.str());
    MaybeFailure failure = output.Prepare();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, c.message);
  }
  EXPECT_EQ(dir.read("OLD.LST"), "old");
  // The file, the link and the folder: a refused Prepare adds nothing beside them.
  EXPECT_EQ(Entries(dir), 3);
}

TEST(OutputFile, ForceReplacesAPlainFile) {
  TempDir dir, scratch;
  dir.write("OLD.LST", "old");
  OutputFile output(dir.file("OLD.LST"), true, scratch.str());
  ASSERT_FALSE(output.Prepare());
  Fill(output.writePath(), "new");
  ASSERT_FALSE(output.Commit());
  EXPECT_EQ(dir.read("OLD.LST"), "new");
  // One entry shows that the new file took the old one's place and no temporary name stayed next
  // to it.
  EXPECT_EQ(Entries(dir), 1);
}

}  // namespace
}  // namespace vel::cli
