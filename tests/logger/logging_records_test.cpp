// Taking readings while logging: the records written, their tags and
// stations, the limits of the file and the faults of its writes.

#include "logger/logging_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "logger/graph_panels.h"
#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "platform/posix/posix_files.h"
#include "tests/logger/logging_display_fixture.h"
#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

TEST_F(LoggingDisplayTest, OneStepRecordsStationsByTheIncrement) {
  OpenDataFile();
  Run("Space x x Esc");  // a reading on each of three passes
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310",
      "SV10   101.000   531.395     2.787",
      "SV10   102.000   547.054     2.265",
  };
  EXPECT_EQ(Records(), expected);
  EXPECT_EQ(session_.counters.readingsInFile, 3);
  EXPECT_EQ(session_.counters.readingsInLine, 3);
  EXPECT_EQ(session_.setup.currentStation, 102);
  EXPECT_EQ(CountTones({800, 0.1}), 3);
  EXPECT_EQ(Row(23, 66, 12), "in File:   3");
}

TEST_F(LoggingDisplayTest, WrongDipoleModeIsRefusedUntilTheInstrumentReportsIt) {
  PlanSteps({{'V', '1'}, {'H', '1'}});
  OpenDataFile();
  // The instrument stays in V: the H step is refused twice; then H is set
  // (with the trigger) and step 2 is taken; the next V step is refused.
  Run("Space x x H x Esc");
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310",
      "RH11   100.000   531.395     2.787",
  };
  EXPECT_EQ(Records(), expected);
  EXPECT_EQ(session_.counters.readingsInFile, 2);
  EXPECT_EQ(session_.counters.stepIndex, 2);
  EXPECT_EQ(CountTones({800, 0.1}), 5);  // refused readings sound too
}

TEST_F(LoggingDisplayTest, TwoOrientationsAlternateTagsAndLowerTheSecond) {
  PlanSteps({{'V', '1'}, {'V', '2'}});
  session_.setup.orientationCount = 2;
  OpenDataFile();
  Run("Space x x x Esc");
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310",
      "RV20   100.000   351.395   -11.213",
      "SV10   101.000   547.054     2.265",
      "RV20   101.000   382.667   -12.256",
  };
  EXPECT_EQ(Records(), expected);
}

TEST_F(LoggingDisplayTest, WarnsPast31900Readings) {
  OpenDataFile();
  session_.counters.readingsInFile = 31900;
  Run("Space Esc");
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_EQ(Row(1, 66, 13), "W A R N I N G");
  EXPECT_EQ(Row(2, 66, 13), " 99 rdgs left");
  EXPECT_EQ(CountTones({1000, 0.1}), 1);
}

TEST_F(LoggingDisplayTest, StopsAt32000ReadingsWithoutWriting) {
  OpenDataFile();
  session_.counters.readingsInFile = 32000;
  Run("Space Enter Esc");
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(session_.dataFile, nullptr);
  EXPECT_TRUE(session_.setup.dataFileName.empty());
  EXPECT_EQ(session_.setup.lineCount, 0);
  EXPECT_EQ(session_.setup.direction, 0);
  EXPECT_EQ(session_.counters.readingsInFile, 0);
  EXPECT_FALSE(session_.logging);
}

TEST_F(LoggingDisplayTest, ManualReadingsCarryMarkerZeroAndOnePerTriggerPress) {
  session_.setup.autoMode = 0;
  OpenDataFile();
  // V presses the simulated trigger; holding it (V V) gives one reading.
  Run("Space V V x V Esc");
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310",
      "SV10   101.000   531.395     2.787",
  };
  EXPECT_EQ(Records(), expected);
  EXPECT_EQ(Row(3, 25, 9), "  531.395");  // the value on the label row
}

TEST_F(LoggingDisplayTest, AutoReadingWithTheTriggerCarriesOneAndIsMarked) {
  OpenDataFile();
  Run("Space V Esc");
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[1].substr(0, 4), "SV11");
  const GraphState& graph = *session_.graph;
  const int x = 54;  // the second station
  for (int panel = 1; panel <= 2; ++panel) {
    SCOPED_TRACE(panel);
    const int bottom = graph.panels[static_cast<size_t>(panel)].bottom;
    const int colour = panel == 1 ? kCondColour : kInphaseColour;
    EXPECT_EQ(headless_.screen().point(x, bottom - 8), colour);
    EXPECT_EQ(headless_.screen().point(x - 1, bottom - 7), colour);
    EXPECT_EQ(headless_.screen().point(x + 1, bottom - 7), colour);
    EXPECT_NE(headless_.screen().point(52, bottom - 8), colour);  // no mark without trigger
  }
}

