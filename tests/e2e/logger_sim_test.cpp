// The field logger against the instrument simulator over a real
// pseudo-terminal: lines logged in auto and manual mode, the instrument
// pulled away and back, the logger killed while logging, and the file read
// back by the processing program. The clock is real, so counts that timing
// decides are checked with margins; the bytes of every record are exact.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/console_kit.h"
#include "core/data_file_reader.h"
#include "core/profile_store.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/e2e/logger_sim_fixture.h"
#include "tests/e2e/piped_child.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

class LoggerSimTest : public ::testing::Test {
 protected:
  TempDir work, dumps, simDir;
};

TEST_F(LoggerSimTest, AutoModeLinesAreWrittenExactlyAndLoadInTheProcessingProgram) {
  InstrumentSimulator sim(simDir, "25");
  ASSERT_EQ(sim.ptyPath().rfind("/dev/pts/", 0), 0u) << sim.log();
  LoggerProcess logger(work, dumps, sim);
  logger.keys(FileDialogue("FIELD", kAutoFiveASecond) + " " + LineDialogue("L1", "N", "100", "") +
              " " + kStartLogging);
  ASSERT_TRUE(logger.runUntil(25, [&] { return CountReadings(work, "FIELD.K72") >= 25; }));
  // The trigger held for half a second: the readings taken meanwhile carry
  // the marker digit.
  sim.command("trigger 12");
  ASSERT_TRUE(logger.runUntil(25, [&] { return CountReadings(work, "FIELD.K72") >= 50; }));
  const int firstLine = CountReadings(work, "FIELD.K72");
  // A second line of the same file, going south from 0 in steps of 5.
  logger.keys(std::string("Space Esc \"L\" ") + LineDialogue("L2", "S", "0", "5") + " " +
              kStartLogging);
  ASSERT_TRUE(
      logger.runUntil(20, [&] { return CountReadings(work, "FIELD.K72") >= firstLine + 5; }));
  ASSERT_EQ(logger.end(), 0) << dumps.read("rec72krt.out");

  const Records file = ReadRecords(work.read("FIELD.K72"));
  EXPECT_TRUE(file.complete);
  ASSERT_GE(file.lines.size(), 3u + 50 + 2 + 5);
  EXPECT_EQ(file.lines[0], "TR72K V1.00 R72K FIELD.K72");
  EXPECT_EQ(file.lines[1], "L   L1       BV1  N Y.2");
  ExpectTimeRecordOfNow(file.lines[2]);

  std::vector<std::string> line1, line2;
  size_t i = 3;
  for (; i < file.lines.size() && file.lines[i][0] != 'L'; ++i) line1.push_back(file.lines[i]);
  ASSERT_LT(i + 1, file.lines.size()) << "no second line";
  EXPECT_EQ(file.lines[i], "L   L2       BV1  S Y.2");
  ExpectTimeRecordOfNow(file.lines[i + 1]);
  line2.assign(file.lines.begin() + static_cast<long>(i) + 2, file.lines.end());
  ASSERT_EQ(Readings(line1).size(), line1.size());
  ASSERT_EQ(Readings(line2).size(), line2.size());
  EXPECT_GE(line1.size(), 50u);
  EXPECT_LE(line1.size(), 53u);  // the stop key comes within half a second
  EXPECT_GE(line2.size(), 5u);

  // The marker digit is the trigger: set on the readings under the press
  // only, which follow one another.
  std::vector<size_t> marked;
  for (size_t r = 0; r < line1.size(); ++r) {
    ASSERT_TRUE(line1[r][3] == '0' || line1[r][3] == '1') << line1[r];
    if (line1[r][3] == '1') marked.push_back(r);
    line1[r][3] = '0';
  }
  ASSERT_GE(marked.size(), 1u);
  EXPECT_LE(marked.size(), 4u);
  EXPECT_EQ(marked.back() - marked.front() + 1, marked.size()) << "marks not in one run";
  ExpectReadings(line1, "SV10", 100, 1);
  ExpectReadings(line2, "SV10", 0, 5);

  // Pacing: 5 readings a second of 25 records a second uses about every
  // fifth record. Single steps are not checked: on a loaded machine the
  // logger may read a backlog of records late, so two readings can lie a
  // few records apart while their times are 0.2 s apart; no record is ever
  // taken twice, and over the line the mean step stays near five.
  for (size_t r = 1; r < line1.size(); ++r) {
    const int step = ValueIndex(line1[r]) - ValueIndex(line1[r - 1]);
    EXPECT_GE(step, 1) << "reading " << r;
    EXPECT_LE(step, 25) << "reading " << r;
  }
  const double meanStep =
      double(ValueIndex(line1.back()) - ValueIndex(line1.front())) / double(line1.size() - 1);
  EXPECT_GE(meanStep, 4.0);
  EXPECT_LE(meanStep, 7.0);

  // The processing program's data entry takes every reading of both lines.
  const std::string entered = "Entered 2 profile lines containing " +
                              std::to_string(line1.size() + line2.size()) +
                              " data points and 0 comments.";
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"),
                 {"--headless", "--clock", "virtual", "--keys", "-", "--dump", dumps.str()},
                 work.str(), "Enter \"FIELD\" Enter Enter Enter Enter snap:entered\n");
  const std::string screen = dumps.read("entered.txt");
  EXPECT_TRUE(Contains(screen, entered)) << run.output << screen;
  EXPECT_TRUE(Contains(screen, "L1")) << screen;
  EXPECT_TRUE(Contains(screen, "L2")) << screen;
}

