// The built processing program in a real terminal: tmux runs it with the
// terminal front end, keys go in as the terminal sends them, and the pane
// is read back as the user would see it.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "platform/support/png_image.h"
#include "tests/e2e/process_tools.h"
#include "tests/e2e/run_program.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStartScreen =
    R"( ╔════════════════════════════════════════════════════════════════════════════╗
 ║                      ┌─────────────────────────────┐           Version 1.10║
 ║                      │       V E L 7 2 K R T       │                       ║
 ║                   Ground Conductivity Survey Processing                    ║
 ║                      └─────────────────────────────┘                       ║
 ║                                                                            ║
 ║      Program Setup                        Currently in program             ║
 ║      ─────────────                        ────────────────────             ║
 ║     Mercury Switch :  Auto               Number of profiles    : 0         ║
 ║     Video Mode     :  VGA  640 x 480     Number of data points : 0         ║
 ║     Colour Display :  Colour             Number of comments    : 0         ║
 ╠════════════════════════════════════════════════════════════════════════════╣
 ║                                                                            ║
 ║     Enter Data Files                        Copy Files from Polycorder     ║
 ║     P l o t   D a t a                       Load Polycorder from PC        ║
 ║     Write File for Contour Package          Polycorder Communication Test  ║
 ║     Convert DL Files to VEL72K Format       Real Time Logging              ║
 ║     Display Data                            GPS Positioning                ║
 ║     Print Data                              Select Colours                 ║
 ║     Mercury Switch Indication               Change Video Setup             ║
 ║     End Program                             Clean Program Memory           ║
 ║                                                                            ║
 ╠════════════════════════════════════════════════════════════════════════════╣
 ║                       Use arrow keys to select mode and <ENTER> to execute ║
 ╚════════════════════════════════════════════════════════════════════════════╝
)";

constexpr const char* kMenuPrompt = "Use arrow keys to select mode and <ENTER> to execute";

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The row with the half-block cells of a graphics screen shown as blanks.
std::string WithoutBlocks(std::string row) {
  const std::string block = "▀";
  for (size_t at = row.find(block); at != std::string::npos; at = row.find(block, at))
    row.replace(at, block.size(), " ");
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The colours (SGR numbers, foreground and background) in which half-block
// cells of rows first..last of a capture-pane -e text are drawn.
std::set<int> BlockColours(const std::string& styled, int first, int last) {
  std::set<int> colours;
  int fg = 37, bg = 40, row = 1;
  for (size_t i = 0; i < styled.size();) {
    if (styled[i] == '\n') {
      ++row;
      ++i;
    } else if (styled.compare(i, 2, "\x1b[") == 0) {
      const size_t end = styled.find('m', i);
      if (end == std::string::npos) break;
      std::stringstream codes(styled.substr(i + 2, end - i - 2));
      std::string code;
      while (std::getline(codes, code, ';')) {
        const int n = code.empty() ? 0 : std::stoi(code);
        if (n == 0) fg = 37, bg = 40;
        if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) fg = n;
        if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) bg = n;
      }
      i = end + 1;
    } else if (styled.compare(i, 3, "▀") == 0) {
      if (row >= first && row <= last) {
        colours.insert(fg);
        colours.insert(bg);
      }
      i += 3;
    } else {
      ++i;
    }
  }
  return colours;
}

class TermFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ToolAvailable("tmux")) GTEST_SKIP() << "tmux is not installed";
    // The sample data files; the Polycorder's own files lie in a folder of theirs.
    for (const auto& entry : fs::directory_iterator(fs::path(VEL_SOURCE_DIR) / "data"))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), work_.path() / entry.path().filename());
  }

  // The program in a pane of the size given. The shell around it records
  // the terminal settings before and after, and the exit code, so a test
  // can tell that the terminal was handed back.
  // The program's process id goes into vel.pid (the shell that writes it
  // becomes the program).
  void Start(int columns, int rows, const std::string& options = "") {
    const std::string command =
        "stty -g > stty.before; sh -c 'echo $$ > vel.pid; exec \"$@\"' sh " +
        ShellQuote(BuiltProgram("vel72krt")) + " --frontend term " + options +
        "; echo \"[exit $?]\"; stty -g > stty.after; "
        "exec sleep 600";
    pane_ = std::make_unique<TmuxSession>(command, work_.str(), columns, rows);
  }

  // Waits for a text; on failure the message shows what the pane showed.
  void Expect(const std::string& expected) {
    ASSERT_TRUE(pane_->waitForText(expected))
        << "waited for \"" << expected << "\"; the pane shows:\n"
        << pane_->text();
  }

  // A row of the pane, 1-based, as shown.
  std::string Row(int row) {
    const std::vector<std::string> rows = pane_->rows();
    return row <= int(rows.size()) ? rows[size_t(row - 1)] : std::string();
  }

  // The checks below wait for the picture: the terminal may still be taking
  // in the program's output (or redrawing after a resize) when the text
  // looked for first is already there.
  void ExpectRow(int row, const std::string& expected) {
    WaitUntil([&] { return Row(row) == expected; });
    EXPECT_EQ(Row(row), expected) << "row " << row << "; the pane shows:\n" << pane_->text();
  }

  // A row of a graphics screen, its half-block cells read as blanks.
  void ExpectPlotRow(int row, const std::string& expected) {
    WaitUntil([&] { return WithoutBlocks(Row(row)) == expected; });
    EXPECT_EQ(WithoutBlocks(Row(row)), expected) << "row " << row << "; the pane shows:\n"
                                                 << pane_->text();
  }

  void ExpectScreen(const std::string& expected) {
    WaitUntil([&] { return pane_->text() == expected; });
    EXPECT_EQ(pane_->text(), expected);
  }

  // Half-block cells of rows first..last drawn in at least three colours:
  // frames and curves, not an empty screen.
  void ExpectColouredBlocks(int first, int last) {
    WaitUntil([&] { return BlockColours(pane_->styledText(), first, last).size() >= 3; });
    EXPECT_GE(BlockColours(pane_->styledText(), first, last).size(), 3u) << pane_->text();
  }

  // Main menu item 1 with the sample survey: all its lines, default mode
  // and orientation, then back to the main menu.
  void LoadSurvey() {
    Expect(kMenuPrompt);
    pane_->key("Enter");
    Expect("Enter name of data file:");
    pane_->type("SURVEY");
    pane_->key("Enter");
    Expect("Specify name of survey line");
    pane_->key("Enter");
    Expect("Dipole mode");
    pane_->key("Enter");
    Expect("Orientation of the instrument");
    pane_->key("Enter");
    Expect("Entered 10 profile lines containing 405 data points and 3 comments.");
    // A lone Esc is only an Esc once nothing follows it; the next key waits
    // for its effect so the two are never read as one Alt key.
    pane_->key("Escape");
    Expect("Enter name of data file:");
    pane_->key("Escape");
    Expect("Number of profiles    : 10");
  }

  // Print Data from the main menu (item 1 highlighted), to the printer, all
  // lines.
  void PrintAll() {
    for (int i = 0; i < 5; ++i) pane_->key("Down");
    pane_->key("Enter");
    Expect("(P)rint or (C)reate ASCII file (default is P) :");
    pane_->type("P");
    Expect("Specify profile or press <ENTER> for ALL :");
    pane_->key("Enter");
  }

  // End Program from the main menu (item 1 highlighted).
  void EndProgram() {
    Expect(kMenuPrompt);
    for (int i = 0; i < 7; ++i) pane_->key("Down");
    pane_->key("Enter");
  }

  // The program ended with `exitText` ("[exit 0]") and the terminal is as
  // it was before: normal screen, cursor shown, the same modes.
  void ExpectTerminalGivenBack(const std::string& exitText) {
    Expect(exitText);
    EXPECT_EQ(pane_->format("#{alternate_on}"), "0") << "still on the alternate screen";
    EXPECT_EQ(pane_->format("#{cursor_flag}"), "1") << "the cursor stayed hidden";
    ASSERT_TRUE(WaitUntil([&] { return work_.exists("stty.after"); }));
    EXPECT_EQ(work_.read("stty.after"), work_.read("stty.before")) << "terminal modes not restored";
  }

  TempDir work_;
  std::unique_ptr<TmuxSession> pane_;
};

