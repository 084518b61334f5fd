// The shipped GPS samples merged through the built processing program's
// main menu, as a user would do it, and the created files checked record
// by record against positions worked out here from the sample files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void CopySample(const TempDir& work, const std::string& name) {
  std::filesystem::copy_file(std::string(VEL_SOURCE_DIR) + "/data/" + name, work.file(name));
}

// Keys from the start screen: item 13, the three names, NMEA (and its note),
// create, past the reports and the track, back to the main menu, end.
std::string MergeKeys(const std::string& output, const std::string& data, const std::string& gps,
                      const std::string& afterCreate) {
  return "Right Down Down Down Down Enter "
         "Enter \"" +
         output +
         "\" Enter "
         "Down Enter \"" +
         data +
         "\" Enter "
         "Down Enter \"" +
         gps +
         "\" Enter "
         "Down Down Enter N Space "
         "Down Down Down Down Down Down Enter " +
         afterCreate +
         " Space "
         "Up Up Enter Down Down Down Down Down Down Down Enter\n";
}

// Seconds of the day of hhmmss.ss.
double NmeaSeconds(const std::string& field) {
  return std::stod(field.substr(0, 2)) * 3600 + std::stod(field.substr(2, 2)) * 60 +
         std::stod(field.substr(4));
}

// The good GGA fixes of a sample by time: (longitude, latitude) as signed
// DDDMM.MMMM, sentences with a damaged checksum or no fix left out. Times
// before `dayOffset` belong to the next day.
std::map<double, std::pair<double, double>> SampleFixes(const std::string& path, double dayOffset) {
  std::map<double, std::pair<double, double>> fixes;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 7 || line.compare(3, 4, "GGA,") != 0) continue;
    const size_t star = line.find('*');
    unsigned sum = 0;
    for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
    if (std::stoul(line.substr(star + 1), nullptr, 16) != sum) continue;
    std::vector<std::string> f;
    std::stringstream fields(line.substr(0, star));
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f[6] == "0") continue;
    const double latitude = std::stod(f[2]) * (f[3] == "S" ? -1 : 1);
    const double longitude = std::stod(f[4]) * (f[5] == "W" ? -1 : 1);
    const double t = NmeaSeconds(f[1]);
    fixes[t < dayOffset ? t + 86400 : t] = {longitude, latitude};
  }
  return fixes;
}

// A value of three decimals rounded to two on its decimal text, a half
// away from zero (2.005 is 2.01).
double Hundredths(const std::string& field) {
  const long long milli = std::llround(std::stod(field) * 1000);
  const long long cents = (milli + (milli < 0 ? -5 : 5)) / 10;
  return static_cast<double>(cents) / 100;
}

// What the created file should hold for the V1 readings of a sample that
// lies in one day, its fixes a second apart.
std::vector<std::string> ExpectedRecords(const std::string& data, const std::string& gps,
                                         double dayOffset) {
  const auto fixes = SampleFixes(gps, dayOffset);
  std::vector<std::string> expected;
  std::ifstream in(data);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line[0] == 'L') expected.push_back("LINE " + line.substr(4, line.find(' ', 4) - 4));
    if ((line[0] != 'S' && line[0] != 'R') || line.compare(1, 2, "V1") != 0) continue;
    const std::string stamp = line.substr(line.size() - 11);
    double t = std::stod(stamp.substr(0, 2)) * 3600 + std::stod(stamp.substr(3, 2)) * 60 +
               std::stod(stamp.substr(6));
    if (t < dayOffset) t += 86400;
    auto later = fixes.lower_bound(t);
    auto earlier = later->first == t ? later : std::prev(later);
    const double share =
        later == earlier ? 0 : (t - earlier->first) / (later->first - earlier->first);
    const double x = earlier->second.first + (later->second.first - earlier->second.first) * share;
    const double y =
        earlier->second.second + (later->second.second - earlier->second.second) * share;
    char text[128];
    std::snprintf(text, sizeof text, "%15.7f%15.7f%10.2f%10.2f  %s", x, y,
                  Hundredths(line.substr(14, 10)), Hundredths(line.substr(24, 10)), stamp.c_str());
    expected.push_back(text);
  }
  return expected;
}

TEST(GpsSampleMergeTest, ShippedLineIsMergedThroughTheMainMenu) {
  TempDir work, dumps;
  CopySample(work, "GPSLINE.K72");
  CopySample(work, "GPSLINE.GPS");
  const ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), {"--headless", "--keys", "-", "--dump", dumps.str()},
                 work.str(), MergeKeys("line", "gpsline", "GPSLINE.GPS", "snap:track"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string track = dumps.read("track.txt");
  EXPECT_NE(track.find("File: LINE.XYZ"), std::string::npos) << track;
  EXPECT_NE(track.find("Xmin,Ymin: -7530.56780  4530.12340"), std::string::npos) << track;
  const std::vector<std::string> written = Lines(work.read("LINE.XYZ"));
  const std::vector<std::string> expected =
      ExpectedRecords(work.file("GPSLINE.K72"), work.file("GPSLINE.GPS"), 0);
  ASSERT_EQ(written.size(), 122u);  // the line record and 121 V1 readings
  EXPECT_EQ(written, expected);
  EXPECT_FALSE(work.exists("ERROR.LST"));
  EXPECT_FALSE(work.exists("GPSDATA.GPS"));
  EXPECT_FALSE(work.exists("TRDATA.GPS"));
}

TEST(GpsSampleMergeTest, ModernReceiverAcrossMidnightIsMerged) {
  TempDir work, dumps;
  CopySample(work, "GPSNIGHT.K72");
  CopySample(work, "GPSNIGHT.GPS");
  // The skipped-records report comes first, then the track.
  const ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), {"--headless", "--keys", "-", "--dump", dumps.str()},
                 work.str(), MergeKeys("night", "gpsnight", "GPSNIGHT.GPS", "snap:report Space"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(dumps.read("report.txt").find("Some records from input file(s) were skipped"),
            std::string::npos);
  const std::vector<std::string> written = Lines(work.read("NIGHT.XYZ"));
  // Every stamp from 23:59:50 to 00:00:10 has its place; past midnight the
  // fixes and the readings both went on into the next day.
  EXPECT_EQ(written, ExpectedRecords(work.file("GPSNIGHT.K72"), work.file("GPSNIGHT.GPS"), 43200));
  ASSERT_EQ(written.size(), 22u);
  EXPECT_EQ(written[11], "  -7530.5000000   4530.1150000     25.00      2.00  00:00:00.00");
  // The fix without satellites and the damaged sentence are listed.
  const std::vector<std::string> errors = Lines(work.read("ERROR.LST"));
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "File: GPSNIGHT.GPS  line:  8 ");
  EXPECT_EQ(errors[2], "File: GPSNIGHT.GPS  line:  23 ");
}

}  // namespace
}  // namespace vel::testing