// The reader of the processing program on a logged file: the time record's
// four-digit year and its time, every station and value.
TEST_F(LoggerSimTest, TheReaderTakesDateTimeAndEveryReadingOfALoggedFile) {
  InstrumentSimulator sim(simDir, "10");
  LoggerProcess logger(work, dumps, sim);
  logger.keys(FileDialogue("READ", kAutoDefault) + " " + LineDialogue("R1", "E", "7", "0.5") + " " +
              kStartLogging);
  ASSERT_TRUE(logger.runUntil(20, [&] { return CountReadings(work, "READ.K72") >= 6; }));
  ASSERT_EQ(logger.end(), 0) << dumps.read("rec72krt.out");

  const Records file = ReadRecords(work.read("READ.K72"));
  ASSERT_GE(file.lines.size(), 3u + 6);
  EXPECT_EQ(file.lines[1], "L   R1       BV1  E Y.5");
  const std::vector<std::string> readings = Readings(file.lines);
  ExpectReadings(readings, "SV10", 7, 0.5);

  HeadlessConfig config;
  config.directory = work.str();
  HeadlessPlatform host(config);
  DisplaySettings display;
  ConsoleKit kit(host.platform(), display);
  ProfileStore store;
  ASSERT_TRUE(store.OpenScratch(work.str()).ok());
  DataFileReader reader{store, kit, host.platform().files, 'Y', 12};
  ASSERT_EQ(CheckDataFile(reader, "READ.K72").next, NextQuestion::kLineName);
  ReadProfileLines(reader, "READ.K72", {true, "", 'V', '1'});
  ASSERT_EQ(store.profileCount, 1);
  const ProfileLine& line = store.lines[1];
  EXPECT_EQ(line.lineName, "R1");
  EXPECT_EQ(line.directionCode, 3);
  const std::string& t = file.lines[2];
  const std::array<int16_t, 3> date = {static_cast<int16_t>(std::stoi(t.substr(4, 2))),
                                       static_cast<int16_t>(std::stoi(t.substr(7, 2))),
                                       static_cast<int16_t>(std::stoi(t.substr(10, 4)))};
  EXPECT_EQ(line.surveyDate, date) << t;
  const std::array<int16_t, 2> time = {
      static_cast<int16_t>(std::stoi(t.substr(15, 2)) * 100 + std::stoi(t.substr(18, 2))),
      static_cast<int16_t>(std::stoi(t.substr(21, 2)))};
  EXPECT_EQ(line.surveyTime, time) << t;
  ASSERT_EQ(line.lastPoint - line.firstPoint + 1, static_cast<int>(readings.size()));
  for (size_t r = 0; r < readings.size(); ++r) {
    DataPoint point;
    ASSERT_TRUE(store.FetchPoint(line.firstPoint + static_cast<int>(r), point).ok());
    const int k = ValueIndex(readings[r]);
    EXPECT_FLOAT_EQ(point.station, 7 + 0.5f * static_cast<float>(r));
    EXPECT_FLOAT_EQ(point.conductivity, static_cast<float>(k));
    EXPECT_NEAR(point.inphase, k * 0.0288, 0.0005);
  }
  store.CloseAndDeleteScratch();
}