// The read end of a FIFO, held by the test; its pipe holds one page, so a
// listing soon fills it and waits for room.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ >= 0 && ::fcntl(fd_, F_SETPIPE_SZ, 4096) < 0) close();
  }
  ~FifoReader() { close(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  bool ok() const { return fd_ >= 0; }
  /// True once bytes have come in.
  bool started() const {
    int waiting = 0;
    return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST_F(TermFrontendTest, MenuKeysLoadTheSurveyAndEndProgramGivesTheTerminalBack) {
  Start(80, 25);
  Expect(kMenuPrompt);
  ExpectScreen(kStartScreen);
  EXPECT_EQ(pane_->format("#{alternate_on}"), "1");

  pane_->key("Enter");
  Expect("*****   VEL72KRT   Enter Data Files Menu   *****");
  ExpectRow(22, " ║                         Enter name of data file: _                         ║");
  pane_->type("SURVEY");
  pane_->key("Enter");
  Expect("Currently opened file: SURVEY.K72");
  for (const char* prompt : {"Dipole mode", "Orientation of the instrument"}) {
    pane_->key("Enter");
    Expect(prompt);
  }
  pane_->key("Enter");
  Expect("Entered 10 profile lines containing 405 data points and 3 comments.");
  ExpectRow(9, " ║  0(B/V/1)  25(B/V/1)  50(B/V/1)  75(B/V/1)  100(B/V/1)  125(B/V/1)         ║");
  ExpectRow(10, " ║  150(B/V/1)  175(B/V/1)  200(B/V/1)  225(B/V/1)                            ║");
  pane_->key("Escape");
  Expect("Enter name of data file:");
  pane_->key("Escape");
  Expect("Number of profiles    : 10");
  ExpectRow(10, " ║     Video Mode     :  VGA  640 x 480     Number of data points : 405       ║");

  // Right, Left, Right: the first item of the second column, the copy from
  // the Polycorder; its menu's "Return to Main Menu" leads back.
  for (const char* key : {"Right", "Left", "Right", "Enter"}) pane_->key(key);
  Expect("SLOW DUMPING MODE");
  pane_->key("Space");
  Expect("press any key to continue...");
  pane_->key("Space");
  Expect("Fast File Copy from the Polycorder");
  for (const char* key : {"Up", "Up", "Enter"}) pane_->key(key);
  Expect(kMenuPrompt);
  // The menu is drawn afresh with item 1 highlighted; Up from there wraps
  // to the last item, "Clean Program Memory".
  pane_->key("Up");
  pane_->key("Enter");
  Expect("Number of profiles    : 0");

  for (int i = 0; i < 7; ++i) pane_->key("Down");
  pane_->key("Enter");
  Expect("[exit 0]");
  EXPECT_EQ(pane_->format("#{alternate_on}"), "0") << "still on the alternate screen";
  EXPECT_EQ(pane_->format("#{cursor_flag}"), "1") << "the cursor stayed hidden";
  ASSERT_TRUE(WaitUntil([&] { return work_.exists("stty.after"); }));
  EXPECT_EQ(work_.read("stty.after"), work_.read("stty.before")) << "terminal modes not restored";
  EXPECT_FALSE(work_.read("VEL72KRT.INI").empty());
  EXPECT_FALSE(work_.exists("VEL72KRT.TMP"));
  // Nothing of the program's screens is left on the normal screen.
  EXPECT_EQ(pane_->text().find("V E L 7 2 K R T"), std::string::npos) << pane_->text();
}

TEST_F(TermFrontendTest, PlotScreenIsScaledToTheTerminalAndEscReturnsToThePlotMenu) {
  Start(80, 25);
  LoadSurvey();
  pane_->key("Down");
  pane_->key("Enter");
  Expect("***  VEL72KRT  Screen Plot Menu  ***");
  ExpectRow(5, " ║   Number of lines       : 10        │   Conductivity : 11.802 , 47.609     ║");

  // GO TO PLOT: the 640 x 480 screen has 60 character rows; in 25 terminal
  // rows it is scaled down, its first and last text rows on the first and
  // last terminal rows.
  pane_->key("Enter");
  Expect("F1Modify▀F2Param▀F3Edit▀F4Geom▀F5Status▀F6Select▀F7Merge▀F8Plot▀F9Save▀F10Exit");
  ExpectPlotRow(25, "   0                                  100");
  ExpectColouredBlocks(2, 24);
  // With 60 rows every text row has its own terminal row.
  pane_->resize(80, 60);
  // Blanks of the character shadow show the pixels under them, as
  // half-block cells; the printed labels show as text.
  Expect("F1Modify▀F2Param▀F3Edit▀F4Geom▀F5Status▀F6Select▀F7Merge▀F8Plot▀F9Save▀F10Exit");
  ExpectPlotRow(60, "   0                                  100");
  ExpectPlotRow(1,
                "F1Modify F2Param F3Edit F4Geom F5Status F6Select F7Merge F8Plot F9Save F10Exit");
  ExpectPlotRow(3,
                "  40                                                                         0");
  // Frames and two curves in their colours, not an empty screen.
  ExpectColouredBlocks(2, 58);
  const std::string shown = pane_->text();

  pane_->key("Escape");
  Expect("***  VEL72KRT  Screen Plot Menu  ***");
  Expect("GO TO PLOT");
  EXPECT_EQ(shown.find("Screen Plot Menu"), std::string::npos);
  ExpectRow(11, " ║  GO TO PLOT                                   Plotted mode  : Vertical     ║");
  ExpectRow(18, " ║  RETURN TO MAIN MENU                          End program                  ║");
  // The text screen sits at the top of the taller pane; below it is blank.
  ExpectRow(26, "");
}

TEST_F(TermFrontendTest, TooSmallTerminalAsksToBeEnlargedUntilItIs) {
  struct Case {
    int columns, rows;
    const char* message;
  };
  const Case kCases[] = {
      {79, 25, "Please enlarge the terminal to at least 80 x 25 (now 79 x 25)"},
      {80, 24, "Please enlarge the terminal to at least 80 x 25 (now 80 x 24)"},
      // Narrow: the message is wrapped at blanks, still centred.
      {30, 10, "at least 80 x 25 (now 30 x"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    Start(c.columns, c.rows);
    Expect(c.message);
    EXPECT_EQ(pane_->text().find("V E L 7 2 K R T"), std::string::npos);
    pane_->resize(80, 25);
    Expect(kMenuPrompt);
    ExpectScreen(kStartScreen);
    pane_.reset();
  }
}

// A file name beyond ASCII: listed by F1 as it is spelt, and typed in the
// terminal (UTF-8 in, CP437 keys to the program) it opens.
TEST_F(TermFrontendTest, ANameWithAccentsIsListedAndOpensWhenTyped) {
  const std::string accented = "\xc3\xa9t\xc3\xa9.K72";  // été.K72
  fs::copy_file(work_.path() / "SURVEY.K72", work_.path() / accented);
  Start(80, 25);
  Expect(kMenuPrompt);
  pane_->key("Enter");
  Expect("Enter name of data file:");
  pane_->key("F1");
  Expect("press <ENTER> for above or enter another path");
  pane_->key("Enter");
  Expect(accented);
  pane_->type("\xc3\xa9t\xc3\xa9");
  Expect("Enter name of data file: \xc3\xa9t\xc3\xa9_");
  pane_->key("Enter");
  Expect("Currently opened file: " + accented);
  for (const char* prompt : {"Dipole mode", "Orientation of the instrument"}) {
    pane_->key("Enter");
    Expect(prompt);
  }
  pane_->key("Enter");
  Expect("Entered 10 profile lines containing 405 data points and 3 comments.");
}

TEST_F(TermFrontendTest, AltSWritesTheScreenAsPngInTheCurrentFolder) {
  Start(80, 25);
  Expect(kMenuPrompt);
  pane_->key("M-s");  // ESC s, as terminals send Alt+S
  fs::path shot;
  ASSERT_TRUE(WaitUntil([&] {
    for (const auto& entry : fs::directory_iterator(work_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("vel72krt-", 0) == 0 && entry.path().extension() == ".png") {
        shot = entry.path();
        return true;
      }
    }
    return false;
  })) << "no vel72krt-*.png in the folder";
  // The key is taken by the front end: the menu did not see an Esc.
  ExpectScreen(kStartScreen);

  // The file is the same picture the scripted run draws of the start screen.
  TempDir elsewhere, dumps;
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), {"--headless", "--keys", "-", "--dump", dumps.str()},
                 elsewhere.str(), "snap:menu\n");
  ASSERT_EQ(run.exitCode, 3) << run.output;
  std::vector<uint32_t> expected, actual;
  int expectedW = 0, expectedH = 0, actualW = 0, actualH = 0;
  ASSERT_TRUE(ReadPngRgb(dumps.file("menu.png"), expected, expectedW, expectedH));
  ASSERT_TRUE(WaitUntil([&] { return ReadPngRgb(shot.string(), actual, actualW, actualH); }))
      << shot;
  EXPECT_EQ(actualW, 640);
  EXPECT_EQ(actualH, 400);
  EXPECT_EQ(actualW, expectedW);
  EXPECT_EQ(actualH, expectedH);
  EXPECT_TRUE(actual == expected) << "the screenshot differs from the start screen";
}

// A FIFO as the printer with nobody reading it: the printer is unavailable
// at once. The open used to block for good, with "(press <Esc> key to
// abort)" on the screen and Esc doing nothing.
TEST_F(TermFrontendTest, AFifoPrinterNobodyReadsIsRefusedAtOnceAndTheProgramGoesOn) {
  ASSERT_EQ(::mkfifo(work_.file("lp").c_str(), 0600), 0);
  Start(80, 25, "--lpt1 ./lp");
  LoadSurvey();
  PrintAll();
  Expect("An unexpected error has occurred");
  pane_->key("Space");
  EndProgram();
  ExpectTerminalGivenBack("[exit 0]");
}

// A reader that stops taking the listing and then goes away: a device fault
// on the screen, where SIGPIPE used to kill the program and leave the
// terminal raw on the alternate screen.
TEST_F(TermFrontendTest, AFifoPrinterWhoseReaderGoesIsADeviceFaultAndTheTerminalIsGivenBack) {
  ASSERT_EQ(::mkfifo(work_.file("lp").c_str(), 0600), 0);
  FifoReader reader(work_.file("lp"));
  ASSERT_TRUE(reader.ok());
  Start(80, 25, "--lpt1 ./lp");
  LoadSurvey();
  PrintAll();
  Expect("Printing...");
  // The listing is far longer than the pipe holds, so whatever of it the
  // reader took, more writes come after the reader has gone.
  ASSERT_TRUE(WaitUntil([&] { return reader.started(); })) << "nothing was printed";
  reader.close();
  Expect("Device fault. Check printer");
  pane_->key("Space");
  EndProgram();
  ExpectTerminalGivenBack("[exit 0]");
}

// Any signal that ends the program gives the terminal back first, not only
// the usual few (SIGUSR1 used to leave it raw).
TEST_F(TermFrontendTest, AnyEndingSignalGivesTheTerminalBack) {
  Start(80, 25);
  Expect(kMenuPrompt);
  ASSERT_TRUE(WaitUntil([&] { return !work_.read("vel.pid").empty(); }));
  const pid_t program = std::stoi(work_.read("vel.pid"));
  ASSERT_EQ(::kill(program, SIGUSR1), 0);
  ExpectTerminalGivenBack("[exit " + std::to_string(128 + SIGUSR1) + "]");
}

}  // namespace
}  // namespace vel::testing
