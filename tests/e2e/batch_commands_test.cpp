// The batch subcommands of the built processing program against its menus:
// each writes the bytes the menu writes for the same choices in a scripted
// run, and bad input ends with one line and its exit code.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

const std::string kSurvey = "SURVEY.K72";

// The lines of the chosen mode and orientation from the sample survey, by
// the data entry menu; the highlight is back on item 1 afterwards.
std::string LoadKeys(char mode, char orientation) {
  return "Enter \"SURVEY\" Enter Enter " + std::string(1, mode) + " " +
         std::string(1, orientation) + " Esc Esc ";
}

// Runs the menu with the keys in a folder holding the sample survey and
// returns the file it wrote (the run ends where the script is used up).
std::string MenuOutput(const std::string& keys, const std::string& written) {
  TempDir work, dumps;
  work.write(kSurvey, SampleFile(kSurvey));
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), work.str(), keys + "\n");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(work.exists(written)) << dumps.read("end.txt");
  return work.read(written);
}

// Runs a subcommand in a folder holding the sample survey and returns the
// file it wrote.
std::string BatchOutput(std::vector<std::string> args, const std::string& written) {
  TempDir work;
  work.write(kSurvey, SampleFile(kSurvey));
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), args, work.str());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  return work.read(written);
}

struct ListCase {
  const char* what;
  char mode;
  char orientation;
  std::string line;
};

TEST(BatchListTest, WritesTheBytesOfTheListingMenusFile) {
  const ListCase kCases[] = {
      {"every line, vertical 1", 'V', '1', ""},
      {"one line of two orientations, second", 'V', '2', "125"},
      {"one horizontal line", 'H', '1', "150"},
  };
  for (const ListCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string profileKeys = c.line.empty() ? "Enter" : "\"" + c.line + "\" Enter";
    const std::string menu =
        MenuOutput(LoadKeys(c.mode, c.orientation) +
                       "Down Down Down Down Down Enter C \"MENU.LST\" Enter " + profileKeys,
                   "MENU.LST");
    std::vector<std::string> args = {"list",
                                     kSurvey,
                                     "--mode",
                                     std::string(1, c.mode),
                                     "--orientation",
                                     std::string(1, c.orientation),
                                     "-o",
                                     "CLI.LST"};
    if (!c.line.empty()) args.insert(args.end(), {"--line", c.line});
    const std::string batch = BatchOutput(args, "CLI.LST");
    EXPECT_GT(menu.size(), 200u);
    EXPECT_EQ(batch, menu);
  }
}

TEST(BatchListTest, ReadsStandardInputAndWritesStandardOutput) {
  TempDir work;
  work.write(kSurvey, SampleFile(kSurvey));
  ProgramRun toFile =
      RunProgram(BuiltProgram("vel72krt"), {"list", kSurvey, "-o", "A.LST"}, work.str());
  ASSERT_EQ(toFile.exitCode, 0) << toFile.output;
  ProgramRun piped =
      RunProgram(BuiltProgram("vel72krt"), {"list", "-"}, work.str(), SampleFile(kSurvey));
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.output, work.read("A.LST"));
}

// Keys through a menu of one column that keep track of its highlight (on
// item 1 at the start).
class MenuKeys {
 public:
  /// Moves to item `to`, starts it and gives the answers.
  MenuKeys& Item(int to, const std::string& answers = "") {
    for (; at_ < to; ++at_) keys_ += "Down ";
    for (; at_ > to; --at_) keys_ += "Up ";
    keys_ += "Enter " + answers + " ";
    return *this;
  }
  const std::string& str() const { return keys_; }

 private:
  int at_ = 1;
  std::string keys_;
};

struct ContourCase {
  const char* what;
  char mode;
  char orientation;
  MenuKeys menu;  // the options' items, then the file name and creation
  std::vector<std::string> options;
};

MenuKeys Options(std::initializer_list<std::pair<int, std::string>> items) {
  MenuKeys keys;
  for (const auto& [item, answers] : items) keys.Item(item, answers);
  return keys;
}

