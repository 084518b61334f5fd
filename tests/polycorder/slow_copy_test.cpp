// The slow copy: the Polycorder's own file output (mode 2-2) asked line by
// line with "A", the store-file questions, and the conversion after it.

#include <gtest/gtest.h>

#include "polycorder/copy_menus.h"
#include "tests/polycorder/polycorder_fixture.h"

namespace vel::testing {
namespace {

// Esc at the entry box is the slow mode; any key after its note.
constexpr const char* kSlowEntry = "Esc Enter ";
// From the first item to COPY FILES, the instructions' key.
constexpr const char* kToCopy = "Down Down Down Enter x ";

class SlowCopyTest : public PolycorderFixture {
 protected:
  void SetUp() override { StartDevice(SampleFolder()); }
  bool Copy(const std::string& keys) {
    return RunScript(keys, [&] { CopyFromPolycorder(*program, result); });
  }
  OpResult result = OpResult::kMainMenu;
};

TEST_F(SlowCopyTest, EachLineIsAskedForAndTheCopyIsConverted) {
  device->Command("send LINE1", 0);
  EXPECT_TRUE(Copy(std::string(kSlowEntry) + "Enter \"line1\" Enter " + kToCopy + "Down Enter"));
  EXPECT_EQ(result, OpResult::kMainMenu);
  // The first three items, the lines without their "|" and without the
  // signature line, and the end.
  EXPECT_EQ(dir.read("LINE1"),
            "DAT:2000\r\nLINE1\r\n@RT72\r\nB\r\nV\r\n1\r\nJ.SMITH\r\nA\r\n0.5\r\nLLINE1\r\n"
            "122194\r\n10:15:00\r\nN\r\n0\r\nI25\r\nTc  125 -412 \r\nTc  130 -420 \r\nS\r\n"
            "C FENCE\r\nTc  128 -415 \r\nE\r\n&\r\n");
  EXPECT_TRUE(dir.read("LINE1.K72")
                  .starts_with("TR72K V1.00 LINE1      J.SMITH   \r\n"
                               "L   LINE1    BV1  N A0.5  \r\n"));
  EXPECT_NE(dir.read("LINE1.K72").find("SV11    75.000   415.000    -3.686\r\n"),
            std::string::npos);
  // One "A" a line: three items, 19 lines, the end.
  EXPECT_EQ(ports->sent, std::string(3 + 19 + 1, 'A'));
  // The menu names the pair last copied.
  EXPECT_TRUE(ScreenHas("Transmitted file             : LINE1"));
  EXPECT_TRUE(ScreenHas("Created file in VEL72K format: LINE1.K72"));
  EXPECT_EQ(ports->opened.front(), "COM1:9600,N,8,1,RS,DS");
}

TEST_F(SlowCopyTest, ATimeStampedFileKeepsItsStamps) {
  device->Command("send GPSLINE", 0);
  EXPECT_TRUE(Copy(std::string(kSlowEntry) + "Enter \"GPS.TXT\" Enter " + kToCopy + "Down Enter"));
  const std::string converted = dir.read("GPS.K72");
  EXPECT_TRUE(converted.starts_with("GP72K V1.00 GPSLINE")) << converted;
  EXPECT_NE(converted.find("   412.000    -3.600 15:42:09.30\r\n"), std::string::npos) << converted;
}

TEST_F(SlowCopyTest, ChangeKeepsAnExistingStoreFile) {
  dir.write("KEEP", "kept data\r\n");
  device->Command("send LINE1", 0);
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"keep\" Enter C"));
  EXPECT_TRUE(ScreenHas("File name to store data (<Esc> to exit): "));
  EXPECT_EQ(dir.read("KEEP"), "kept data\r\n");
  // Any other key deletes it.
  StartDevice(SampleFolder());
  dir.write("KEEP", "kept data\r\n");
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"keep\" Enter x"));
  EXPECT_FALSE(dir.exists("KEEP"));
  EXPECT_TRUE(ScreenHas("File name to store data      : KEEP"));
  EXPECT_TRUE(ScreenHas("Created file in VEL72K format: KEEP.K72"));
}

TEST_F(SlowCopyTest, AnExistingDataFileOfTheStoreFileIsAskedFor) {
  dir.write("LINE1.K72", "my edited data\r\n");
  // Any key but O asks for another name; Esc there leaves no data file set.
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"line1\" Enter n"));
  EXPECT_EQ(TonesOf(800), 1);  // the question's beep
  EXPECT_TRUE(ScreenHas("Enter file to be created in VEL72K format"));
  EXPECT_EQ(dir.read("LINE1.K72"), "my edited data\r\n");
  // O deletes it for the copy to come.
  StartDevice(SampleFolder());
  dir.write("LINE1.K72", "my edited data\r\n");
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"line1\" Enter"));
  EXPECT_TRUE(ScreenHas("   File LINE1.K72 already exists"));
  StartDevice(SampleFolder());
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"line1\" Enter O"));
  EXPECT_FALSE(dir.exists("LINE1.K72"));
  EXPECT_TRUE(ScreenHas("Created file in VEL72K format: LINE1.K72"));
}

TEST_F(SlowCopyTest, ALineThatNeverComesIsADeviceTimeout) {
  // The device is not sending: nothing answers the "A".
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"line1\" Enter " + kToCopy));
  EXPECT_TRUE(ScreenHas("Device timeout (24)")) << ScreenText();
  EXPECT_EQ(ports->openPorts, 0);
}

TEST_F(SlowCopyTest, EscBeforeTheCopyLeavesEverythingAlone) {
  device->Command("send LINE1", 0);
  EXPECT_FALSE(Copy(std::string(kSlowEntry) + "Enter \"line1\" Enter Down Down Down Enter Esc"));
  EXPECT_TRUE(ports->opened.empty());
  EXPECT_FALSE(dir.exists("LINE1"));
}

}  // namespace
}  // namespace vel::testing
