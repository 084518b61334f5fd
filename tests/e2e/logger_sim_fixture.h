#pragma once
// The field logger against tr72k-sim over a real pseudo-terminal: the
// simulator and the logger as children, and readers of the logged file.

#include <gtest/gtest.h>

#include <array>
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

#include "tests/e2e/piped_child.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {

// The simulator plays value k as line k of its values file: conductivity k
// mS/m and inphase 0.0288 k ppt, whole counts at the 1000 ranges, so every
// reading in the file names the record it came from.
inline constexpr int kValueCount = 5000;
inline constexpr float kInphaseFactor = -0.0288f;

inline double NowS() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

inline void SleepS(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// tr72k-sim as a child, with a link in the test's folder to its pty.
class InstrumentSimulator {
 public:
  InstrumentSimulator(const TempDir& dir, const std::string& rate) : link_(dir.file("com1")) {
    std::string values;
    for (int k = 1; k <= kValueCount; ++k) {
      char line[48];
      std::snprintf(line, sizeof line, "%d %.4f\n", k, k * 0.0288);
      values += line;
    }
    dir.write("values.txt", values);
    log_ = dir.file("sim.log");
    child_ = std::make_unique<PipedChild>(
        BuiltProgram("tr72k-sim"),
        std::vector<std::string>{"--link", link_, "--values", dir.file("values.txt"), "--rate",
                                 rate},
        dir.str(), log_, true);
    ptyPath_ = child_->firstLine(10);
  }
  ~InstrumentSimulator() { child_->send("quit\n"); }

  const std::string& link() const { return link_; }
  const std::string& ptyPath() const { return ptyPath_; }
  void command(const std::string& text) { child_->send(text + "\n"); }
  std::string log() const {
    FILE* f = std::fopen(log_.c_str(), "rb");
    if (!f) return "";
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    return text;
  }

 private:
  std::string link_, log_, ptyPath_;
  std::unique_ptr<PipedChild> child_;
};

// rec72krt headless on the real clock, its keys fed through stdin while the
// test watches. One short wait is always queued behind the one the program
// is in, so the logging loop never stops for a key that has not come yet,
// and keys sent meanwhile come after at most those two waits. (A wait lasts
// at least one pass of the loop, which takes a whole reading in auto mode:
// waits fed by the test's clock would pile up.)
class LoggerProcess {
 public:
  LoggerProcess(const TempDir& work, const TempDir& dumps, const InstrumentSimulator& sim)
      : dumps_(dumps) {
    child_ = std::make_unique<PipedChild>(
        BuiltProgram("rec72krt"),
        std::vector<std::string>{"--headless", "--clock", "real", "--com1", sim.link(), "--keys",
                                 "-", "--dump", dumps.str()},
        work.str(), dumps.file("rec72krt.out"));
  }

  PipedChild& child() { return *child_; }
  void keys(const std::string& script) { child_->send(script + "\n"); }

  // Lets the program run until `done` holds or `maxS` has passed.
  bool runUntil(double maxS, const std::function<bool()>& done) {
    const double start = NowS();
    for (;;) {
      if (done()) return true;
      if (NowS() - start > maxS) return false;
      if (child_->unreadInput() == 0) keys("wait:0.2");
      SleepS(0.02);
    }
  }
  void runFor(double seconds) {
    runUntil(seconds, [] { return false; });
  }

  // Takes a snapshot and waits for it: its text is complete once the image
  // written after it is there.
  std::string snap(const std::string& name) {
    keys("snap:" + name);
    runUntil(10, [&] { return dumps_.exists(name + ".png"); });
    return dumps_.read(name + ".txt");
  }

  // Leaves the logging display, the logging screen and the program.
  int end() {
    keys("Space Esc Esc \"Y\" Down Down Down Down Down Enter");
    child_->closeInput();
    return child_->wait(20);
  }

 private:
  const TempDir& dumps_;
  std::unique_ptr<PipedChild> child_;
};

// The records of a data file, without their CR LF; `complete` tells whether
// the file ends with one.
struct Records {
  std::vector<std::string> lines;
  bool complete = true;
};

inline Records ReadRecords(const std::string& text) {
  Records records;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    records.lines.push_back(text.substr(start, end - start));
  if (start < text.size()) {
    records.lines.push_back(text.substr(start));
    records.complete = false;
  }
  return records;
}

inline bool IsReading(const std::string& record) {
  return !record.empty() && (record[0] == 'S' || record[0] == 'R' || record[0] == 'N');
}

inline int CountReadings(const TempDir& work, const std::string& file) {
  int count = 0;
  for (const std::string& record : ReadRecords(work.read(file)).lines) count += IsReading(record);
  return count;
}

inline std::vector<std::string> Readings(const std::vector<std::string>& records) {
  std::vector<std::string> readings;
  for (const std::string& record : records)
    if (IsReading(record)) readings.push_back(record);
  return readings;
}

// The value index k a reading record carries (conductivity k), 0 when its
// conductivity is no whole number of the values file.
inline int ValueIndex(const std::string& record) {
  if (record.size() < 24) return 0;
  const double cond = std::atof(record.substr(14, 10).c_str());
  const int k = static_cast<int>(std::lround(cond));
  return (k >= 1 && k <= kValueCount && std::fabs(cond - k) < 1e-6) ? k : 0;
}

// The record the logger writes for value k at `station`: the counts the
// simulator sends for k, decoded with the factors of the 1000 ranges.
inline std::string ExpectedReading(const std::string& head, double station, int k) {
  const float inphase = static_cast<float>(-k) * kInphaseFactor;
  char text[64];
  std::snprintf(text, sizeof text, "%s%10.3f%10.3f%10.3f", head.c_str(), station,
                static_cast<double>(k), static_cast<double>(inphase));
  return text;
}

// Every reading is the exact record of its value, stations run on from
// `start` by `increment`, and the values come from ever later records.
inline void ExpectReadings(const std::vector<std::string>& readings, const std::string& head,
                           double start, double increment) {
  int previous = 0;
  for (size_t i = 0; i < readings.size(); ++i) {
    const int k = ValueIndex(readings[i]);
    ASSERT_NE(k, 0) << "reading " << i << ": " << readings[i];
    EXPECT_EQ(readings[i], ExpectedReading(head, start + increment * static_cast<double>(i), k))
        << "reading " << i;
    EXPECT_GT(k, previous) << "reading " << i << " came from an earlier record";
    previous = k;
  }
}

// "T   mm-dd-yyyy hh:mm:ss" within a few minutes of now.
inline void ExpectTimeRecordOfNow(const std::string& record) {
  std::smatch m;
  ASSERT_TRUE(
      std::regex_match(record, m, std::regex(R"(T   (\d\d)-(\d\d)-(\d{4}) (\d\d):(\d\d):(\d\d))")))
      << record;
  std::tm when{};
  when.tm_mon = std::stoi(m[1]) - 1;
  when.tm_mday = std::stoi(m[2]);
  when.tm_year = std::stoi(m[3]) - 1900;
  when.tm_hour = std::stoi(m[4]);
  when.tm_min = std::stoi(m[5]);
  when.tm_sec = std::stoi(m[6]);
  when.tm_isdst = -1;
  EXPECT_LT(std::fabs(std::difftime(std::time(nullptr), std::mktime(&when))), 300) << record;
}

// The number after "in File:" on the logging display.
inline int ReadingsInFileShown(const std::string& screen) {
  const size_t at = screen.find("in File:");
  if (at == std::string::npos) return -1;
  return std::atoi(screen.c_str() + at + 8);
}

// Menu item 1, then the file dialogue: no GPS, component B, and the given
// mode answers, dipole V, no operator.
inline std::string FileDialogue(const std::string& name, const std::string& modeAnswers) {
  return "Enter \"F\" \"N\" \"" + name + "\" Enter Enter " + modeAnswers + " Enter Enter";
}
inline const char* const kAutoFiveASecond = "\"A\" \"5\" Enter";
inline const char* const kAutoDefault = "\"A\" Enter";
inline const char* const kManualOneSample = "\"M\" Enter";  // then orientations: Enter below

inline std::string LineDialogue(const std::string& name, const std::string& direction,
                                const std::string& start, const std::string& increment) {
  return "\"" + name + "\" Enter \"" + direction + "\" \"" + start + "\" Enter \"" + increment +
         "\" Enter \"Y\"";
}

// SPACE opens the display in STAND BY, SPACE again starts LOGGING.
inline const char* const kStartLogging = "Space wait:0.5 Space";

}  // namespace vel::testing