TEST(BatchContourTest, WritesTheBytesOfTheContourMenusFile) {
  const char* name = "\"MENU.XYZ\" Enter";
  const ContourCase kCases[] = {
      {"ASCII XYZ, conductivity, lines along X named by their Y",
       'V',
       '1',
       Options({{1, "A"}, {5, "C"}, {6, "1 Enter Y"}, {2, name}, {7, ""}}),
       {"--format", "A", "--components", "C", "--geometry", "1"}},
      {"Surfer, both, lines along Y 25 apart from 100",
       'V',
       '1',
       Options({{1, "S"}, {6, "3 \"25\" Enter \"100\" Enter Y"}, {2, name}, {7, ""}}),
       {"--format", "S", "--geometry", "3", "--interval", "25", "--first-line", "100"}},
      {"Geosoft, horizontal dipoles",
       'H',
       '1',
       Options({{3, "H"}, {6, "1 Enter Y"}, {2, name}, {7, ""}}),
       {"--mode", "H", "--geometry", "1"}},
      {"Geosoft, typed Y coordinates, one line omitted",
       'V',
       '2',
       Options({{4, "2"}, {6, "2 Y"}, {2, name}, {7, "\"40\" Enter Enter"}}),
       {"--orientation", "2", "--geometry", "2", "--line-answer", "100=40"}},
      {"Geosoft inphase, straight lines with and without a line number",
       'V',
       '2',
       Options({{4, "2"},
                {5, "I"},
                {6, "5 Y"},
                {2, name},
                {7,
                 "\"0,0\" Enter \"0,100\" Enter \"7\" Enter "
                 "\"25,0\" Enter \"25,100\" Enter Enter"}}),
       {"--orientation", "2", "--components", "I", "--geometry", "5", "--line-answer",
        "100=0,0,0,100,7", "--line-answer", "125=25,0,25,100"}},
  };
  for (const ContourCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // The contour writer is item 3 of the main menu.
    const std::string keys = LoadKeys(c.mode, c.orientation) + "Down Down Enter " + c.menu.str();
    const std::string menu = MenuOutput(keys, "MENU.XYZ");
    std::vector<std::string> args = {"contour", kSurvey, "-o", "CLI.XYZ"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const std::string batch = BatchOutput(args, "CLI.XYZ");
    EXPECT_GT(menu.size(), 40u);
    EXPECT_EQ(batch, menu);
  }
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

struct MergeCase {
  const char* what;
  std::string data;
  std::string gps;
  std::vector<std::pair<int, std::string>> settings;  // merge menu items and their answers
  std::vector<std::string> options;
  bool errorList;  // the merge lists unusable records
};

// The merge is item 13 of the main menu (the second column's fifth); its
// items 1 to 3 are the names, 11 creates the file.
TEST(BatchGpsMergeTest, WritesTheBytesOfTheMergeMenusFiles) {
  MergeCase kCases[] = {
      {"NMEA, the menu's other defaults",
       "GPSLINE.K72",
       "GPSLINE.GPS",
       {{5, "N Space"}},
       {"--gps-format", "N"},
       false},
      {"NMEA over midnight with skipped fixes; Surfer, no time, shifted, conductivity",
       "GPSNIGHT.K72",
       "GPSNIGHT.GPS",
       {{4, "S"}, {5, "N Space"}, {6, "N"}, {7, "\"2.5\" Enter"}, {10, "C"}},
       {"--gps-format", "N", "--format", "S", "--time-column", "N", "--time-shift", "2.5",
        "--components", "C"},
       true},
  };
  for (MergeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir menuWork, dumps, batchWork;
    for (const TempDir* work : {&menuWork, &batchWork}) {
      work->write(c.data, SampleFile(c.data));
      work->write(c.gps, SampleFile(c.gps));
    }
    MenuKeys merge;
    merge.Item(1, "\"MENU.XYZ\" Enter").Item(2, "\"" + c.data + "\" Enter");
    merge.Item(3, "\"" + c.gps + "\" Enter");
    for (const auto& [item, answers] : c.settings) merge.Item(item, answers);
    const std::string keys = "Right Down Down Down Down Enter " + merge.Item(11).str();
    ProgramRun menu = RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()),
                                 menuWork.str(), keys + "\n");
    EXPECT_EQ(menu.exitCode, 3) << menu.output;
    ASSERT_TRUE(menuWork.exists("MENU.XYZ")) << dumps.read("end.txt");
    std::vector<std::string> args = {"gps-merge", c.data, c.gps, "-o", "CLI.XYZ"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), args, batchWork.str());
    EXPECT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_GT(menuWork.read("MENU.XYZ").size(), 100u);
    EXPECT_EQ(batchWork.read("CLI.XYZ"), menuWork.read("MENU.XYZ"));
    EXPECT_EQ(menuWork.exists("ERROR.LST"), c.errorList);
    EXPECT_EQ(batchWork.read("ERROR.LST"), menuWork.read("ERROR.LST"));
    // Only the inputs, the output and the error list: no work file left.
    EXPECT_FALSE(batchWork.exists("GPSDATA.GPS") || batchWork.exists("TRDATA.GPS"));
  }
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// A Polycorder data file as the copy from the instrument leaves it: the
// nine header lines, one line of three stations, the end.
const std::string kPolycorderFile =
    "DAT:1994\r\nLINE1\r\n@RT72\r\nB\r\nV\r\n1\r\nJ.SMITH\r\nA\r\n0.5\r\nLLINE1\r\n122194\r\n"
    "10:15:00\r\nN\r\n0\r\nI25\r\nTc  125 -412\r\nTc  131 -405\r\nTc  140 -398\r\nE\r\n&\r\n";

