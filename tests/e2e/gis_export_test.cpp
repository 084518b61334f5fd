// The GIS exports of the built processing program read by outside tools:
// GDAL's ogrinfo opens the CSV and GeoJSON files and counts as many
// features as the XYZ file of the same choices has readings, and GMT grids
// an XYZ contour file of the sample survey. The tools come with
// scripts/setup-deps; without them these tests fail and say so.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

// The full path of an outside tool on PATH; "" when it is not installed.
std::string ToolPath(const std::string& tool) {
  // getenv gives null when PATH is unset, and a string must not be built from null, so the next
  // line falls back to the two usual folders.
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / tool;
    // The first folder in PATH order that holds an executable of this name wins, as in a shell.
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// Declares a string named after the tool, so REQUIRE_TOOL(gmt, "gmt") leaves gmtPath for the rest
// of the test. ASSERT_FALSE returns from the enclosing function, so the macro belongs directly in
// a test body. It expands to two statements and must not stand under an if without braces.
#define REQUIRE_TOOL(tool, package)                                                                \
  const std::string tool##Path = ToolPath(#tool);                                                  \
  ASSERT_FALSE(tool##Path.empty()) << #tool << " is not installed: the Debian package " << package \
                                   << " is needed (scripts/setup-deps installs it)"

// Runs the built processing program in `work`; fails the test on an error.
void Vel(const TempDir& work, std::vector<std::string> args) {
  const ProgramRun run = RunProgram(BuiltProgram("vel72krt"), args, work.str());
  // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs on to
  // its next statement.
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

// The number of readings of an XYZ file: its lines but the "LINE" records.
int XyzReadings(const std::string& text) {
  std::stringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("LINE", 0) != 0 && !line.empty()) ++count;
  return count;
}

// ogrinfo's summary of a file (with open options).
std::string OgrSummary(const std::string& ogrinfo, const TempDir& work, const std::string& file,
                       std::vector<std::string> openOptions = {}) {
  // Read-only, all layers, and the summary alone, without a listing of the features.
  std::vector<std::string> args = {"-ro", "-al", "-so", file};
  // Each open option becomes two arguments, for example -oo and X_POSSIBLE_NAMES=x.
  for (const std::string& option : openOptions) args.insert(args.end(), {"-oo", option});
  const ProgramRun run = RunProgram(ogrinfo, args, work.str());
  // The function returns a value, so ASSERT cannot be used here; after a failure the caller still
  // gets the output to search.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return run.output;
}

// Returns -1 when the summary has no count, which can never equal a number of readings, so an
// unreadable file fails the comparison instead of passing as empty. With several layers the first
// count is taken.
int FeatureCount(const std::string& summary) {
  std::smatch match;
  if (!std::regex_search(summary, match, std::regex("Feature Count: ([0-9]+)"))) return -1;
  return std::stoi(match[1]);
}

// For a CSV file this shows that ogrinfo took two columns as coordinates; otherwise it would
// report a layer without geometry.
bool IsPointLayer(const std::string& summary) {
  return summary.find("Geometry: Point") != std::string::npos;
}

// The XYZ file serves as the yardstick: the three exports are made from the same survey with the
// same choices, so their counts must agree.
TEST(GisExportTest, OgrinfoCountsTheContourReadingsInBothExports) {
  REQUIRE_TOOL(ogrinfo, "gdal-bin");
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  const std::vector<std::string> choices = {"--geometry",   "3", "--interval",    "25",
                                            "--components", "C", "--orientation", "2"};
  // Takes the arguments by value and appends the shared choices, so the three commands differ only
  // in format, output name and --crs.
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), choices.begin(), choices.end());
    return args;
  };
  Vel(work, with({"contour", "SURVEY.K72", "--format", "A", "-o", "survey.xyz"}));
  Vel(work, with({"contour", "SURVEY.K72", "--format", "csv", "-o", "survey.csv"}));
  Vel(work, with({"contour", "SURVEY.K72", "--format", "geojson", "--crs", "EPSG:32633", "-o",
                  "survey.geojson"}));
  const int readings = XyzReadings(work.read("survey.xyz"));
  // Keeps the equal counts below from being met by empty or nearly empty files.
  ASSERT_GT(readings, 50);

  // The .csvt beside the CSV file names the coordinates' columns.
  const std::string csv = OgrSummary(ogrinfoPath, work, "survey.csv");
  EXPECT_TRUE(IsPointLayer(csv)) << csv;
  EXPECT_EQ(FeatureCount(csv), readings) << csv;
  // GDAL reads CSV columns as strings unless told otherwise, so the type Real here comes from the
  // .csvt file.
  EXPECT_NE(csv.find("conductivity_mS_m: Real"), std::string::npos) << csv;
  // Without it, the X/Y open options find them.
  std::filesystem::remove(work.file("survey.csvt"));
  // This must follow the first summary, which needs the .csvt file just removed. The names x and y
  // are those in the CSV file's own header line.
  const std::string plain =
      OgrSummary(ogrinfoPath, work, "survey.csv", {"X_POSSIBLE_NAMES=x", "Y_POSSIBLE_NAMES=y"});
  EXPECT_TRUE(IsPointLayer(plain)) << plain;
  EXPECT_EQ(FeatureCount(plain), readings);

  const std::string geojson = OgrSummary(ogrinfoPath, work, "survey.geojson");
  EXPECT_TRUE(IsPointLayer(geojson)) << geojson;
  EXPECT_EQ(FeatureCount(geojson), readings);
  // ogrinfo prints the name belonging to EPSG:32633, so finding it shows that the code given to
  // --crs was written in a form GDAL understands.
  EXPECT_NE(geojson.find("UTM zone 33N"), std::string::npos) << geojson;
}

