// Bad input to the batch subcommands of the built processing program: one
// line naming what is wrong, exit 1 for bad input and 2 for bad usage, and
// no output file touched or left half-written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

// Runs the built program's subcommands in temporary folders and checks exit codes, message text
// and the files left behind. The tests that refuse input are table driven: for each case a new
// folder is filled with sample files, the program is run through Batch with that folder's path,
// and the output and folder are compared with what the case expects. Other tests cover a forced
// overwrite, the help texts, the report of the check subcommand on files and on standard input,
// and the separate batch program, whose output must match the full program's. Each test owns its
// folder, so none depends on another having run first.
ProgramRun Batch(const TempDir& work, const std::vector<std::string>& args) {
  return RunProgram(BuiltProgram("vel72krt"), args, work.str());
}

// Counts the entries directly in the folder by walking from its first one to the
// default-constructed iterator, which is the end. Subfolders count as one entry and are not
// entered, so a stray output or leftover temporary file shows up as a higher number.
int FilesIn(const TempDir& dir) {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                        std::filesystem::directory_iterator()));
}

// One row of a table of refusals. `what` only labels a failure, and `inMessage` need only occur
// somewhere in the output. `args` is the whole command line in the first table, but only the
// options added to a fixed plot command in the second.
struct BadCase {
  const char* what;
  std::vector<std::string> args;
  int exitCode;
  std::string inMessage;
};