TEST(BatchConvertTest, WritesTheBytesOfTheConversionScreensFile) {
  TempDir menuWork, dumps, batchWork;
  menuWork.write("POLY1.TXT", kPolycorderFile);
  batchWork.write("POLY1.TXT", kPolycorderFile);
  // Item 4 of the main menu; Enter takes the default name POLY1.K72.
  ProgramRun menu = RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), menuWork.str(),
                               "Down Down Down Enter \"POLY1.TXT\" Enter Enter\n");
  EXPECT_EQ(menu.exitCode, 3) << menu.output;
  ASSERT_TRUE(menuWork.exists("POLY1.K72")) << dumps.read("end.txt");
  ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), {"convert", "POLY1.TXT", "-o", "CLI.K72"},
                                batchWork.str());
  EXPECT_EQ(batch.exitCode, 0) << batch.output;
  EXPECT_GT(menuWork.read("POLY1.K72").size(), 100u);
  EXPECT_EQ(batchWork.read("CLI.K72"), menuWork.read("POLY1.K72"));
  // The converted file is a data file that check reads without a problem.
  ProgramRun check = RunProgram(BuiltProgram("vel72krt"), {"check", "CLI.K72"}, batchWork.str());
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST(BatchConvertTest, ManyFilesIntoAFolderGoOnPastABadOne) {
  TempDir work;
  work.write("POLY1.TXT", kPolycorderFile);
  work.write("POLY2.DAT", kPolycorderFile);
  work.write("NOTES.TXT", "not\r\na\r\nPolycorder file\r\n");
  std::filesystem::create_directory(work.file("out"));
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"),
                 {"convert", "POLY1.TXT", "NOTES.TXT", "POLY2.DAT", "-d", "out"}, work.str());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "vel72krt: NOTES.TXT:3: This is not TR72KRT data file\n");
  EXPECT_FALSE(work.read("out/POLY1.K72").empty());
  EXPECT_EQ(work.read("out/POLY2.K72"), work.read("out/POLY1.K72"));
  EXPECT_FALSE(work.exists("out/NOTES.K72"));
  // Again: both outputs exist now and stay as they are.
  work.write("out/POLY1.K72", "mine");
  run = RunProgram(BuiltProgram("vel72krt"), {"convert", "POLY1.TXT", "-d", "out"}, work.str());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "vel72krt: out/POLY1.K72: exists (use --force to replace it)\n");
  EXPECT_EQ(work.read("out/POLY1.K72"), "mine");
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// The printer plot of the sample survey with the menu's settings: printed
// to LPT1 in one run, previewed with its P key in another.
TEST(BatchPreviewTest, ThePrintedStreamPreviewsAsTheMenusPreview) {
  TempDir printWork, previewWork, dumps;
  printWork.write(kSurvey, SampleFile(kSurvey));
  previewWork.write(kSurvey, SampleFile(kSurvey));
  const std::string plot = LoadKeys('V', '1') + "Down Enter Enter F8 D ";
  std::vector<std::string> args = HeadlessArgs(dumps.str());
  args.insert(args.end(), {"--lpt1", printWork.file("PLOT.PRN")});
  ProgramRun printed =
      RunProgram(BuiltProgram("vel72krt"), args, printWork.str(), plot + "Enter wait:5\n");
  EXPECT_EQ(printed.exitCode, 3) << printed.output;
  ProgramRun previewed = RunProgram(BuiltProgram("vel72krt"), args, previewWork.str(),
                                    plot + "P \"MENU\" Enter wait:5\n");
  EXPECT_EQ(previewed.exitCode, 3) << previewed.output;
  ASSERT_GT(printWork.read("PLOT.PRN").size(), 50000u);
  ASSERT_TRUE(previewWork.exists("MENU.PNG"));

  ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), {"preview", "PLOT.PRN", "-o", "CLI.PNG"},
                                printWork.str());
  EXPECT_EQ(batch.exitCode, 0) << batch.output;
  EXPECT_EQ(printWork.read("CLI.PNG"), previewWork.read("MENU.PNG"));
  // Another paper width is another page.
  batch =
      RunProgram(BuiltProgram("vel72krt"),
                 {"preview", "PLOT.PRN", "-o", "WIDE.PNG", "--paper-width", "14"}, printWork.str());
  EXPECT_EQ(batch.exitCode, 0) << batch.output;
  EXPECT_NE(printWork.read("WIDE.PNG"), printWork.read("CLI.PNG"));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// F8 D Enter on the screen plot prints with the printer plot menu's
