// The contour writer's stream through a GIS encoder: the same readings as
// the XYZ file of the same choices, each with its line's name.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/textout/contour_fixture.h"
#include "textout/contour_create.h"
#include "textout/export_encoders.h"

namespace vel::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class ContourExportTest : public ContourWriterTest {
 protected:
  // Lines along X, named by their Y coordinate; the H line is not written.
  void SetUp() override {
    AddLine("100", 'V', '1',
            {At(0, 12.5f, -3.25f),
             {5, 10001, 10001, 0, point_flag::kComment},
             At(10, 13, 8000),
             At(15, 7500, 1)});
    AddLine("150", 'H', '1', {At(0, 50, 5)});
    AddLine("200", 'V', '1', {At(20, 16, 4)});
    program->store.comments[1] = "fence";
  }

  // Writes OUT with `encoder` (none: the XYZ records of `format`).
  ContourFileOutcome Write(char format, int components, ReadingEncoder* encoder) {
    ContourFileOptions options;
    options.contourFormat = format;
    options.contourComponents = components;
    options.surveyGeometry = 1;
    options.confirmAllLines = 'Y';
    options.contourFileName = "OUT";
    return WriteContourFile(*program, options, {}, encoder);
  }
};

TEST_F(ContourExportTest, CsvHoldsTheRecordsOfTheXyzFile) {
  const ContourFileOutcome xyz = Write('G', contour_components::kBoth, nullptr);
  ASSERT_TRUE(xyz.status.ok());
  EXPECT_EQ(Lines(dir.read("OUT")), (std::vector<std::string>{
                                        "LINE  100 ",
                                        "         0.000       100.000     12.500     -3.250",
                                        "        10.000       100.000     13.000   8000.000",
                                        "LINE  200 ",
                                        "        20.000       200.000     16.000      4.000",
                                    }));
  // The same readings, a skipped reading of the inphase as an empty field.
  auto csv = MakeExportEncoder(ExportFormat::kCsv, ExportLayout{});
  const ContourFileOutcome exported = Write('G', contour_components::kBoth, csv.get());
  ASSERT_TRUE(exported.status.ok());
  EXPECT_EQ(exported.records, xyz.records);
  EXPECT_EQ(Lines(dir.read("OUT")), (std::vector<std::string>{
                                        "line,station,x,y,conductivity_mS_m,inphase_ppt",
                                        "100,0.000,0.000,100.000,12.500,-3.250",
                                        "100,10.000,10.000,100.000,13.000,",
                                        "200,20.000,20.000,200.000,16.000,4.000",
                                    }));
}

TEST_F(ContourExportTest, InphaseAloneChecksTheInphase) {
  const ContourFileOutcome xyz = Write('A', contour_components::kInphase, nullptr);
  ExportLayout layout;
  layout.conductivity = false;
  auto geojson = MakeExportEncoder(ExportFormat::kGeoJson, layout);
  const ContourFileOutcome exported = Write('A', contour_components::kInphase, geojson.get());
  ASSERT_TRUE(exported.status.ok());
  EXPECT_EQ(xyz.records, 3);
  EXPECT_EQ(exported.records, xyz.records);
  const std::string text = dir.read("OUT");
  std::vector<std::string> stations;
  for (size_t at = text.find("\"station\":"); at != std::string::npos;
       at = text.find("\"station\":", at + 1))
    stations.push_back(text.substr(at + 10, text.find(',', at) - at - 10));
  EXPECT_EQ(stations, (std::vector<std::string>{"0.000", "15.000", "20.000"}));
  EXPECT_EQ(text.substr(text.size() - 4), "\n]}\n");
}

TEST_F(ContourExportTest, NothingWrittenLeavesAnEmptyFile) {
  ContourFileOptions options;
  options.contourMode = 'H';
  options.contourOrientation = '2';  // no such line
  options.surveyGeometry = 1;
  options.confirmAllLines = 'Y';
  options.contourFileName = "OUT";
  auto geojson = MakeExportEncoder(ExportFormat::kGeoJson, ExportLayout{});
  const ContourFileOutcome outcome = WriteContourFile(*program, options, {}, geojson.get());
  EXPECT_TRUE(outcome.status.ok());
  EXPECT_EQ(outcome.records, 0);
  EXPECT_EQ(dir.read("OUT"), "");
}

}  // namespace
}  // namespace vel::testing
