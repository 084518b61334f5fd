#include "logger/logging_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "logger/graph_panels.h"
#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "platform/posix/posix_files.h"
#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

constexpr int kCondColour = 4;
constexpr int kInphaseColour = 2;

// One station in simulation: a line "L1" from station 100 in steps of 1,
// VGA, two readings a second, the data file T.K72 open for appending.
class LoggingDisplayTest : public ::testing::Test {
 protected:
  explicit LoggingDisplayTest(std::string clockStart = "01-01-2000 12:00:00")
      : headless_(Config(dir_, clockStart)), program_(headless_.platform()) {
    program_.settings.display.screenMode = 12;
    headless_.screen().setMode(12);
    headless_.screen().setTextRows(60);
    session_.simulation = true;
    SurveySetup& setup = session_.setup;
    setup.dataFileName = "T.K72";
    setup.autoMode = 1;
    setup.readingsPerSecond = 2;
    setup.readingInterval = 0.5f;
    setup.stepPlan[1] = {'V', '1'};
    setup.stepColours[1] = {7, kCondColour, 3, 6, 7};
    setup.stepColours[2] = {7, kInphaseColour, 1, 5, 6};
    setup.lineCount = 1;
    setup.lineNames[1] = "L1";
    setup.direction = 'N';
    setup.startStation = setup.currentStation = 100;
    setup.stationIncrement = 1;
  }
  static HeadlessConfig Config(const testing::TempDir& dir, const std::string& clockStart) {
    HeadlessConfig config;
    config.directory = dir.str();
    config.clockStart = clockStart;
    return config;
  }
  void PlanSteps(std::initializer_list<PlanStep> steps) {
    int n = 0;
    for (const PlanStep& step : steps) session_.setup.stepPlan[static_cast<size_t>(++n)] = step;
    session_.setup.stepCount = static_cast<int16_t>(n);
  }
  void OpenDataFile() {
    Result<std::unique_ptr<File>> file = program_.platform.files.open("T.K72", OpenMode::kAppend);
    ASSERT_TRUE(file.ok());
    session_.dataFile = std::move(file.value());
  }
  void Run(std::string_view script) {
    headless_.keys(script);
    StartGraphLine(program_, session_);
    RunLoggingDisplay(program_, session_);
  }
  std::vector<std::string> Records() const {
    std::vector<std::string> records;
    const std::string bytes = dir_.read("T.K72");
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) {
        records.push_back(bytes.substr(at) + "<no record end>");
        break;
      }
      records.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return records;
  }
  std::string Row(int row, int col, int width) {
    std::string text;
    for (int c = col; c < col + width; ++c)
      text += static_cast<char>(headless_.screen().cellAt(row, c).ch);
    return text;
  }
  int CountTones(Tone tone) {
    int n = 0;
    for (const Tone& t : headless_.speaker().tones()) n += t == tone;
    return n;
  }

  testing::TempDir dir_;
  HeadlessPlatform headless_;
  Rec72k program_;
  LoggingSession session_;
};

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