class GpsStampTest : public LoggingDisplayTest {
 protected:
  GpsStampTest() : LoggingDisplayTest("01-01-2000 14:05:09") {}
};

TEST_F(GpsStampTest, ReadingRecordEndsWithItsArrivalTime) {
  session_.setup.gpsOption = 1;
  session_.setup.readingInterval = 0.25f;  // the reading arrives at 14:05:09.25
  OpenDataFile();
  Run("Space Esc");
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0], "SV10   100.000   515.705     3.310  14:05:09.25");
}

// A file that checks, at every write, that the disk already holds all that
// was written before: each reading reached the system as it was taken.
class DiskCheckingFile final : public File {
 public:
  DiskCheckingFile(std::unique_ptr<File> inner, std::string hostPath)
      : inner_(std::move(inner)), hostPath_(std::move(hostPath)) {}
  Status readLine(std::string& line) override { return inner_->readLine(line); }
  Status readItem(std::string& item) override { return inner_->readItem(item); }
  Status read(size_t count, std::string& bytes) override { return inner_->read(count, bytes); }
  bool atEnd() override { return inner_->atEnd(); }
  Status write(std::string_view bytes) override {
    onDiskAtWrite.push_back(OnDisk() == written_);
    written_ += bytes;
    return inner_->write(bytes);
  }
  Status appendWhole(std::string_view bytes) override {
    onDiskAtWrite.push_back(OnDisk() == written_);
    written_ += bytes;
    return inner_->appendWhole(bytes);
  }
  Result<int64_t> length() override { return inner_->length(); }
  Status readRecord(int64_t n, std::string& bytes) override { return inner_->readRecord(n, bytes); }
  Status writeRecord(int64_t n, std::string_view bytes) override {
    return inner_->writeRecord(n, bytes);
  }
  Status flush() override { return inner_->flush(); }
  Status close() override { return inner_->close(); }

