#pragma once
// The logging display's test fixture: one station in simulation, with the
// records of the data file and the cells and tones of the screen to look at.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logger/logging_display.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/support/temp_dir.h"

namespace vel {

inline constexpr int kCondColour = 4;
inline constexpr int kInphaseColour = 2;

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

}  // namespace vel
