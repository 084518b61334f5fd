#include "shell/setup_screens.h"

#include <gtest/gtest.h>

#include "shell/shell_actions.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/param_cases.h"

namespace vel::testing {
namespace {

class SetupScreensTest : public ProgramTest {
 protected:
  bool RunMenu(const std::string& keys) { return Run(keys, ShellMenuActions()); }
  const ProgramSettings& settings() const { return program->settings; }
  std::string screen() const { return host->screen().snapshotText(); }
};

// Keys that reach an item from the highlighted item 1.
constexpr const char* kColours = "Right Down Down Down Down Down Enter";     // item 14
constexpr const char* kVideo = "Right Down Down Down Down Down Down Enter";  // item 15
constexpr const char* kMercury = "Down Down Down Down Down Down Enter";      // item 7

TEST_F(SetupScreensTest, ColourWindowShowsLabelsSamplesAndHints) {
  EXPECT_FALSE(RunMenu(kColours));
  EXPECT_NE(Row(8).find(" S e l e c t   P r o f i l e   C o l o u r s "), std::string::npos);
  EXPECT_NE(Row(9).find("Component  Mode Orient.  Colour"), std::string::npos);
  EXPECT_NE(Row(10).find(" Conductivity   VD   1"), std::string::npos);
  EXPECT_NE(Row(17).find("  Inphase       HD   2"), std::string::npos);
  // Samples in the curve colours (defaults 4, 3, 1, 2, 7, 6, 2, 5).
  const int expected[] = {4, 3, 1, 2, 7, 6, 2, 5};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(CellAt(10 + i, 43).ch, 196);
    EXPECT_EQ(CellAt(10 + i, 43).fg, expected[i]) << i;
  }
  EXPECT_EQ(CellAt(10, 20).bg, 7);  // row 1 highlighted
}

TEST_F(SetupScreensTest, SpaceCyclesOneToSevenAndF1SetsItsColours) {
  // Row 5 holds 7: Space gives 1, then 2.
  EXPECT_FALSE(RunMenu(std::string(kColours) + " Down Down Down Down Space"));
  EXPECT_EQ(settings().profileColours[5], 1);
  EXPECT_EQ(CellAt(14, 43).fg, 1);
  host.reset();
  Start();
  EXPECT_FALSE(RunMenu(std::string(kColours) + " Space F1"));
  const std::array<int16_t, 9> f1{0, 4, 2, 1, 3, 7, 6, 2, 5};
  EXPECT_EQ(settings().profileColours, f1);
  EXPECT_EQ(CellAt(11, 43).fg, 2);
}

TEST_F(SetupScreensTest, ChosenColoursAreWrittenAtTheEnd) {
  ASSERT_TRUE(
      RunMenu(std::string(kColours) + " Space Esc Down Down Down Down Down Down Down Enter"));
  EXPECT_EQ(dir.read("VEL72KRT.INI").substr(0, 5), " 5 \r\n");
}

TEST_F(SetupScreensTest, ColoursRefusedInCga) {
  Start(2);
  EXPECT_FALSE(RunMenu(kColours));
  EXPECT_NE(screen().find("Colours not allowed in CGA mode"), std::string::npos);
}

struct VideoCase {
  const char* label;  // the adapter, then the choice
  int adapter;
  const char* keys;  // inside the video window
  int mode;
  int colourDisplay;
  const char* name;
  bool message;
  friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.label; }
};

