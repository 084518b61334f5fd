#include "core/held_scratch_file.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scratch_file.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

using testing::TempDir;

// Two running copies (their locks are held by open files of this process,
// which conflict just as another process's would), a leftover nobody holds
// and an ordinary file, reached by every kind of path.
TEST(HeldScratchFileTest, AnyPathToAHeldScratchFileIsFoundAndNothingElse) {
  TempDir dir;
  auto first = ScratchFile::Open(dir.str());
  auto second = ScratchFile::Open(dir.str());
  ASSERT_TRUE(first.ok() && second.ok());
  ASSERT_EQ((*second)->path(), dir.file("VEL72K01.TMP"));
  dir.write("VEL72K02.TMP", "left over");
  dir.write("OTHER.TXT", "text");
  std::filesystem::create_directory(dir.file("sub"));
  std::filesystem::create_directory(dir.file("away"));
  std::filesystem::create_symlink(dir.file("VEL72KRT.TMP"), dir.file("away/LINK.TXT"));
  std::filesystem::create_hard_link(dir.file("VEL72K01.TMP"), dir.file("HARD.TXT"));

  const std::vector<std::pair<std::string, bool>> kCases = {
      {dir.file("VEL72KRT.TMP"), true},
      {dir.file("VEL72K01.TMP"), true},
      {dir.file("sub/../VEL72KRT.TMP"), true},
      {dir.str() + "//./VEL72K01.TMP", true},
      {dir.file("away/LINK.TXT"), true},
      {dir.file("HARD.TXT"), true},
      {dir.file("VEL72K02.TMP"), false},  // no copy runs on it
      {dir.file("OTHER.TXT"), false},
      {dir.file("NEW.TXT"), false},
      {dir.file("sub"), false},
      {"", false},
  };
  for (const auto& [path, held] : kCases) EXPECT_EQ(IsHeldScratchFile(path), held) << path;
}

TEST(HeldScratchFileTest, ACopyThatEndedHoldsItsFileNoLonger) {
  TempDir dir;
  {
    auto copy = ScratchFile::Open(dir.str());
    ASSERT_TRUE(copy.ok());
    EXPECT_TRUE(IsHeldScratchFile(dir.file("VEL72KRT.TMP")));
  }
  ASSERT_TRUE(dir.exists("VEL72KRT.TMP"));
  EXPECT_FALSE(IsHeldScratchFile(dir.file("VEL72KRT.TMP")));
  // Asking takes no lock that stays: a new copy still gets the first name.
  auto next = ScratchFile::Open(dir.str());
  ASSERT_TRUE(next.ok());
  EXPECT_EQ((*next)->path(), dir.file("VEL72KRT.TMP"));
}

}  // namespace
}  // namespace vel