TEST_F(LoggingDisplayTest, StandByTakesNoReadings) {
  OpenDataFile();
  Run("x x Space Space x Esc");
  EXPECT_TRUE(Records().size() == 1u) << Records().size();  // only the pass that started logging
  EXPECT_FALSE(session_.logging);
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

// On the two-colour CGA screen the curves (colours 4 and 2) and the grid
// (colour 8) are drawn in the foreground, not lost in the background.
TEST_F(LoggingDisplayTest, CgaGraphShowsCurvesAndGrid) {
  program_.settings.display.screenMode = 2;
  headless_.screen().setMode(2);
  headless_.screen().setTextRows(25);
  OpenDataFile();
  Run("Space x x Esc");
  ASSERT_EQ(Records().size(), 3u);
  const GraphState& graph = *session_.graph;
  const VirtualScreen& screen = headless_.screen();
  for (size_t panel = 1; panel <= 2; ++panel) {
    SCOPED_TRACE(panel);
    const CurveMark& last = graph.curves[panel][1];
    EXPECT_EQ(screen.point(last.x, last.y), 1);  // the curve's last point
    const int zeroRow = PixelRow(graph.panels[panel], 0);
    int grid = 0;
    for (int x = kPanelLeft + 10; x < kPanelRight; ++x) grid += screen.point(x, zeroRow) == 1;
    EXPECT_GT(grid, 100);  // the dotted grid line at 0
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

// A slow simulated rate keeps its cadence but does not hold the keys up: a
// key in the middle of an interval is taken at once, and the wait then goes
// on from where it started.
TEST_F(LoggingDisplayTest, SlowSimulatedRateStillTakesKeys) {
  session_.setup.gpsOption = 1;
  session_.setup.readingInterval = 10;
  OpenDataFile();
  Run("Space wait:5 S wait:10 Esc");
  EXPECT_FALSE(session_.sound);  // S was taken 5 s into the first interval
  const std::vector<std::string> expected = {
      "SV10   100.000   515.705     3.310  12:00:10.00",
  };
  EXPECT_EQ(Records(), expected);

  // A rate typed as 1E-30 a second: Esc still leaves, with nothing logged.
  const double before = program_.platform.clock.secondsSinceMidnight();
  session_.setup.readingInterval = 1e30f;
  Run("Space wait:1.5 Esc");
  EXPECT_EQ(Records(), expected);
  EXPECT_EQ(program_.platform.clock.date(), "01-01-2000");
  EXPECT_LT(program_.platform.clock.secondsSinceMidnight() - before, 5);
}

// A clock that stops the run when a wait leaves it where it was: a loop
// waiting on it would never end.
class ProgressCheckingClock final : public Clock {
 public:
  explicit ProgressCheckingClock(Clock& inner) : inner_(inner) {}
  double secondsSinceMidnight() const override { return inner_.secondsSinceMidnight(); }
  std::string date() const override { return inner_.date(); }
  std::string time() const override { return inner_.time(); }
  void sleep(double seconds) override {
    const double before = inner_.secondsSinceMidnight();
    inner_.sleep(seconds);
    if (seconds > 0 && inner_.secondsSinceMidnight() == before)
      throw std::runtime_error("a wait of " + std::to_string(seconds) +
                               " s did not move the clock");
  }

 private:
  Clock& inner_;
};

// Rates whose interval is no whole number of microseconds: every pass still
// waits out its interval and logs its reading.
TEST_F(LoggingDisplayTest, SimulatedRatesOfEveryKindLogTheirReadings) {
  for (const int rate : {2, 3, 4, 6, 7, 9, 11, 12, 1000}) {
    SCOPED_TRACE(rate);
    testing::TempDir dir;
    HeadlessPlatform headless(Config(dir, "01-01-2000 12:00:00"));
    ProgressCheckingClock clock(headless.clock());
    Platform base = headless.platform();
    Platform platform{base.screen, base.keyboard, base.speaker, clock,
                      base.files,  base.serial,   base.printer, base.programs};
    Rec72k program(platform);
    program.settings.display.screenMode = 12;
    headless.screen().setMode(12);
    LoggingSession session;
    session.simulation = true;
    session.sound = false;  // its tones would take time too
    session.setup = session_.setup;
    session.instrument = session_.instrument;
    session.setup.readingsPerSecond = static_cast<float>(rate);
    session.setup.readingInterval = 1.0f / static_cast<float>(rate);
    Result<std::unique_ptr<File>> file = platform.files.open("T.K72", OpenMode::kAppend);
    ASSERT_TRUE(file.ok());
    session.dataFile = std::move(file.value());
    headless.keys("Space x x Esc");
    const double start = clock.secondsSinceMidnight();
    StartGraphLine(program, session);
    ASSERT_NO_THROW(RunLoggingDisplay(program, session));
    EXPECT_EQ(session.counters.readingsInFile, 3);
    EXPECT_EQ(dir.read("T.K72").size(), 3u * 36);  // three whole reading records
    const double elapsed = clock.secondsSinceMidnight() - start;
    EXPECT_GE(elapsed, 3 * session.setup.readingInterval - 1e-9);
    EXPECT_LT(elapsed, 3 * session.setup.readingInterval + 1e-5);
  }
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

TEST_F(LoggingDisplayTest, ScaleKeysOnlyInStandByAndRefusedAtTheirLimits) {
  OpenDataFile();
  StartGraphLine(program_, session_);
  SetPanelSpan(session_.graph->panels[1], -200, 2100);
  headless_.keys("Ctrl+Up Alt+Up Space Ctrl+Up Esc");
  RunLoggingDisplay(program_, session_);
  EXPECT_EQ(CountTones({600, 1}), 1);  // only the first Ctrl+Up
  EXPECT_EQ(session_.graph->panels[1].minimum, -100);
  EXPECT_EQ(session_.graph->panels[1].maximum, 2100);
  EXPECT_EQ(Records().size(), 2u);  // the Ctrl+Up while logging is a plain pass
}

// The scale keys' spans stay when the panels are drawn again after a
// dialogue (a new line); only the inphase panel alone starts from its range.
TEST_F(LoggingDisplayTest, ScaledPanelsKeepTheirSpansAfterADialogue) {
  struct Case {
    char component;
    float condMaximum, inphaseMaximum;  // after the redraw
  };
  const Case cases[] = {{'B', 1100, 1198}, {'C', 1100, 1198}, {'I', 1100, 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    session_.graph.reset();
    session_.setup.component = 'B';
    StartGraphLine(program_, session_);  // the panels as the screen opens
    GraphState& graph = *session_.graph;
    EXPECT_EQ(ApplyScaleKey(graph, 1000, scan::kCtrlDown).kind, ScaleKeyOutcome::Kind::kAccepted);
    EXPECT_EQ(ApplyScaleKey(graph, 1000, scan::kCtrlPgDn).kind, ScaleKeyOutcome::Kind::kAccepted);
    session_.setup.component = c.component;
    StartGraphLine(program_, session_);
    EXPECT_EQ(graph.panels[1].minimum, -200);
    EXPECT_EQ(graph.panels[1].maximum, c.condMaximum);
    EXPECT_EQ(graph.panels[2].maximum, c.inphaseMaximum);
    EXPECT_FLOAT_EQ(graph.panels[1].scale,
                    static_cast<float>(graph.panels[1].bottom - graph.panels[1].top) / 1300);
  }
}

}  // namespace
}  // namespace vel