  std::string OnDisk() const {
    std::ifstream in(hostPath_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<bool> onDiskAtWrite;
  const std::string& written() const { return written_; }

 private:
  std::unique_ptr<File> inner_;
  std::string hostPath_;
  std::string written_;
};

TEST_F(LoggingDisplayTest, EveryRecordIsOnDiskAsItIsTaken) {
  Result<std::unique_ptr<File>> file = program_.platform.files.open("T.K72", OpenMode::kAppend);
  ASSERT_TRUE(file.ok());
  auto checking = std::make_unique<DiskCheckingFile>(std::move(file.value()), dir_.file("T.K72"));
  DiskCheckingFile* disk = checking.get();
  session_.dataFile = std::move(checking);
  Run("Space x x x Esc");
  EXPECT_EQ(disk->onDiskAtWrite, std::vector<bool>(4, true));
  EXPECT_EQ(disk->OnDisk(), disk->written());  // the last one too, with the file still open
  EXPECT_EQ(Records().size(), 4u);
}

// The data file behind the operating-system seam, whose n-th write (or the
// sync after it) meets a fault.
class WriteFaultTest : public LoggingDisplayTest {
 protected:
  enum class Fault {
    kFails,            // the call fails with the errno given
    kShortThenFails,   // takes 10 bytes, then the next call finds the disk full
    kShortThenWrites,  // takes 10 bytes, then the rest
    kSyncFails,        // the whole is written, the sync after it fails (EIO)
  };

  // The data file calls through the seam when it closes, so it must close
  // while the seam is still there.
  ~WriteFaultTest() override { session_.dataFile.reset(); }

  void Inject(int write, Fault fault, int error = ENOSPC) {
    const bool shortens = fault == Fault::kShortThenFails || fault == Fault::kShortThenWrites;
    os_.shortenWrite(shortens ? write : 0, 10);
    if (fault == Fault::kFails) {
      os_.failWrite(write, error);
    } else {
      os_.failWrite(fault == Fault::kShortThenFails ? write + 1 : 0, ENOSPC);
    }
    os_.failSyncAfterWrite(fault == Fault::kSyncFails ? write : -1, EIO);
  }

  // The logging display on the seam; false when the script ran out while
  // the program waited for a key.
  bool RunOnSeam(const std::string& keys) {
    FilesConfig filesConfig;
    filesConfig.baseDirectory = dir_.str();
    filesConfig.os = &os_.calls();
    PosixFiles files(filesConfig);
    Result<std::unique_ptr<File>> file = files.open("T.K72", OpenMode::kAppend);
    EXPECT_TRUE(file.ok());
    session_.dataFile = std::move(file.value());
    Platform platform = headless_.platform();
    Platform withSeam{platform.screen, platform.keyboard, platform.speaker, platform.clock,
                      files,           platform.serial,   platform.printer, platform.programs};
    Rec72k program(withSeam);
    program.settings.display.screenMode = 12;
    headless_.keys(keys);
    StartGraphLine(program, session_);
    try {
      RunLoggingDisplay(program, session_);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  testing::OsFaults os_;
};

// A reading that cannot be written ends the logging with the error window:
// the file holds whole records only, every one the screen counted, and is
// given up.
TEST_F(WriteFaultTest, FailedReadingIsReportedAndLeavesOnlyWholeRecords) {
  struct Case {
    const char* name;
    int write;
    Fault fault;
    int error;
    size_t wholeRecords;
    const char* message;
  };
  const Case cases[] = {
      {"full at the second", 2, Fault::kFails, ENOSPC, 1,
       "Disk full. Save the file to another disk"},
      {"full at the first", 1, Fault::kFails, ENOSPC, 0,
       "Disk full. Save the file to another disk"},
      {"quota", 2, Fault::kFails, EDQUOT, 1, "Disk full. Save the file to another disk"},
      {"short, then full", 2, Fault::kShortThenFails, 0, 1,
       "Disk full. Save the file to another disk"},
      {"device error", 2, Fault::kFails, EIO, 1,
       "Device I/O error. You should probably format the disk"},
      {"sync fails", 2, Fault::kSyncFails, 0, 1,
       "Device I/O error. You should probably format the disk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_.file("T.K72"));
    os_.resetCounts();
    session_.setup.dataFileName = "T.K72";
    session_.setup.lineCount = 1;
    session_.counters = {};
    Inject(c.write, c.fault, c.error);
    // A reading on every pass up to the failing one; the error window then
    // waits for its key when the script has run out.
    std::string keys = "Space";
    for (int pass = 2; pass <= c.write; ++pass) keys += " x";
    EXPECT_FALSE(RunOnSeam(keys));
    EXPECT_NE(Row(5, 1, 80).find(c.message), std::string::npos) << Row(5, 1, 80);
    const std::vector<std::string> records = Records();
    EXPECT_EQ(records.size(), c.wholeRecords);
    for (const std::string& record : records) EXPECT_EQ(record.size(), 34u) << record;
    char counted[16];
    std::snprintf(counted, sizeof counted, "in File:%4zu", c.wholeRecords);
    EXPECT_EQ(Row(23, 66, 12), counted);
    EXPECT_EQ(session_.dataFile, nullptr);
    EXPECT_TRUE(session_.setup.dataFileName.empty());
    EXPECT_EQ(session_.setup.lineCount, 0);
  }
}

// After the error window's key the display goes back to SETUP at once.
TEST_F(WriteFaultTest, AfterTheErrorWindowTheDisplayEnds) {
  Inject(2, Fault::kFails);
  EXPECT_TRUE(RunOnSeam("Space x Enter"));
  EXPECT_FALSE(session_.logging);
  EXPECT_EQ(os_.writes(), 2);  // no reading was tried after the window
  EXPECT_EQ(Records().size(), 1u);
}

// A write the system takes in two parts is whole in the end.
TEST_F(WriteFaultTest, ShortWriteIsCompleted) {
  Inject(2, Fault::kShortThenWrites);
  EXPECT_TRUE(RunOnSeam("Space x x Esc"));
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310",
      "SV10   101.000   531.395     2.787",
      "SV10   102.000   547.054     2.265",
  };
  EXPECT_EQ(Records(), expected);
  EXPECT_EQ(session_.counters.readingsInFile, 3);
}

}  // namespace
}  // namespace vel
