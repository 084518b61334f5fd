// The conversion screen of the main menu: the signature check, the default
// name, the overwrite question, the list of conversions and the F1 window.

#include <gtest/gtest.h>

#include "polycorder/convert_file.h"
#include "tests/polycorder/polycorder_fixture.h"

namespace vel::testing {
namespace {

// A slow copy of LINE1 as it lies on the disk.
const char* const kSlowCopy =
    "DAT:1994\r\nLINE1\r\n@RT72\r\nB\r\nV\r\n1\r\nJ.SMITH\r\nA\r\n0.5\r\nLLINE1\r\n122194\r\n"
    "10:15:00\r\nN\r\n0\r\nI25\r\nTc  125 -412\r\nE\r\n&\r\n";

class ConversionScreenTest : public PolycorderFixture {
 protected:
  void SetUp() override { StartDevice({}); }
  bool Convert(const std::string& keys) {
    return RunScript(keys, [&] { ConvertPolycorderFile(*program, "", ""); });
  }
};

TEST_F(ConversionScreenTest, ConvertsToTheDefaultNameAndListsThePair) {
  dir.write("SLOW.TXT", kSlowCopy);
  EXPECT_TRUE(Convert("\"SLOW.TXT\" Enter Enter Esc"));
  EXPECT_EQ(dir.read("SLOW.K72"),
            "TR72K V1.00 LINE1      J.SMITH   \r\nL   LINE1    BV1  N A0.5  \r\n"
            "T   1221941994 10:15:00\r\nSV11     0.000   412.000    -3.600\r\n");
  // Source at column 5, the arrow 15 further, the target 18 further.
  EXPECT_EQ(CellAt(6, 5).ch, 'S');
  EXPECT_EQ(CellAt(6, 12).ch, 'T');
  EXPECT_EQ(CellAt(6, 20).ch, 26);
  EXPECT_EQ(CellAt(6, 23).ch, 'S');
  EXPECT_EQ(CellAt(6, 30).ch, '2');
  EXPECT_EQ(CellAt(10, 40).ch, 179);
  EXPECT_TRUE(ScreenHas("***  VEL72KRT  File Conversion Menu  ***"));
}

TEST_F(ConversionScreenTest, RefusesAFileWithoutTheSignature) {
  dir.write("OTHER.TXT", "DAT:1994\r\nX\r\nTR72K\r\nB\r\n");
  EXPECT_FALSE(Convert("\"OTHER.TXT\" Enter"));
  EXPECT_TRUE(ScreenHas("This is not TR72KRT data file"));
  EXPECT_FALSE(dir.exists("OTHER.K72"));
  // A missing file has the failure's message.
  EXPECT_FALSE(Convert("Enter \"NONE.TXT\" Enter"));
  EXPECT_TRUE(ScreenHas("File not found (53)")) << ScreenText();
}

TEST_F(ConversionScreenTest, AnExistingTargetIsReplacedOnlyAfterO) {
  dir.write("SLOW.TXT", kSlowCopy);
  dir.write("SLOW.K72", "older data\r\n");
  // Any other key asks for the name again.
  EXPECT_FALSE(Convert("\"SLOW.TXT\" Enter Enter x"));
  EXPECT_TRUE(ScreenHas("File to be created (default is SLOW.K72): "));
  EXPECT_EQ(dir.read("SLOW.K72"), "older data\r\n");
  EXPECT_TRUE(Convert("\"SLOW.TXT\" Enter Enter x Enter O Esc"));
  EXPECT_TRUE(dir.read("SLOW.K72").starts_with("TR72K V1.00 LINE1"));
}

TEST_F(ConversionScreenTest, TheListWindowLeavesOutDataAndProgramFiles) {
  for (const char* name : {"A.K72", "B.EXE", "C.INI", "D.BAT", "E.TXT", "LINE1"}) {
    dir.write(name, "x");
  }
  EXPECT_FALSE(Convert("F1"));
  EXPECT_TRUE(ScreenHas(" Pssible Data Files in Directory "));
  EXPECT_TRUE(ScreenHas("E.TXT"));
  EXPECT_TRUE(ScreenHas("LINE1"));
  EXPECT_FALSE(ScreenHas("A.K72"));
  EXPECT_FALSE(ScreenHas("B.EXE"));
  EXPECT_TRUE(ScreenHas(" <Delete> key to erase this window"));
  // Delete puts the screen back.
  EXPECT_FALSE(Convert("F1 Del"));
  EXPECT_FALSE(ScreenHas(" Pssible Data Files in Directory "));
  EXPECT_TRUE(ScreenHas("Polycorder file to be converted: "));
}

TEST_F(ConversionScreenTest, AnEmptyDirectoryHasItsNote) {
  EXPECT_FALSE(Convert("F1"));
  EXPECT_TRUE(ScreenHas("No data files in current directory"));
  EXPECT_EQ(TonesOf(70), 1);
}

TEST_F(ConversionScreenTest, ManyFilesArePaged) {
  for (int i = 0; i < 80; ++i) dir.write("F" + std::to_string(100 + i), "x");
  EXPECT_FALSE(Convert("F1"));
  EXPECT_TRUE(ScreenHas(" <PgDn> and <PgUp> to see more files, <Delete> to erase this window"));
  EXPECT_TRUE(ScreenHas("F100"));
  EXPECT_FALSE(ScreenHas("F179"));
  EXPECT_FALSE(Convert("F1 PgDn"));
  EXPECT_TRUE(ScreenHas("F179"));
  EXPECT_FALSE(ScreenHas("F100"));
}

}  // namespace
}  // namespace vel::testing