// settings; the subcommand sends the same bytes, with and without a
// settings file.
TEST(BatchPlotTest, WritesTheBytesThePrinterPlotMenuPrints) {
  const std::string kSettings[] = {"", "PRNT72K.INI"};
  std::vector<std::string> streams;
  for (const std::string& settingsFile : kSettings) {
    SCOPED_TRACE(settingsFile.empty() ? "no settings file" : settingsFile);
    TempDir menuWork, batchWork, dumps;
    for (const TempDir* work : {&menuWork, &batchWork}) {
      work->write(kSurvey, SampleFile(kSurvey));
      if (!settingsFile.empty()) {
        // 10 inches wide on 14-inch paper for an IBM Proprinter, titled.
        work->write(
            settingsFile,
            " 0            10            7.1           14\r\n"
            " 0            0             0             0\r\n"
            "metres\r\n\r\nSURVEY 96\r\nT\r\nP\r\nN\r\nN\r\nO\r\n\r\nI\r\nN\r\nN\r\nN\r\nI\r\n");
      }
    }
    std::vector<std::string> args = HeadlessArgs(dumps.str());
    args.insert(args.end(), {"--lpt1", menuWork.file("MENU.PRN")});
    ProgramRun menu = RunProgram(BuiltProgram("vel72krt"), args, menuWork.str(),
                                 LoadKeys('V', '1') + "Down Enter Enter F8 D Enter wait:5\n");
    EXPECT_EQ(menu.exitCode, 3) << menu.output;
    ASSERT_GT(menuWork.read("MENU.PRN").size(), 50000u) << dumps.read("end.txt");
    ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), {"plot", kSurvey, "--escp", "CLI.PRN"},
                                  batchWork.str());
    EXPECT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_EQ(batchWork.read("CLI.PRN"), menuWork.read("MENU.PRN"));
    streams.push_back(batchWork.read("CLI.PRN"));
  }
  // The settings file was taken: another page.
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_NE(streams[0], streams[1]);
  EXPECT_EQ(streams[0].substr(0, 4),
            "\x1bO\x1b"
            "A");
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// F8 P (plotter) or F8 L (LaserJet), GO TO PLOT into a named file: HPGL, or
// drawn by the file's extension.
TEST(BatchPlotTest, WritesTheFilesOfThePlotterMenusGoToPlot) {
  struct Case {
    const char* key;
    const char* menuFile;
    const char* option;
  };
  const Case kCases[] = {
      {"P", "MENU.HPG", "--hpgl"},
      {"L", "MENU.HPG", "--laserjet"},
      {"P", "MENU.SVG", "--svg"},
      {"P", "MENU.PNG", "--plotter-png"},
  };
  std::vector<std::string> made;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.option);
    TempDir menuWork, batchWork, dumps;
    menuWork.write(kSurvey, SampleFile(kSurvey));
    batchWork.write(kSurvey, SampleFile(kSurvey));
    ProgramRun menu =
        RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), menuWork.str(),
                   LoadKeys('V', '1') + "Down Enter Enter F8 " + c.key + " Enter \"" + c.menuFile +
                       "\" Enter wait:2\n");
    EXPECT_EQ(menu.exitCode, 3) << menu.output;
    ASSERT_GT(menuWork.read(c.menuFile).size(), 10000u) << dumps.read("end.txt");
    ProgramRun batch =
        RunProgram(BuiltProgram("vel72krt"), {"plot", kSurvey, c.option, "CLI"}, batchWork.str());
    EXPECT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_EQ(batchWork.read("CLI"), menuWork.read(c.menuFile));
    made.push_back(batchWork.read("CLI"));
  }
  EXPECT_NE(made[0], made[1]);  // the LaserJet's stream is its own
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// Keys through the screen plot menu (two columns of eight, the highlight on
// GO TO PLOT at the start and on each item after its answer).
class PlotMenuKeys {
 public:
  /// Moves to item `to`, starts it and gives the answer.
  PlotMenuKeys& Answer(int to, const std::string& answer) {
    MoveTo(to);
    keys_ += "Enter " + answer + " ";
    return *this;
  }
  /// Back on GO TO PLOT and started.
  std::string GoToPlot() {
    MoveTo(1);
    return keys_ + "Enter ";
  }

