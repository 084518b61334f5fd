// The merge's created file as a GIS export: the positioned readings of the
// XYZ file, each with its line's name, its station and its time.

#include <gtest/gtest.h>

#include "gps/gps_merge_run.h"
#include "tests/gps/gps_merge_fixture.h"

namespace vel::testing {
namespace {

class GpsExportTest : public GpsMergeTest {
 protected:
  GpsExportTest() {
    WriteLines("G.GPS", TenSecondsOfFixes());
    WriteDataFile("D.K72",
                  {Reading(5, 1, 1.5, "12:00:01.00"),  // before any line record
                   "L   A        BV1  E Y.5", "T   x", Reading(10, 10.5, 1.25, "12:00:02.50"),
                   Reading(12, 7500, 1, "12:00:03.00"),  // missing: not placed
                   "L   B        BV1  E Y.5", Reading(15, 12, 3, "12:00:05.00"),
                   Reading(20, 13, 4, "12:00:20.00")});  // after the last fix
  }

  // Runs the merge with the settings of the batch command.
  void Merge(ExportFormat format, Components components, bool timeColumn) {
    GpsMergeSettings settings;
    settings.outputName = "OUT.CSV";
    settings.outputAction = 'O';
    settings.dataFileName = "D.K72";
    settings.gpsFileName = "G.GPS";
    settings.gpsFormat = GpsFormat::kNmea;
    settings.noteShown = true;
    settings.outputFormat = 'A';
    settings.exportFormat = format;
    settings.components = components;
    settings.timeColumn = timeColumn;
    // No report waits for a key: nothing was skipped and the track is not
    // drawn for an export.
    EXPECT_TRUE(RunScript("", [&] { runGpsMerge(*program, settings); }));
  }
};

TEST_F(GpsExportTest, CsvRowsOfThePositionedReadingsWithTheirLines) {
  Merge(ExportFormat::kCsv, Components::kBoth, true);
  EXPECT_EQ(ReadLines("OUT.CSV"),
            (std::vector<std::string>{
                "line,station,longitude,latitude,longitude_dddmm,latitude_ddmm,"
                "conductivity_mS_m,inphase_ppt,time",
                ",5.000,-75.50835000,45.50205667,-7530.5010000,4530.1234000,1.000,1.500,"
                "12:00:01.00",
                "A,10.000,-75.50837500,45.50205667,-7530.5025000,4530.1234000,10.500,1.250,"
                "12:00:02.50",
                "B,15.000,-75.50841667,45.50205667,-7530.5050000,4530.1234000,12.000,3.000,"
                "12:00:05.00",
            }));
  EXPECT_TRUE(NoIntermediateFiles());
  EXPECT_FALSE(dir.exists("ERROR.LST"));
}

TEST_F(GpsExportTest, GeoJsonWithoutTheTimeColumnAndOneComponent) {
  Merge(ExportFormat::kGeoJson, Components::kInphase, false);
  const std::vector<std::string> lines = ReadLines("OUT.CSV");
  // With the inphase alone, the reading of a missing conductivity is placed.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "{\"type\":\"FeatureCollection\",");
  EXPECT_EQ(lines[3],
            "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[-75.50837500,"
            "45.50205667]},\"properties\":{\"line\":\"A\",\"station\":10.000,"
            "\"longitude_dddmm\":-7530.5025000,\"latitude_ddmm\":4530.1234000,"
            "\"inphase_ppt\":1.250}},");
  EXPECT_NE(lines[4].find("\"station\":12.000"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[6], "]}");
}

}  // namespace
}  // namespace vel::testing
