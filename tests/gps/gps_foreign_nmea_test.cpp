// NMEA written by a program from outside the project: a GPX track the test
// makes is turned into NMEA sentences by gpsbabel (a Debian package, see
// scripts/setup-deps) and merged with readings at known times.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/gps/gps_merge_fixture.h"

namespace vel::testing {
namespace {

// A point of the track: degrees, and the seconds after 12:00:00.
struct TrackPoint {
  const char* latitude;
  const char* longitude;
  int second;
};

std::string Gpx(const std::vector<TrackPoint>& points) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "<trk><name>T</name><trkseg>\n";
  for (const TrackPoint& p : points) {
    char time[32];
    std::snprintf(time, sizeof time, "2026-12-25T12:00:%02dZ", p.second);
    gpx += std::string("<trkpt lat=\"") + p.latitude + "\" lon=\"" + p.longitude +
           "\"><ele>100</ele><time>" + time + "</time><fix>3d</fix><sat>8</sat></trkpt>\n";
  }
  return gpx + "</trkseg></trk></gpx>\n";
}

TEST_F(GpsMergeTest, TrackWrittenByGpsbabelIsMergedWithTheRightPositions) {
  if (std::system("command -v gpsbabel >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "gpsbabel is not installed (scripts/setup-deps installs it)";
  }
  // Whole thousandths of a minute, so the sentences carry them exactly.
  dir.write(
      "track.gpx",
      Gpx({{"45.5000", "-75.5100", 0}, {"45.5010", "-75.5090", 10}, {"45.5020", "-75.5080", 20}}));
  const std::string command = "gpsbabel -i gpx -f '" + dir.file("track.gpx") + "' -o nmea -F '" +
                              dir.file("TRACK.NMA") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_NE(dir.read("TRACK.NMA").find("GGA,"), std::string::npos) << dir.read("TRACK.NMA");
  WriteDataFile("D.K72", {"L   A        BV1  E Y.5", "T   x", Reading(0, 10, 1, "11:59:59.00"),
                          Reading(1, 11, 2, "12:00:05.00"), Reading(2, 12, 3, "12:00:10.00"),
                          Reading(3, 13, 4, "12:00:15.00"), Reading(4, 14, 5, "12:00:21.00")});
  EXPECT_FALSE(Run(MenuScript().Files("OUT", "D", "TRACK.NMA", 'N').Item(11, "Space")));
  EXPECT_EQ(ReadLines("OUT.XYZ"),
            (std::vector<std::string>{
                "LINE A",
                "  -7530.5700000   4530.0300000     11.00      2.00  12:00:05.00",
                "  -7530.5400000   4530.0600000     12.00      3.00  12:00:10.00",
                "  -7530.5100000   4530.0900000     13.00      4.00  12:00:15.00",
            }));
  // The other sentences it writes are passed over, not listed.
  EXPECT_FALSE(dir.exists("ERROR.LST"));
}

}  // namespace
}  // namespace vel::testing