class SetupVideoTest : public SetupScreensTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(SetupVideoTest, VideoChoicesAndTheAdapterFallback) {
  const VideoCase& c = GetParam();
  SCOPED_TRACE(c.keys);
  Start(c.adapter);
  std::string keys = std::string(kVideo) + " " + c.keys;
  if (c.message) keys += " snap:message Enter";
  EXPECT_FALSE(RunMenu(keys));
  EXPECT_EQ(settings().display.screenMode, c.mode);
  EXPECT_EQ(settings().display.colourDisplay, c.colourDisplay);
  EXPECT_EQ(settings().videoModeName, c.name);
  EXPECT_NE(Row(10).find(std::string("Video Mode     :  ") + c.name), std::string::npos) << Row(10);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, SetupVideoTest,
    ::testing::Values(
        VideoCase{"VGA_Colour", 12, "Enter", 12, 1, "VGA   640 X 480", false},
        VideoCase{"VGA_Monochrome", 12, "Down Enter", 12, 0, "VGA   640 X 480", false},
        VideoCase{"VGA_ChoosesCga", 12, "Down Down Down Down Down Enter", 2, 0, "CGA   640 X 200",
                  false},
        VideoCase{"EGA_FallsBackFromVga", 9, "Down Enter", 9, 0, "EGA   640 X 350", true},
        VideoCase{"VGA_ChoosesNoGraphics", 12, "Up Enter", 0, 0, "No Graphic Mode", false},
        VideoCase{"VGA_ChoosesEgaAfterEsc", 12, "Esc Esc Down Down Enter", 9, 1, "EGA   640 X 350",
                  false}),
    ByLabel());

TEST_F(SetupScreensTest, FallbackMessageNamesTheDetectedMode) {
  Start(9);
  EXPECT_FALSE(RunMenu(std::string(kVideo) + " Enter"));
  EXPECT_NE(screen().find("The highest possible resolution of the graphic adapter"),
            std::string::npos);
  EXPECT_NE(screen().find("EGA   640 X 350"), std::string::npos);
}

TEST_F(SetupScreensTest, NoGraphicModeKeepsThePlotValuesOfThePreviousMode) {
  EXPECT_FALSE(RunMenu(std::string(kVideo) + " Down Down Enter" + " " + kVideo + " Up Enter"));
  EXPECT_EQ(settings().display.screenMode, 0);
  EXPECT_EQ(settings().textRows, 43);
  EXPECT_EQ(settings().plotHeight, 328);
}

TEST_F(SetupScreensTest, VideoChangeRefusedOnceDataWasEntered) {
  MenuActions actions = ShellMenuActions();
  actions[MainMenuItem::kEnterDataFiles] = [](Vel72k& p, OpResult&) { p.store.dataEntered = 1; };
  // Enter data, clean the memory, then try the video setup.
  EXPECT_FALSE(Run(std::string("Enter Up Enter ") + kVideo, actions));
  EXPECT_NE(screen().find("VIDEO MODE CHANGE IS POSSIBLE ONLY PRIOR TO ENTERING DATA"),
            std::string::npos);
  EXPECT_NE(screen().find("PLEASE END AND RUN THE PROGRAM AGAIN"), std::string::npos);
}

struct MercuryCase {
  const char* keys;
  char expected;
};

TEST_F(SetupScreensTest, MercuryQuestion) {
  const MercuryCase cases[] = {
      {"\"n\"", 'N'},
      {"\"N\"", 'N'},
      {"\"x\"", 'Y'},
      {"Enter", 'Y'},
      {"\"n\" " /* then again */ "Down Down Down Down Down Down Enter Enter", 'N'},
      {"\"n\" Down Down Down Down Down Down Enter \"y\"", 'Y'},
  };
  for (const MercuryCase& c : cases) {
    SCOPED_TRACE(c.keys);
    host.reset();
    Start();
    EXPECT_FALSE(RunMenu(std::string(kMercury) + " " + c.keys));
    EXPECT_EQ(settings().mercuryIndication, c.expected);
    EXPECT_NE(Row(9).find(c.expected == 'Y' ? "Auto    " : "Not Auto"), std::string::npos);
  }
}

TEST_F(SetupScreensTest, MercuryQuestionNamesTheCurrentDefault) {
  EXPECT_FALSE(RunMenu(kMercury));
  EXPECT_NE(Row(17).find("Current parameter is given as a default parameters."), std::string::npos);
  EXPECT_NE(Row(19).find("Mercury Switch Indication (Y)es or (N)ot  (default is Y) : "),
            std::string::npos);
}

}  // namespace
}  // namespace vel::testing
