/*
 * Starts plots from the plotter menu with scripted keys and checks where the stream ends up: in a
 * named file, at the printer port or on a serial line. Each test sets up its target first, passes
 * a key string to Run, and then reads the screen text or the bytes that arrived. A plot counts as
 * complete when it ends with the closing pen command in kEnd, and counting that command tells how
 * many whole plots a file holds. The failure cases check the message shown and that the target
 * file has gained nothing.
 */
#include "hardcopy/hpgl_plot_run.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/memory/memory_serial.h"
#include "tests/hardcopy/plotter_menu_fixture.h"
#include "tests/support/os_faults.h"

namespace vel::testing {
namespace {

constexpr const char* kEnd = "PA 0,0; SP0;\r\n";

// The size is compared first because the unsigned subtraction would wrap for a text shorter than
// the tail, and compare would then throw.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Counts matches that do not overlap, so "aa" is found twice in "aaaa". The part must not be
// empty: the search would then stay at one place for ever.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

using PlotRunTest = PlotterMenuTest;

TEST_F(PlotRunTest, PromptAndEscape) {
  EXPECT_FALSE(Run("Enter"));
  EXPECT_EQ(TextFrom(22, 3), std::string(29, ' ') + "<Esc> key to exit");
  EXPECT_EQ(TextFrom(23, 10), "<ENTER> to plot directly or enter name of HPGL file: _");
  EXPECT_EQ(CellAt(23, 10).fg, 15);
  // The key string repeats the whole way from the menu and adds Esc, which has to clear the prompt
  // and bring the menu's help text back.
  EXPECT_FALSE(Run("Enter Esc"));
  EXPECT_FALSE(ScreenHas("<Esc> key to exit"));
  EXPECT_TRUE(ScreenHas("Use arrow keys"));
}

TEST_F(PlotRunTest, FileTargetIsAppendedToWhole) {
  // The name is typed once in small and once in capital letters, and both plots must land in the
  // same file.
  EXPECT_FALSE(Run("Enter \"out.hpg\" Enter wait:1 Enter \"OUT.HPG\" Enter wait:1"));
  const std::string text = dir.read("OUT.HPG");
  EXPECT_EQ(text.substr(0, 5), "IN;SI");
  EXPECT_TRUE(EndsWith(text, kEnd));
  EXPECT_EQ(Count(text, "IN;SI"), 2) << "the second plot is appended";
  EXPECT_EQ(Count(text, kEnd), 2);
  EXPECT_TRUE(ScreenHas("Use arrow keys")) << "back at the menu";
}

TEST_F(PlotRunTest, FileTargetErrorsShowTheTablesMessage) {
  struct Case {
    const char* name;
    const char* keys;  // after the name
    std::string setup;
  };
  // The software handshake asks a file that cannot answer; a missing
  // folder cannot take the file.
  const Case cases[] = {
      {"software handshake", "Right Down Enter S Left Up Enter \"S.HPG\" Enter", ""},
      {"missing folder", "Enter \"NONE\\\\X.HPG\" Enter", ""},
  };
  // The program is started anew for each case, so the S handshake chosen in the first does not
  // carry over to the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartProgram();
    EXPECT_FALSE(Run(c.keys));
    EXPECT_TRUE(ScreenHas("An unexpected error has occurred"));
    EXPECT_EQ(dir.read("S.HPG"), "") << "nothing of the plot is written";
    // A key, and the prompt again.
    EXPECT_FALSE(Run(std::string(c.keys) + " Space"));
    EXPECT_TRUE(ScreenHas("<ENTER> to plot directly or enter name of HPGL file:"));
  }
}

TEST_F(PlotRunTest, FullDiskLeavesTheFileAsItWas) {
  OsFaults faults;
  HeadlessConfig config;
  config.os = &faults.calls();
  StartProgram(config);
  dir.write("OUT.HPG", "kept\r\n");
  faults.failEveryWrite();
  for (const char* name : {"OUT.HPG", "OUT.PDF"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Run(std::string("Enter \"") + name + "\" Enter wait:1"));
    EXPECT_TRUE(ScreenHas("An unexpected error has occurred"));
  }
  faults.failEveryWrite(0);
  // The existing file keeps its one line with no part of a plot behind it, and the new name has no
  // content.
  EXPECT_EQ(dir.read("OUT.HPG"), "kept\r\n");
  EXPECT_EQ(dir.read("OUT.PDF"), "");
}

TEST_F(PlotRunTest, ScratchFileIsNeverAPlotTarget) {
  ASSERT_TRUE(program->store.OpenScratch(dir.str()).ok());
  // Twelve characters end the answer without Enter.
  EXPECT_FALSE(Run("Enter \"VEL72KRT.TMP\""));
  EXPECT_TRUE(ScreenHas("VEL72KRT.TMP holds the entered data,"));
  program->store.CloseAndDeleteScratch();
}

TEST_F(PlotRunTest, LaserJetToThePrinterPort) {
  EXPECT_FALSE(Run("Enter Enter wait:1", 1));
  const std::string text = dir.read("LPT1.PRN");
  // The first command is five characters and CR LF makes seven, so the eighth is the escape
  // character that opens the second line.
  EXPECT_EQ(text.substr(0, 8), "\x1b&l1O\r\n\x1b");
  EXPECT_TRUE(EndsWith(text, std::string(kEnd) + "\x1b%1A\r\n"));
}

TEST_F(PlotRunTest, PlotterOnASerialPortWithTheSoftwareHandshake) {
  auto line = std::make_shared<MemorySerialLine>();
  host->serial().attach(1, line);
  std::string answers;
  // The answers are queued before the plot starts, and each query uses one up, so there must be at
  // least as many as the plot has lines.
  for (int i = 0; i < 4000; ++i) answers += "512\r";
  line->peerWrite(answers);
  // Handshaking item 15: S; then GO TO PLOT to the port.
  EXPECT_FALSE(Run(KeysTo(15) + "Enter S Left Up Enter Enter wait:2"));
  const std::string sent = line->peerRead();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.substr(0, 4), "\x1b.B;") << "the buffer is asked for before the first line";
  EXPECT_TRUE(EndsWith(sent, kEnd));
  // A query does not end in CR LF, so counting CR LF counts plot lines. Every answer offers enough
  // room, hence no query is repeated.
  EXPECT_EQ(Count(sent, "\x1b.B;"), Count(sent, "\r\n")) << "one query before each line";
  EXPECT_FALSE(ScreenHas("error"));
}

TEST_F(PlotRunTest, DeviceErrorsShowTheirMessages) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {24, "Device timeout. Check plotter connection."},
      {25, "Device fault. Check plotter"},
      {27, "Out of paper"},
      {57, "Device I/O error"},
      {68, "Device unavailable"},
      {69, "Communication buffer overflow, check plotter settings"},
      {61, "An unexpected error has occurred"},
  };
  // Code 61 gets the same general message that the file errors show.
  for (const Case& c : cases) EXPECT_EQ(PlotterErrorText(c.code), c.text);
  // A port with nothing on it.
  EXPECT_FALSE(Run("Right Enter 2 Left Enter Enter"));
  EXPECT_TRUE(ScreenHas("Device unavailable"));
}

}  // namespace
}  // namespace vel::testing