 private:
  void MoveTo(int to) {
    if ((at_ > 8) != (to > 8)) keys_ += to > 8 ? "Right " : "Left ";
    for (int row = (at_ - 1) % 8; row < (to - 1) % 8; ++row) keys_ += "Down ";
    for (int row = (at_ - 1) % 8; row > (to - 1) % 8; --row) keys_ += "Up ";
    at_ = to;
  }
  int at_ = 1;
  std::string keys_;
};

struct ScreenPlotCase {
  const char* what;
  std::string load;  // the data entry's keys
  const char* adapter;
  PlotMenuKeys menu;  // the answers given on the screen plot menu
  std::vector<std::string> options;
};

// The screen after GO TO PLOT in a scripted run, and the subcommand's
// picture of it for the same choices: the same PNG bytes.
TEST(BatchPlotTest, ThePngIsTheScriptedRunsSnapshotOfThePlotScreen) {
  const ScreenPlotCase kCases[] = {
      {"the menu's defaults", LoadKeys('V', '1'), "vga", PlotMenuKeys(), {}},
      {"ranges, tics, conductivity only, both grids, markers off, segments joined",
       LoadKeys('V', '1'),
       "vga",
       PlotMenuKeys()
           .Answer(2, "\"-20,260\" Enter")
           .Answer(3, "\"0,60\" Enter")
           .Answer(5, "\"5,50\" Enter")
           .Answer(6, "\"2,20\" Enter")
           .Answer(10, "C")
           .Answer(12, "B")
           .Answer(13, "N")
           .Answer(14, "Y"),
       {"--length-range", "-20,260", "--conductivity-range", "0,60", "--length-tics", "5,50",
        "--conductivity-tics", "2,20", "--components", "c", "--grid-lines", "B", "--markers", "N",
        "--gaps", "y"}},
      {"CGA, inphase range and tics, horizontal grid, gaps not joined",
       LoadKeys('V', '2'),
       "cga",
       PlotMenuKeys()
           .Answer(4, "\"-10,5\" Enter")
           .Answer(7, "\".5,5\" Enter")
           .Answer(10, "I")
           .Answer(12, "H")
           .Answer(14, "N"),
       {"--orientation", "2", "--adapter", "cga", "--inphase-range", "-10,5", "--inphase-tics",
        ".5,5", "--components", "I", "--grid-lines", "h", "--gaps", "N"}},
      {"orientation 2 plotted over lines of 1: panels without curves",
       LoadKeys('V', '1'),
       "ega",
       PlotMenuKeys().Answer(11, "2").Answer(9, "B"),
       {"--adapter", "EGA", "--orientations", "2", "--plotted-mode", "B"}},
      {"the lines of both modes and orientations, horizontal ones of orientation 2 plotted",
       "Enter \"SURVEY\" Enter Enter V 1 Enter V 2 Enter H 1 Enter H 2 Esc Esc ",
       "vga",
       PlotMenuKeys().Answer(9, "H").Answer(11, "2"),
       {"--mode", "B", "--orientation", "B", "--plotted-mode", "H", "--orientations", "2"}},
      {"the lines of both modes, orientation 2",
       "Enter \"SURVEY\" Enter Enter V 2 Enter H 2 Esc Esc ",
       "vga",
       PlotMenuKeys(),
       {"--mode", "B", "--orientation", "2"}},
  };
  std::vector<std::string> pictures;
  for (ScreenPlotCase c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir menuWork, batchWork, dumps;
    menuWork.write(kSurvey, SampleFile(kSurvey));
    batchWork.write(kSurvey, SampleFile(kSurvey));
    std::vector<std::string> args = HeadlessArgs(dumps.str());
    args.insert(args.end(), {"--adapter", c.adapter});
    const std::string keys = c.load + "Down Enter " + c.menu.GoToPlot() + "snap:plot\n";
    ProgramRun menu = RunProgram(BuiltProgram("vel72krt"), args, menuWork.str(), keys);
    EXPECT_EQ(menu.exitCode, 3) << menu.output;
    ASSERT_TRUE(dumps.exists("plot.png"));
    // The snapshot is of the plot, not of the menu or a message.
    EXPECT_NE(dumps.read("plot.txt").find("F1Modify F2Param"), std::string::npos)
        << dumps.read("plot.txt");

    std::vector<std::string> batchArgs = {"plot", kSurvey, "--png", "CLI.PNG"};
    batchArgs.insert(batchArgs.end(), c.options.begin(), c.options.end());
    ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), batchArgs, batchWork.str());
    EXPECT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_EQ(batch.output, "");
    EXPECT_EQ(batchWork.read("CLI.PNG"), dumps.read("plot.png"));
    pictures.push_back(batchWork.read("CLI.PNG"));
  }
  // Each choice drew a picture of its own.
  for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[0]) << i;
}

