#include <gtest/gtest.h>

#include <cerrno>

#include "platform/posix/posix_files.h"
#include "tests/support/os_faults.h"
#include "tests/textout/contour_fixture.h"

namespace vel::testing {
namespace {

// The writer on a file service whose writes can find a full disk, keeping
// count of the files left open.
class ContourFileErrorTest : public ContourWriterTest {
 protected:
  ContourFileErrorTest() {
    files_ = std::make_unique<PosixFiles>(FilesConfig{dir.str(), {}, &os_.calls()});
    Platform& real = host->platform();
    platform_ =
        std::make_unique<Platform>(Platform{real.screen, real.keyboard, real.speaker, real.clock,
                                            *files_, real.serial, real.printer, real.programs});
    program = std::make_unique<Vel72k>(*platform_);
    AddLine("L1", 'V', '1', {At(0, 12.5f, -3.25f), At(10, 13, 1)});
  }

  OsFaults os_;
  std::unique_ptr<PosixFiles> files_;
  std::unique_ptr<Platform> platform_;
};

TEST_F(ContourFileErrorTest, FullDiskIsReportedAndTheFileClosed) {
  os_.failEveryWrite();
  std::vector<DataPoint> before;
  for (int i = 1; i <= program->store.pointCount; ++i) {
    DataPoint point;
    ASSERT_TRUE(program->store.FetchPoint(i, point).ok());
    before.push_back(point);
  }
  EXPECT_FALSE(Run(MenuScript().Item(2, "\"full\" Enter").Item(6, "1 Enter Y").Item(7)));
  EXPECT_TRUE(ScreenHas("Disk full. Save the file to another disk"));
  EXPECT_TRUE(os_.openFds().empty());
  for (int i = 1; i <= program->store.pointCount; ++i) {
    DataPoint point;
    ASSERT_TRUE(program->store.FetchPoint(i, point).ok());
    EXPECT_EQ(point, before[static_cast<size_t>(i - 1)]);
  }
  EXPECT_EQ(program->store.profileCount, 1);
}

// The disk filling up in the middle of the records: an appended run goes
// in whole or not at all, so the old file is left as it was; a new file
// that could not take its records is not left to pass for a whole one.
TEST_F(ContourFileErrorTest, AFullDiskInTheMiddleLeavesNoPartOfTheRecords) {
  const std::string old = "LINE  50 \r\n         0.000        50.000      1.000      2.000\r\n";
  dir.write("OLD.XYZ", old);
  for (const char* answers : {"\"old\" Enter A", "\"new\" Enter"}) {
    SCOPED_TRACE(answers);
    os_.resetCounts();
    os_.shortenWrite(1, 10);  // the first write takes part of the records,
    os_.failWrite(2);         // the next finds the disk full
    EXPECT_FALSE(Run(MenuScript().Item(1, "G").Item(2, answers).Item(6, "1 Enter Y").Item(7)));
    EXPECT_TRUE(ScreenHas("Disk full. Save the file to another disk")) << ScreenText();
    EXPECT_TRUE(os_.openFds().empty());
  }
  EXPECT_EQ(dir.read("OLD.XYZ"), old);
  EXPECT_FALSE(dir.exists("NEW.XYZ"));
}

TEST_F(ContourFileErrorTest, AfterTheMessageTheMenuComesBackWithoutName) {
  os_.failEveryWrite();
  EXPECT_TRUE(
      Run(MenuScript().Item(2, "\"full\" Enter").Item(6, "1 Enter Y").Item(7, "Space").Item(8)));
  EXPECT_EQ(result, OpResult::kMainMenu);
  EXPECT_EQ(Text(8, 16), "Name of file to be created :");
  EXPECT_FALSE(ScreenHas("Disk full"));
  EXPECT_TRUE(os_.openFds().empty());
}

TEST_F(ContourFileErrorTest, NameInAMissingFolderIsReported) {
  EXPECT_FALSE(Run(MenuScript().Item(1, "A").Item(2, "\"nodir\\\\x\" Enter")));
  EXPECT_TRUE(ScreenHas("Path not found"));
  EXPECT_TRUE(os_.openFds().empty());
}

TEST_F(ContourFileErrorTest, AfterABadNameTheQuestionComesBack) {
  EXPECT_FALSE(Run(MenuScript().Item(1, "A").Item(2, "\"nodir\\\\x\" Enter Space \"good\" Enter")));
  EXPECT_EQ(Text(8, 16), "Name of file to be created : GOOD");
  EXPECT_TRUE(dir.exists("GOOD"));
}

TEST_F(ContourFileErrorTest, FileThatCannotBeOpenedForWritingIsReported) {
  os_.refuseOpen(2);  // the name question's open succeeds, the writing one not
  EXPECT_FALSE(
      Run(MenuScript().Item(1, "A").Item(2, "\"locked\" Enter").Item(6, "1 Enter Y").Item(7)));
  EXPECT_TRUE(ScreenHas("Probably disk is write-protected"));
  EXPECT_TRUE(os_.openFds().empty());
  EXPECT_EQ(dir.read("LOCKED"), "");
}

}  // namespace
}  // namespace vel::testing
