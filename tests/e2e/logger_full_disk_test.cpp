// The field logger filling a real, tiny disk: a tmpfs of a few pages mounted
// for the test (which needs the right to mount; skipped otherwise). The disk
// fills in the middle of a record, so the system takes part of it.

#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

// A tmpfs of `size` on a fresh directory, unmounted at the end.
class TinyDisk {
 public:
  explicit TinyDisk(const std::string& size) {
    mounted_ = ::mount("tmpfs", dir_.str().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                       ("size=" + size).c_str()) == 0;
    if (!mounted_) error_ = std::strerror(errno);
  }
  ~TinyDisk() {
    if (mounted_) ::umount2(dir_.str().c_str(), MNT_DETACH);
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string error_;
};

// Drive A: of the program is the tiny disk.
class DriveA {
 public:
  explicit DriveA(const std::string& path) { ::setenv("VEL72K_DRIVE_A", path.c_str(), 1); }
  ~DriveA() { ::unsetenv("VEL72K_DRIVE_A"); }
  DriveA(const DriveA&) = delete;
  DriveA& operator=(const DriveA&) = delete;
};

std::vector<std::string> Records(const std::string& bytes, bool& complete) {
  std::vector<std::string> records;
  size_t at = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    records.push_back(bytes.substr(at, end - at));
  complete = at == bytes.size();
  return records;
}

int ReadingsInFileShown(const std::string& screen) {
  const size_t at = screen.find("in File:");
  return at == std::string::npos ? -1 : std::atoi(screen.c_str() + at + 8);
}

TEST(LoggerFullDiskTest, FullDiskIsReportedAndTheFileHoldsEveryCountedReadingWhole) {
  TinyDisk disk("16k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
  DriveA drive(disk.dir().str());
  TempDir work, dumps;
  // Logging Simulation at 20 readings a second into A:\FULL.K72, for a
  // minute: the disk is full after about 450 readings.
  const std::string keys =
      "Down Enter F N \"A:\\\\FULL\" Enter Enter A \"20\" Enter Enter Enter "
      "\"L1\" Enter N Enter Enter Y Space Space wait:60 snap:full Enter snap:setup "
      "Esc Y Down Down Down Down Down Enter\n";
  ProgramRun run = RunProgram(
      BuiltProgram("rec72krt"),
      {"--headless", "--clock", "virtual", "--keys", "-", "--dump", dumps.str()}, work.str(), keys);
  EXPECT_EQ(run.exitCode, 0) << run.output;

  const std::string full = dumps.read("full.txt");
  EXPECT_NE(full.find("Disk full. Save the file to another disk"), std::string::npos) << full;
  const std::string setup = dumps.read("setup.txt");
  EXPECT_NE(setup.find("SETUP MENU"), std::string::npos) << setup;
  EXPECT_EQ(setup.find("FULL.K72"), std::string::npos) << "the full file is still offered";

  bool complete = false;
  const std::vector<std::string> records = Records(disk.dir().read("FULL.K72"), complete);
  EXPECT_TRUE(complete) << "the file ends inside a record";
  ASSERT_GT(records.size(), 3u);
  EXPECT_EQ(records[0], "TR72K V1.00 R72K FULL.K72");
  const int readings = static_cast<int>(records.size()) - 3;
  EXPECT_GT(readings, 300);
  EXPECT_EQ(ReadingsInFileShown(full), readings);
  for (int i = 0; i < readings; ++i) {
    const std::string& record = records[static_cast<size_t>(i) + 3];
    ASSERT_EQ(record.size(), 34u) << "reading " << i << ": " << record;
    EXPECT_EQ(std::atof(record.substr(4, 10).c_str()), i) << record;  // stations 0, 1, 2, ...
  }
}

}  // namespace
}  // namespace vel::testing