// A line of one reading has ranges of no width: GO TO PLOT widens them
// after its warning, which the subcommand gives on stderr and goes on.
TEST(BatchPlotTest, RangesOfNoWidthAreWidenedWithTheMenusWarning) {
  const std::string kOneReading =
      "TR72K V1.00 R72K ONE.K72\r\nL   A        BV1  N N0.0\r\nT   12-21-1994 14:30:05\r\n"
      "SV10    10.000     1.500     2.500\r\n";
  TempDir menuWork, batchWork, dumps;
  menuWork.write("ONE.K72", kOneReading);
  batchWork.write("ONE.K72", kOneReading);
  // The key after GO TO PLOT answers the warning.
  ProgramRun menu =
      RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), menuWork.str(),
                 "Enter \"ONE\" Enter Enter V 1 Esc Esc Down Enter Enter snap:warning Enter "
                 "snap:plot\n");
  EXPECT_EQ(menu.exitCode, 3) << menu.output;
  EXPECT_NE(dumps.read("warning.txt").find("Range of Inphase is 0"), std::string::npos);
  ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), {"plot", "ONE.K72", "--png", "CLI.PNG"},
                                batchWork.str());
  EXPECT_EQ(batch.exitCode, 0);
  EXPECT_EQ(batch.output,
            "vel72krt: ONE.K72: Range of Length is 0, program sets range Min, Min+1\n"
            "vel72krt: ONE.K72: Range of Conductivity is 0, program sets range Min, Min+1\n"
            "vel72krt: ONE.K72: Range of Inphase is 0, program sets range Min, Min+1\n");
  EXPECT_EQ(batchWork.read("CLI.PNG"), dumps.read("plot.png"));
}