// Runs the same comparison for two pairs of data and GPS files. The options of a case go into all
// three of its merges, because a different time shift or component could change which readings are
// written.
TEST(GisExportTest, OgrinfoCountsTheMergedReadingsAndTakesTheCsvsSystem) {
  REQUIRE_TOOL(ogrinfo, "gdal-bin");
  struct Case {
    const char* data;
    const char* gps;
    std::vector<std::string> options;
  };
  const Case kCases[] = {
      {"GPSLINE.K72", "GPSLINE.GPS", {"--gps-format", "N"}},
      {"GPSNIGHT.K72",
       "GPSNIGHT.GPS",
       {"--gps-format", "N", "--time-column", "N", "--time-shift", "2.5", "--components", "I"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.data);
    // A new folder for each case keeps the merged files of one sample from being counted for the
    // other.
    TempDir work;
    work.write(c.data, SampleFile(c.data));
    work.write(c.gps, SampleFile(c.gps));
    // Puts the case's options and then the extra ones after the common arguments; `more` is empty
    // for the merges that need no --crs.
    auto merge = [&](const std::string& format, const std::string& out,
                     std::vector<std::string> more = {}) {
      std::vector<std::string> args = {"gps-merge", c.data, c.gps, "--format",
                                       format,      "-o",   out,   "--force"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      args.insert(args.end(), more.begin(), more.end());
      Vel(work, args);
    };
    merge("G", "merged.xyz");
    // Only this merge names a system. CSV has no field for one, so it goes into merged.prj, where
    // ogrinfo picks it up.
    merge("csv", "merged.csv", {"--crs", "EPSG:4326"});
    merge("geojson", "merged.geojson");
    const int readings = XyzReadings(work.read("merged.xyz"));
    // A failure here ends the whole test, including the cases still to come.
    ASSERT_GT(readings, 20);
    const std::string csv = OgrSummary(ogrinfoPath, work, "merged.csv");
    EXPECT_TRUE(IsPointLayer(csv)) << csv;
    EXPECT_EQ(FeatureCount(csv), readings);
    EXPECT_NE(csv.find("WGS 84"), std::string::npos) << csv;  // from merged.prj
    const std::string geojson = OgrSummary(ogrinfoPath, work, "merged.geojson");
    EXPECT_TRUE(IsPointLayer(geojson)) << geojson;
    EXPECT_EQ(FeatureCount(geojson), readings);
    // The receiver's degrees and minutes became degrees.
    EXPECT_NE(geojson.find("Extent: (-75.5"), std::string::npos) << geojson;
  }
}

// Passes the contour file through three GMT steps: blockmean reduces it to mean.xyz, surface makes
// the grid survey.nc from that, and grdinfo reports the grid's limits. Each step reads the file of
// the one before, so the exit codes are asserted and a failure stops the chain.
TEST(GisExportTest, GmtGridsTheContourFileOfTheSampleSurvey) {
  REQUIRE_TOOL(gmt, "gmt");
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  Vel(work, {"contour", "SURVEY.K72", "--format", "A", "--components", "C", "--geometry", "1", "-o",
             "survey.xyz"});
  // West, east, south and north. blockmean and surface must get the same region and the same
  // spacing -I5, and grdinfo is expected to report these limits again.
  const std::string region = "-R0/200/0/225";
  // As the README's recipe: the block means on standard output.
  const ProgramRun blockmean =
      RunProgram("/bin/sh", {"-c", gmtPath + " blockmean survey.xyz " + region + " -I5 > mean.xyz"},
                 work.str());
  ASSERT_EQ(blockmean.exitCode, 0) << blockmean.output;
  EXPECT_EQ(blockmean.output.find("ERROR"), std::string::npos) << blockmean.output;
  // At a spacing of 5 the region has 200 / 5 + 1 = 41 by 225 / 5 + 1 = 46 nodes, so blockmean can
  // write at most 1886 means, one for each block that holds data.
  ASSERT_GT(XyzReadings(work.read("mean.xyz")), 100);
  // surface is meant to be fed one value per block at most, which is why it reads the means and
  // not the contour file itself.
  const ProgramRun surface =
      RunProgram(gmtPath, {"surface", "mean.xyz", region, "-I5", "-Gsurvey.nc"}, work.str());
  ASSERT_EQ(surface.exitCode, 0) << surface.output;
  EXPECT_EQ(surface.output.find("ERROR"), std::string::npos) << surface.output;
  ASSERT_TRUE(work.exists("survey.nc"));
  // The grid spans the survey, its values those of the readings.
  const ProgramRun info = RunProgram(gmtPath, {"grdinfo", "-C", "survey.nc"}, work.str());
  ASSERT_EQ(info.exitCode, 0) << info.output;
  std::stringstream fields(info.output);
  std::vector<std::string> columns;
  for (std::string field; fields >> field;) columns.push_back(field);
  // With -C grdinfo prints one row of fields: the file name, west, east, south, north, then the
  // lowest and highest value. Seven are needed before columns[6] may be read.
  ASSERT_GE(columns.size(), 7u) << info.output;
  // Compared as text, so the limits must be printed as whole numbers without decimals.
  EXPECT_EQ(columns[1] + " " + columns[2] + " " + columns[3] + " " + columns[4], "0 200 0 225");
  EXPECT_GT(std::stod(columns[5]), 5.0) << info.output;   // lowest conductivity
  EXPECT_LT(std::stod(columns[6]), 60.0) << info.output;  // highest
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// One faulty command line: `what` labels it in a failure, and `message` is the program's entire
// output, not just a part of it.
struct ExportUsageCase {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  const char* message;
};

// These mistakes must be found before anything is written: each run ends with exit code 2, one
// message and no output file.
TEST(GisExportTest, CrsAndFormatMistakesEndWithOneLine) {
  const ExportUsageCase kCases[] = {
      {"crs with an XYZ format",
       {"contour", "SURVEY.K72", "--format", "S", "--crs", "EPSG:32633", "-o", "a.xyz"},
       2,
       "vel72krt: --crs: only the csv and geojson formats take it\n"},
      {"crs of no known form",
       {"contour", "SURVEY.K72", "--format", "geojson", "--crs", "32633", "-o", "a.json"},
       2,
       "vel72krt: --crs: 32633: not of the form AUTHORITY:CODE (EPSG:32633) or "
       "urn:ogc:def:crs:AUTHORITY::CODE\n"},
      {"a CSV on standard output has no .prj",
       {"gps-merge", "GPSLINE.K72", "GPSLINE.GPS", "--format", "csv", "--crs", "EPSG:4326", "-o",
        "-"},
       2,
       "vel72krt: --crs: a CSV file on standard output has no place for it (its .prj file needs "
       "the output's name)\n"},
      {"a CSV named like its sidecar",
       {"contour", "SURVEY.K72", "--format", "csv", "--geometry", "1", "-o", "a.csvt"},
       2,
       "vel72krt: a.csvt: a CSV file is not to be named like its .csvt file\n"},
  };
  for (const ExportUsageCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    // All samples are supplied to each case, so a run cannot fail for a missing input instead of
    // the mistake under test.
    for (const char* name : {"SURVEY.K72", "GPSLINE.K72", "GPSLINE.GPS"})
      work.write(name, SampleFile(name));
    // Called directly because Vel accepts only exit code 0.
    const ProgramRun run = RunProgram(BuiltProgram("vel72krt"), c.args, work.str());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.output, c.message);
    // The output names used by the cases that write to a file; the folder is new, so such a file
    // could come only from this run.
    EXPECT_FALSE(work.exists("a.xyz") || work.exists("a.json") || work.exists("a.csvt"));
  }
}

// An export with sidecars is refused as a whole: one existing .prj file without --force also keeps
// the .csv and .csvt files from being created. The same command with --force then replaces it and
// writes all three.
TEST(GisExportTest, ExistingSidecarsStayWithoutForce) {
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  // Recognisable contents, so that the check after the refused run would notice any overwriting.
  work.write("map.prj", "mine");
  const std::vector<std::string> args = {"contour", "SURVEY.K72", "--format",  "csv", "--geometry",
                                         "1",       "--crs",      "EPSG:2056", "-o",  "map.csv"};
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), args, work.str());
  // Exit code 1 for a file in the way, unlike the 2 of the usage mistakes above.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "vel72krt: map.prj: exists (use --force to replace it)\n");
  EXPECT_EQ(work.read("map.prj"), "mine");
  EXPECT_FALSE(work.exists("map.csv") || work.exists("map.csvt"));
  // No temporary file is left beside them.
  for (const auto& entry : std::filesystem::directory_iterator(work.path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".vel72krt-out", 0), std::string::npos);

  std::vector<std::string> forced = args;
  forced.push_back("--force");
  run = RunProgram(BuiltProgram("vel72krt"), forced, work.str());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The .prj file holds just the code as given, with no line end.
  EXPECT_EQ(work.read("map.prj"), "EPSG:2056");
  // One type per column in the order of the CSV header: line is a String, station a Real, x and y
  // the CoordX and CoordY that make the layer a point layer, and the two measured values Real.
  EXPECT_EQ(work.read("map.csvt"),
            "\"String\",\"Real\",\"CoordX\",\"CoordY\",\"Real\",\"Real\"\r\n");
  // The header is 46 characters and its CR LF makes 48.
  EXPECT_EQ(work.read("map.csv").substr(0, 48),
            "line,station,x,y,conductivity_mS_m,inphase_ppt\r\n");
}

// Here "-" stands for standard input as well as standard output; the last argument of RunProgram
// supplies the survey as input.
TEST(GisExportTest, GeoJsonOnStandardOutput) {
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  const ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"),
                 {"contour", "-", "--format", "geojson", "--geometry", "1", "-o", "-"}, work.str(),
                 SampleFile("SURVEY.K72"));
  ASSERT_EQ(run.exitCode, 0);
  // The opening is 42 characters long. As it must start the output, no message may come before the
  // JSON text.
  EXPECT_EQ(run.output.substr(0, 42), "{\"type\":\"FeatureCollection\",\n\"features\":[\n");
  // The last four characters close the feature array and the collection, so the document is
  // complete to its end.
  EXPECT_EQ(run.output.substr(run.output.size() - 4), "\n]}\n");
  // "-" must not be taken as a file name from which a sidecar's name is made.
  EXPECT_FALSE(work.exists("-.csvt"));
}

}  // namespace
}  // namespace vel::testing