TEST(BatchErrorsTest, BadInputGivesOneLineAndItsExitCode) {
  const BadCase kCases[] = {
      {"unknown option", {"list", "SURVEY.K72", "--bogus"}, 2, "--bogus"},
      {"option without its value", {"contour", "SURVEY.K72", "-o"}, 2, "-o"},
      {"no file", {"check"}, 2, "FILE"},
      {"a format that does not exist",
       {"contour", "SURVEY.K72", "--format", "X", "-o", "A.XYZ"},
       2,
       "--format"},
      {"a geometry out of range",
       {"contour", "SURVEY.K72", "--geometry", "6", "-o", "A.XYZ"},
       2,
       "--geometry"},
      {"a line answer of the wrong form",
       {"contour", "SURVEY.K72", "--geometry", "2", "--line-answer", "100", "-o", "A.XYZ"},
       2,
       "--line-answer: 100: not of the form NAME=COORDINATE"},
      {"a line answer where the geometry asks nothing",
       {"contour", "SURVEY.K72", "--geometry", "1", "--line-answer", "100=4", "-o", "A.XYZ"},
       2,
       "only geometries 2, 4 and 5"},
      {"missing file", {"list", "NOPE.K72"}, 1, "vel72krt: NOPE.K72: File not found"},
      {"a folder as input", {"list", "."}, 1, "vel72krt: .: Path/File access error"},
      {"not a data file",
       {"list", "NOTES.TXT"},
       1,
       "vel72krt: NOTES.TXT: File NOTES.TXT is not in TR72K data file format, check contens of "
       "this file\n"},
      {"a line the file does not have",
       {"list", "SURVEY.K72", "--line", "999"},
       1,
       "profile line 999 is not in the file"},
      {"a mode and orientation no line has",
       {"list", "GPSLINE.K72", "--orientation", "2"},
       1,
       "vel72krt: GPSLINE.K72: Profiles with Mode V and Orientation 2 are not present in file "
       "GPSLINE.K72\n"},
      {"an output that exists",
       {"list", "SURVEY.K72", "-o", "OLD.LST"},
       1,
       "OLD.LST: exists (use --force to replace it)"},
      {"an output in a folder that does not exist",
       {"list", "SURVEY.K72", "-o", "nodir/A.LST"},
       1,
       "nodir/A.LST: cannot write in nodir"},
      {"geometry 5 without answers writes nothing",
       {"contour", "SURVEY.K72", "-o", "A.XYZ"},
       1,
       "SURVEY.K72: no data written"},
  };
  for (const BadCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the file count below exact: a file wrongly written by one
    // case cannot be counted against the next.
    TempDir work;
    work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
    work.write("GPSLINE.K72", SampleFile("GPSLINE.K72"));
    work.write("NOTES.TXT", "a note\r\n");
    work.write("OLD.LST", "keep me");
    ProgramRun run = Batch(work, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // A substring is enough here, so a case can pin just the option's name or the full text. Those
    // that end in a newline also fix where the message line ends.
    EXPECT_NE(run.output.find(c.inMessage), std::string::npos) << run.output;
    // Exactly one newline means the message is terminated and no usage text or second complaint
    // follows it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // Nothing written, nothing replaced, no temporary file left.
    EXPECT_EQ(work.read("OLD.LST"), "keep me");
    // The four are the files written above. A refused run that still created A.XYZ would make it
    // five.
    EXPECT_EQ(FilesIn(work), 4);
  }
}

// The screen plot's settings are refused where the plot menu refuses them
// (the same reason, without its "any key"), and their letters are only the
// menu's own: a usage error, nothing written.
TEST(BatchErrorsTest, PlotRefusesTheAnswersThePlotMenuRefuses) {
  // These rows hold only what follows the common plot command. Some limits in numbers: 1e39 is
  // over the largest single precision value, about 3.4e38, and a tic of 4 over the range 0 to 5000
  // would ask for 1250 steps. The last row exits with 1, not 2, because its option is valid and it
  // is the file that has nothing to plot for it.
  const BadCase kCases[] = {
      {"a range without a comma",
       {"--length-range", "50"},
       2,
       "--length-range: 50: Type two values separated by comma"},
      {"a range with nothing after its comma",
       {"--inphase-range", "-3,"},
       2,
       "Type two values separated by comma"},
      {"a range of zero width",
       {"--conductivity-range", "30,30"},
       2,
       "--conductivity-range: 30,30: First value has to be smaller"},
      {"a reversed range", {"--length-range", "200,0"}, 2, "First value has to be smaller"},
      {"a value beyond single precision",
       {"--conductivity-range", "0,1e39"},
       2,
       "0,1e39: Values are too large"},
      {"a tic of zero", {"--length-tics", "0,50"}, 2, "Increments have to be greater than 0"},
      {"tics too small for the data's range",
       {"--length-tics", ".01,50"},
       2,
       "vel72krt: plot: --length-tics: .01,50: Increments too small for the range\n"},
      {"tics too small for the range given",
       {"--length-range", "0,5000", "--length-tics", "4,50"},
       2,
       "--length-tics: 4,50: Increments too small for the range"},
      {"a mode letter the menu does not offer", {"--plotted-mode", "X"}, 2, "--plotted-mode"},
      {"a word for a letter", {"--markers", "yes"}, 2, "--markers"},
      {"a component letter of the store", {"--components", "Q"}, 2, "--components"},
      {"an adapter that does not exist", {"--adapter", "hercules"}, 2, "--adapter"},
      {"a mode of lines to load that does not exist", {"--mode", "X"}, 2, "--mode"},
      {"two outputs", {"--svg", "B.SVG"}, 2, "--svg"},
      {"nothing to plot",
       {"--plotted-mode", "H"},
       1,
       "SURVEY.K72: No data to plot, number of panels is 0 Check Component, Mode and "
       "Orientation options\n"},
  };
  for (const BadCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
    std::vector<std::string> args = {"plot", "SURVEY.K72", "--png", "A.PNG"};
    // The case's options go after a complete, valid command, so the refusal can only come from
    // them. For the two outputs case the program gets `--png A.PNG --svg B.SVG`.
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProgramRun run = Batch(work, args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.inMessage), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // Only SURVEY.K72 may be there; an A.PNG, even an empty one, would make it two.
    EXPECT_EQ(FilesIn(work), 1);
  }
}

TEST(BatchErrorsTest, PlotWithoutAnOutputSaysWhichItTakes) {
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  ProgramRun run = Batch(work, {"plot", "SURVEY.K72", "--components", "C"});
  EXPECT_EQ(run.exitCode, 2);
  // Compared whole, not by substring, so adding an output option or changing their order in the
  // message has to be matched here.
  EXPECT_EQ(run.output,
            "vel72krt: plot: one of --png, --escp, --hpgl, --laserjet, --svg, --pdf, "
            "--plotter-png is required\n");
}

TEST(BatchErrorsTest, ForceReplacesAnExistingOutput) {
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  // This listing, written to a name not yet taken, is the reference for the forced one. Without it
  // the comparison below would mean nothing, hence the ASSERT.
  ASSERT_EQ(Batch(work, {"list", "SURVEY.K72", "-o", "NEW.LST"}).exitCode, 0);
  work.write("OLD.LST", "old");
  ProgramRun run = Batch(work, {"list", "SURVEY.K72", "-o", "OLD.LST", "--force"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(work.read("OLD.LST"), work.read("NEW.LST"));
  // The survey and the two listings: replacing OLD.LST must not leave a temporary or backup file
  // beside it.
  EXPECT_EQ(FilesIn(work), 3);
}

TEST(BatchErrorsTest, HelpOfEachSubcommandNamesItsOptions) {
  TempDir work;
  const std::pair<const char*, const char*> kHelp[] = {{"check", "FILE"},
                                                       {"list", "--line"},
                                                       {"contour", "--line-answer"},
                                                       {"plot", "--conductivity-range"}};
  // The folder stays empty, so help has to work without any data file. One characteristic word per
  // subcommand is looked for, not the full text.
  for (const auto& [command, option] : kHelp) {
    SCOPED_TRACE(command);
    ProgramRun run = Batch(work, {command, "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find(option), std::string::npos) << run.output;
  }
}

// Records are the lines of the file; a check names the line of each record
// it cannot use, for every file given, and goes on after a missing one.
TEST(BatchCheckTest, NamesTheLinesOfUnusableRecords) {
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  // The literals join into one file in which each `\r\n` ends a record. The header is record 1, so
  // a row added or removed here shifts the numbers expected below.
  work.write("BROKEN.K72",
             "TR72K V1.00 R72K BROKEN.K72\r\n"
             "SV10    10.000     1.500     2.500\r\n"  // 2: before any line
             "L   A        BV1  N N0.0\r\n"
             "T   12-21-1994 14:30:05\r\n"
             "SV10    10.000       abc     2.500\r\n"  // 5: no number
             "Q 17\r\n"                                // 6: unknown
             "\r\n"                                    // 7: empty
             "L   B        BV1  N N0.0\r\n"            // 8: no readings
             "L   C        BV1  N N0.0\r\n"
             "SV10    10.000     1.500     2.500\r\n"  // 10: not a time record
             "SV10    15.000     1.500\r\n");          // 11: cut short
  ProgramRun run = Batch(work, {"check", "SURVEY.K72", "BROKEN.K72", "GONE.K72"});
  EXPECT_EQ(run.exitCode, 1);
  // The counts add up: 1 header, 10 L records, 10 T records, 933 readings and 3 comments make 957.
  EXPECT_NE(run.output.find("SURVEY.K72: 957 records, 10 profile lines, 933 readings, 3 comments, "
                            "0 unusable records\n"),
            std::string::npos)
      << run.output;
  // One search string covers the summary and the list after it, so the seven complaints must
  // follow directly and in file order. Records 1, 3, 4 and 9 are the four without a complaint.
  // Record 8 is complained of and still counts among the 3 profile lines (3, 8 and 9).
  EXPECT_NE(run.output.find("BROKEN.K72: 11 records, 3 profile lines, 2 readings, 0 comments, "
                            "7 unusable records\n"
                            "BROKEN.K72:2: record before the first L record\n"
                            "BROKEN.K72:5: a value is not a number (read as 0)\n"
                            "BROKEN.K72:6: unknown record type 'Q'\n"
                            "BROKEN.K72:7: empty record\n"
                            "BROKEN.K72:8: profile line without readings\n"
                            "BROKEN.K72:10: the record after an L record is not a T record\n"
                            "BROKEN.K72:11: record cut short before its last value\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("vel72krt: GONE.K72: File not found\n"), std::string::npos);
}

TEST(BatchCheckTest, GoodFilesFromStandardInputPass) {
  TempDir work;
  // Calls RunProgram directly because Batch has no parameter for standard input. The name `-`
  // stands for that input and is also the name the report prints.
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), {"check", "-"}, work.str(), SampleFile("GPSLINE.K72"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Here too the sum is complete: 1 header, 1 L record, 1 T record and 242 readings make 245.
  EXPECT_EQ(run.output,
            "-: 245 records, 1 profile lines, 242 readings, 0 comments, 0 unusable records\n");
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// vel72krt-batch is the subcommands alone: the same bytes, and neither the
// window front end's libraries nor the sound's among those the dynamic
// loader brings in (the vector pictures' drawing library stays, with the X
// client library it depends on).
TEST(BatchProgramTest, TheBatchProgramWritesTheSameWithoutWindowLibraries) {
  TempDir work;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  ProgramRun full =
      RunProgram(BuiltProgram("vel72krt"), {"list", "SURVEY.K72", "-o", "FULL.LST"}, work.str());
  ASSERT_EQ(full.exitCode, 0) << full.output;
  // The dynamic loader reads this variable when a program starts and then reports the libraries it
  // searches for and initialises. The child inherits it from this process, which is itself already
  // loaded and unaffected. It is set only after the full program's run, whose output stays free of
  // the trace.
  setenv("LD_DEBUG", "libs", 1);
  ProgramRun batch = RunProgram(BuiltProgram("vel72krt-batch"),
                                {"list", "SURVEY.K72", "-o", "BATCH.LST"}, work.str());
  // Removed before the first check, since a failing ASSERT leaves the test at once and would let
  // the setting reach programs started later.
  unsetenv("LD_DEBUG");
  EXPECT_EQ(batch.exitCode, 0) << batch.output;
  EXPECT_EQ(work.read("BATCH.LST"), work.read("FULL.LST"));
  // Proves that the trace really was captured. With no trace, the searches below would find no
  // library names and pass without having tested anything.
  ASSERT_NE(batch.output.find("calling init"), std::string::npos) << "no loader trace";
  for (const char* library :
       {"libSDL2", "libwayland", "libXcursor", "libXrandr", "libdrm", "libpulse", "libasound"})
    EXPECT_EQ(batch.output.find(library), std::string::npos) << library;
}

}  // namespace
}  // namespace vel::testing