// The colours of the settings file read at start-up colour the curves of
// the picture as they do on the screen.
TEST(BatchPlotTest, ThePngTakesTheCurveColoursOfTheSettingsFile) {
  const std::string kColours =
      " 14 \r\n 13 \r\n 12 \r\n 11 \r\n 10 \r\n 9 \r\n 8 \r\n 7 \r\n 1 \r\nVEL72K\r\n";
  TempDir menuWork, batchWork, plainWork, dumps;
  for (const TempDir* work : {&menuWork, &batchWork, &plainWork})
    work->write(kSurvey, SampleFile(kSurvey));
  menuWork.write("VEL72K.INI", kColours);
  batchWork.write("VEL72K.INI", kColours);
  ProgramRun menu = RunProgram(BuiltProgram("vel72krt"), HeadlessArgs(dumps.str()), menuWork.str(),
                               LoadKeys('V', '1') + "Down Enter Enter snap:plot\n");
  EXPECT_EQ(menu.exitCode, 3) << menu.output;
  for (const TempDir* work : {&batchWork, &plainWork}) {
    ProgramRun batch =
        RunProgram(BuiltProgram("vel72krt"), {"plot", kSurvey, "--png", "CLI.PNG"}, work->str());
    EXPECT_EQ(batch.exitCode, 0) << batch.output;
  }
  EXPECT_EQ(batchWork.read("CLI.PNG"), dumps.read("plot.png"));
  EXPECT_NE(plainWork.read("CLI.PNG"), dumps.read("plot.png"));
}

// The hardcopy plots read the screen plot's settings: with the answers as
// options they are the bytes the menus make after the same answers.
TEST(BatchPlotTest, TheHardcopyFollowsTheScreenPlotAnswers) {
  struct Case {
    const char* option;
    const char* hardcopyKeys;  // from F8 on, the output named MENU.OUT or on LPT1
  };
  const Case kCases[] = {
      {"--hpgl", "F8 P Enter \"MENU.OUT\" Enter wait:2"},
      {"--escp", "F8 D Enter wait:5"},
  };
  const std::string answers = PlotMenuKeys()
                                  .Answer(2, "\"50,150\" Enter")
                                  .Answer(4, "\"-8,4\" Enter")
                                  .Answer(10, "I")
                                  .Answer(13, "N")
                                  .GoToPlot();
  const std::vector<std::string> options = {"--length-range", "50,150", "--inphase-range", "-8,4",
                                            "--components",   "I",      "--markers",       "N"};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.option);
    TempDir menuWork, batchWork, dumps;
    menuWork.write(kSurvey, SampleFile(kSurvey));
    batchWork.write(kSurvey, SampleFile(kSurvey));
    std::vector<std::string> args = HeadlessArgs(dumps.str());
    args.insert(args.end(), {"--lpt1", menuWork.file("MENU.OUT")});
    ProgramRun menu =
        RunProgram(BuiltProgram("vel72krt"), args, menuWork.str(),
                   LoadKeys('V', '1') + "Down Enter " + answers + c.hardcopyKeys + "\n");
    EXPECT_EQ(menu.exitCode, 3) << menu.output;
    ASSERT_GT(menuWork.read("MENU.OUT").size(), 5000u) << dumps.read("end.txt");
    std::vector<std::string> batchArgs = {"plot", kSurvey, c.option, "CLI.OUT"};
    batchArgs.insert(batchArgs.end(), options.begin(), options.end());
    ProgramRun batch = RunProgram(BuiltProgram("vel72krt"), batchArgs, batchWork.str());
    EXPECT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_EQ(batchWork.read("CLI.OUT"), menuWork.read("MENU.OUT"));
    // Without the answers the plot is another.
    ProgramRun plain =
        RunProgram(BuiltProgram("vel72krt"), {"plot", kSurvey, c.option, "PLAIN"}, batchWork.str());
    EXPECT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_NE(batchWork.read("PLAIN"), batchWork.read("CLI.OUT"));
  }
}

}  // namespace
}  // namespace vel::testing