TEST_F(LoggerSimTest, ManualModeTakesOneReadingPerTriggerPress) {
  InstrumentSimulator sim(simDir, "10");
  LoggerProcess logger(work, dumps, sim);
  // Sampling time 0, dipole V, one orientation.
  logger.keys(FileDialogue("MAN", std::string(kManualOneSample) + " Enter") + " " +
              LineDialogue("M1", "W", "0", "0.5") + " " + kStartLogging);
  logger.runFor(1.5);
  EXPECT_EQ(CountReadings(work, "MAN.K72"), 0) << "a reading without a press";
  constexpr int kPresses = 6;
  for (int press = 1; press <= kPresses; ++press) {
    // Held for 0.6 s (several receptions), released for a second.
    sim.command("trigger 6");
    logger.runFor(1.6);
    EXPECT_EQ(CountReadings(work, "MAN.K72"), press);
  }
  const std::string screen = logger.snap("manual");
  EXPECT_EQ(ReadingsInFileShown(screen), kPresses) << screen;
  EXPECT_TRUE(Contains(screen, "Manual Mode")) << screen;
  ASSERT_EQ(logger.end(), 0) << dumps.read("rec72krt.out");

  const Records file = ReadRecords(work.read("MAN.K72"));
  EXPECT_TRUE(file.complete);
  ASSERT_EQ(file.lines.size(), 3u + kPresses);
  EXPECT_EQ(file.lines[0], "TR72K V1.00 R72K MAN.K72");
  EXPECT_EQ(file.lines[1], "L   M1       BV1  W N0.0");
  ExpectTimeRecordOfNow(file.lines[2]);
  // Manual readings carry marker digit 0 although the trigger was down.
  ExpectReadings(Readings(file.lines), "SV10", 0, 0.5);
}

TEST_F(LoggerSimTest, InstrumentPulledAwayReturnsToSetupSilentlyAndLoggingResumes) {
  InstrumentSimulator sim(simDir, "10");
  LoggerProcess logger(work, dumps, sim);
  logger.keys(FileDialogue("PULL", kAutoDefault) + " " + LineDialogue("P1", "N", "100", "") + " " +
              kStartLogging);
  ASSERT_TRUE(logger.runUntil(20, [&] { return CountReadings(work, "PULL.K72") >= 4; }));
  sim.command("hangup 6");
  // The logger gives up after 1 s without data and one more second of trying
  // to reopen; a busy machine may take longer, so wait for the screen.
  std::string gone;
  int attempt = 0;
  logger.runUntil(15, [&] {
    gone = logger.snap("gone" + std::to_string(++attempt));
    return Contains(gone, "SETUP MENU");
  });
  EXPECT_TRUE(Contains(gone, "SETUP MENU")) << gone;
  EXPECT_TRUE(Contains(gone, "F - enter File")) << gone;
  EXPECT_FALSE(Contains(gone, "DATA LOGGING")) << gone;
  EXPECT_FALSE(Contains(gone, "press any key")) << gone;
  const int before = CountReadings(work, "PULL.K72");
  ASSERT_TRUE(logger.runUntil(10, [&] { return Contains(sim.log(), "line back"); })) << sim.log();
  EXPECT_EQ(CountReadings(work, "PULL.K72"), before) << "readings while the line was down";

  logger.keys(kStartLogging);
  ASSERT_TRUE(logger.runUntil(20, [&] { return CountReadings(work, "PULL.K72") >= before + 4; }));
  const std::string back = logger.snap("back");
  EXPECT_TRUE(Contains(back, " LOGGING")) << back;
  ASSERT_EQ(logger.end(), 0) << dumps.read("rec72krt.out");

  // One line, its stations running on across the gap.
  const Records file = ReadRecords(work.read("PULL.K72"));
  EXPECT_TRUE(file.complete);
  ASSERT_GE(file.lines.size(), 3u + before + 4);
  EXPECT_EQ(file.lines[1], "L   P1       BV1  N Y.5");
  const std::vector<std::string> readings = Readings(file.lines);
  EXPECT_EQ(readings.size(), file.lines.size() - 3);
  ExpectReadings(readings, "SV10", 100, 1);
}

TEST_F(LoggerSimTest, KillDuringLoggingKeepsEveryCountedReading) {
  InstrumentSimulator sim(simDir, "10");
  LoggerProcess logger(work, dumps, sim);
  logger.keys(FileDialogue("KILL", kAutoDefault) + " " + LineDialogue("K1", "N", "100", "") + " " +
              kStartLogging);
  ASSERT_TRUE(logger.runUntil(20, [&] { return CountReadings(work, "KILL.K72") >= 6; }));
  const std::string screen = logger.snap("counted");
  logger.child().kill();
  const int counted = ReadingsInFileShown(screen);
  ASSERT_GE(counted, 6) << screen;

  const Records file = ReadRecords(work.read("KILL.K72"));
  EXPECT_TRUE(file.complete) << "last record cut: " << file.lines.back();
  const std::vector<std::string> readings = Readings(file.lines);
  EXPECT_EQ(readings.size(), file.lines.size() - 3);
  // Between the snapshot and the kill the logger may have taken one more.
  EXPECT_GE(static_cast<int>(readings.size()), counted);
  EXPECT_LE(static_cast<int>(readings.size()), counted + 2);
  ExpectReadings(readings, "SV10", 100, 1);
}

}  // namespace
}  // namespace vel::testing
