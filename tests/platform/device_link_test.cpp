// The link a simulator keeps to its device: placed where nothing is or over
// an earlier link, never over a file or a folder given by slip.

#include "platform/posix/device_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace vel {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// Gives where the link points. With the error code overload, a path that is no link yields an
// empty string instead of an exception.
std::string Target(const std::string& path) {
  std::error_code ec;
  return fs::read_symlink(path, ec).string();
}

TEST(DeviceLink, IsMadeWhereNothingIsAndReplacesAnEarlierLink) {
  TempDir dir;
  const std::string link = dir.file("com1");
  ASSERT_TRUE(PlaceDeviceLink(link, "/dev/pts/98").ok());
  EXPECT_EQ(Target(link), "/dev/pts/98");
  ASSERT_TRUE(PlaceDeviceLink(link, "/dev/pts/99").ok());
  EXPECT_EQ(Target(link), "/dev/pts/99");
  // Only the link is left in the folder: no temporary beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(DeviceLink, RefusesAFileOrAFolderAndLeavesThemAsTheyAre) {
  TempDir dir;
  dir.write("SURVEY.K72", "the survey");
  fs::create_directory(dir.path() / "adir");
  dir.write("adir/inside.txt", "kept");
  fs::create_directory(dir.path() / "empty");
  // The empty folder is a case of its own because a plain remove call would delete it, while a
  // filled one would resist.
  for (const char* name : {"SURVEY.K72", "adir", "empty"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CheckLinkPath(dir.file(name)).code, err::kFileExists);
    EXPECT_EQ(PlaceDeviceLink(dir.file(name), "/dev/pts/98").code, err::kFileExists);
    // Removing must also do nothing here, as the checks after the loop confirm.
    RemoveDeviceLink(dir.file(name), "/dev/pts/98");
  }
  EXPECT_EQ(dir.read("SURVEY.K72"), "the survey");
  EXPECT_EQ(dir.read("adir/inside.txt"), "kept");
  EXPECT_TRUE(fs::is_directory(dir.path() / "empty"));
  // The iterator does not enter folders, so the three entries are the file and the two folders,
  // with no temporary left over.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(DeviceLink, AFifoIsNotALinkEither) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(PlaceDeviceLink(dir.file("pipe"), "/dev/pts/98").code, err::kFileExists);
  EXPECT_TRUE(fs::is_fifo(dir.file("pipe")));
}

// The parent is missing in the first case and is a plain file in the second; neither may be
// created or replaced.
TEST(DeviceLink, APathInAMissingFolderFailsWithItsCode) {
  TempDir dir;
  EXPECT_FALSE(PlaceDeviceLink(dir.file("nowhere/com1"), "/dev/pts/98").ok());
  dir.write("plain", "x");
  EXPECT_FALSE(PlaceDeviceLink(dir.file("plain/com1"), "/dev/pts/98").ok());
  EXPECT_EQ(dir.read("plain"), "x");
}

TEST(DeviceLink, RemovesOnlyItsOwnLink) {
  TempDir dir;
  const std::string link = dir.file("com1");
  ASSERT_TRUE(PlaceDeviceLink(link, "/dev/pts/98").ok());
  // The target given must match the one the link holds; otherwise the link stays.
  RemoveDeviceLink(link, "/dev/pts/97");  // someone else's link now
  EXPECT_EQ(Target(link), "/dev/pts/98");
  RemoveDeviceLink(link, "/dev/pts/98");
  // symlink_status looks at the link itself. A plain exists call follows it and would report a
  // dangling link as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

}  // namespace
}  // namespace vel
