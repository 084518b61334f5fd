// The upload to the Polycorder (mode 3-2: a CR asks for each line, "#"
// ends) and the line test with its terminal mode, against the simulated
// device on the virtual clock.

#include <gtest/gtest.h>

#include "polycorder/upload_to_polycorder.h"
#include "tests/polycorder/polycorder_fixture.h"

namespace vel::testing {
namespace {

class UploadTest : public PolycorderFixture {
 protected:
  void SetUp() override { StartDevice({}); }
  bool Upload(const std::string& keys) {
    return RunScript(keys, [&] { UploadToPolycorder(*program, model); });
  }
  int model = 0;
};

std::string ProgramFile(int lines) {
  std::string text;
  for (int i = 1; i < lines; ++i) text += "LINE " + std::to_string(i) + "\r\n";
  return text + "#\r\nafter the end\r\n";
}

TEST_F(UploadTest, SendsLineByLineUpToTheEndLine) {
  dir.write("TR72KRT", ProgramFile(2319));
  device->Command("receive TR72KRT", 0);
  EXPECT_FALSE(Upload("\"tr72krt\" Enter"));
  EXPECT_EQ(model, 600);
  EXPECT_TRUE(ScreenHas("File tr72krt is transferred to Polycorder, any key to continue..."));
  const std::vector<std::string>& got = device->files().at("TR72KRT");
  ASSERT_EQ(got.size(), 2319u);
  EXPECT_EQ(got.front(), "LINE 1");
  EXPECT_EQ(got.back(), "#");
  EXPECT_EQ(ports->sent.find("after the end"), std::string::npos);
  ASSERT_FALSE(host->speaker().tunes().empty());
  EXPECT_EQ(host->speaker().tunes().back(), "L16T200CEGCEGCEGCEGC");
  EXPECT_EQ(ports->opened.front(), "COM1:9600,N,8,1,RS,DS");
}

TEST_F(UploadTest, TheCounterCountsItemsAndTheTextNamesTheFile) {
  struct Case {
    const char* name;
    const char* countText;
  };
  const Case cases[] = {{"TR72KRT", "of 2319"}, {"form72k.600", "of 33"}, {"OTHER.TXT", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDevice({});
    dir.write(c.name, ProgramFile(5));
    device->Command(std::string("receive ") + c.name, 0);
    // The line goes dead after two requests: the failure window stands
    // over the screen with the counter at its last value.
    ports->hangUpAfter = 2;
    EXPECT_FALSE(Upload(std::string("\"") + c.name + "\" Enter"));
    EXPECT_TRUE(ScreenHas("Device I/O error. Bad serial port or disk (57)"));
    ASSERT_GE(Row(24).size(), 47u) << ScreenText();
    EXPECT_EQ(Row(24).substr(23, 19), "transmitting line :");
    EXPECT_EQ(Row(24).substr(43, 4), "   2");
    EXPECT_EQ(Row(24).size() > 49 ? Row(24).substr(49) : "", c.countText);
  }
  EXPECT_EQ(UploadLineCountText(""), "of 2319");
}

TEST_F(UploadTest, AnEchoSendsNoLineButCounts) {
  dir.write("F.TXT", ProgramFile(5));
  device->Command("receive F.TXT", 0);
  device->Command("echo on", 0);
  // Three lines sent, each sent back before the next request; then the
  // line dies.
  ports->hangUpAfter = static_cast<long>(std::string("\rLINE 1\r\rLINE 2\r\rLINE 3\r").size());
  EXPECT_FALSE(Upload("\"F.TXT\" Enter"));
  EXPECT_EQ(ports->sent, "LINE 1\r\nLINE 2\r\nLINE 3\r\n") << ScreenText();
  // Items 1, 3 and 5 were requests.
  EXPECT_EQ(Row(24).substr(43, 4), "   5");
}

TEST_F(UploadTest, AMissingFileIsReportedAndNothingIsMade) {
  EXPECT_FALSE(Upload("\"NOFILE\" Enter"));
  EXPECT_TRUE(ScreenHas("File NOFILE is not present on the disk,"));
  EXPECT_FALSE(dir.exists("NOFILE"));
  EXPECT_TRUE(ports->opened.empty());
}

TEST_F(UploadTest, PortAndBaudRateKeys) {
  dir.write("F.TXT", ProgramFile(2));
  device->Command("receive F.TXT", 0);
  // F1: a refused key (100 Hz, 1 tick), then 2; F2: 5 is 1200 baud.
  EXPECT_FALSE(Upload("F1 x 2 F2 5 \"F.TXT\" Enter"));
  EXPECT_EQ(ports->opened.front(), "COM2:1200,N,8,1,RS,DS");
  EXPECT_EQ(TonesOf(100), 1);
}

TEST_F(UploadTest, AFileWithoutItsEndLineStopsAtItsEnd) {
  dir.write("F.TXT", "ONE\r\nTWO\r\n");
  device->Command("receive F.TXT", 0);
  EXPECT_FALSE(Upload("\"F.TXT\" Enter"));
  EXPECT_TRUE(ScreenHas("Input past end of file (62)")) << ScreenText();
  EXPECT_EQ(ports->openPorts, 0);
}

class CommTestTest : public PolycorderFixture {
 protected:
  void SetUp() override { StartDevice({}); }
  bool Test(const std::string& keys) {
    return RunScript(keys, [&] { PolycorderCommTest(*program); });
  }
};

TEST_F(CommTestTest, PolycorderToComputerShowsWhatWasTypedUntilZ) {
  device->Command("mode terminal", 0);
  device->Command("type HELLO 516", 0);
  device->Command("type z", 0);
  // Model 516, then P; after z the next pass asks again; Esc ends.
  EXPECT_TRUE(Test("5 p Esc"));
  EXPECT_EQ(ports->opened.front(), "COM1:1200,N,7,1,RS,DS");
  EXPECT_EQ(device->shown().back(), "  TURN ME OFF           Please !");
  const auto& tones = host->speaker().tones();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2].hz, 100);
  EXPECT_EQ(tones.back().hz, 200);
}

TEST_F(CommTestTest, TheLastTextFromThePolycorderStaysOnTheScreen) {
  device->Command("mode terminal", 0);
  device->Command("type HELLO 720", 0);
  EXPECT_FALSE(Test("7 P"));
  EXPECT_EQ(Row(16), "  ----> HELLO 720");
  EXPECT_EQ(ports->opened.front(), "COM1:9600,N,8,1,RS,DS");
}

TEST_F(CommTestTest, ComputerToPolycorderSendsEachLineAndEndsWithZ) {
  device->Command("mode terminal", 0);
  EXPECT_TRUE(Test("Enter C \"abc\" Enter \"z\" Enter Esc"));
  const std::vector<std::string> expected{"abc", "z", "  TURN ME OFF           Please !"};
  EXPECT_EQ(device->shown(), expected);
}

}  // namespace
}  // namespace vel::testing
