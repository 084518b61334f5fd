// "PRNT72K.INI": the missing-file values, the file's layout, reading it back
// for the same and for other panels, units, and files that cannot be read.

#include "hardcopy/printer_plot_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/os_faults.h"
#include "tests/support/program_fixture.h"

namespace vel {
namespace {

using testing::HostFixture;

// The settings functions need nothing but a Files object, so the host is started without a program
// on top of it.
class PrinterSettingsFile : public HostFixture {
 protected:
  void SetUp() override { StartHost(); }
  Files& files() { return host->files(); }
};

// The values pass through decimal text of about seven digits, such as 3.227273, so exact equality
// cannot be asked for.
void ExpectNear(float actual, float expected) {
  EXPECT_NEAR(actual, expected, 1e-5f);
}

TEST_F(PrinterSettingsFile, AMissingFileGivesTheClassicPage) {
  const PrinterPlotSettings s = ReadPrinterPlotSettings(files(), 4);
  ExpectNear(s.width, 8);
  ExpectNear(s.height, 7.1f);
  EXPECT_EQ(s.paperWidth, 8);
  ExpectNear(s.leftMargin, 0);
  ExpectNear(s.topMargin, 1.45f);
  // Each panel takes eleven parts of the height, ten for itself and one for its gap. Four panels
  // make 44 parts, so a panel is 1.613636 inches and a gap .1613636.
  ExpectNear(s.panelHeight, 7.1f / 44 * 10);
  ExpectNear(s.gap, 7.1f / 44);
  EXPECT_EQ(s.printerName(), "Epson");
  EXPECT_EQ(s.printerClass(), 'E');
  EXPECT_EQ(s.axisUnit, "metres");
  EXPECT_EQ(s.commentMarks, "");
  EXPECT_EQ(s.titlePosition + s.titleCentring + s.titleCondensed + s.labelsPosition, "TPNO");
}

TEST_F(PrinterSettingsFile, TheFileHoldsSixteenLinesInPrintZones) {
  PrinterPlotSettings s = MissingPrinterPlotSettings(2);
  // The comma and the quotes test the quoting: the text is enclosed in quotes and an inner quote
  // is doubled.
  s.title = "Site 4, \"north\"";
  ASSERT_TRUE(WritePrinterPlotSettings(files(), s, 2).ok());
  // Numbers start in zones of 14 columns, with a blank where a minus sign would stand. The first
  // number is the panel count, which a later reading compares with its own. The panel height for
  // two panels is 7.1 / 22 * 10 = 3.227273.
  EXPECT_EQ(dir.read("PRNT72K.INI"),
            " 2             8             7.1           8 \r\n"
            " 3.227273      .3227273      0             1.45 \r\n"
            "\"metres\"\r\n\"\"\r\n\"Site 4, \"\"north\"\"\"\r\n\"T\"\r\n\"P\"\r\n\"N\"\r\n"
            "\"N\"\r\n\"O\"\r\n\"\"\r\n\"I\"\r\n\"N\"\r\n\"N\"\r\n\"N\"\r\n\"E\"\r\n");
}

TEST_F(PrinterSettingsFile, WhatIsWrittenComesBackForTheSamePanels) {
  PrinterPlotSettings s = MissingPrinterPlotSettings(3);
  // The values deliberately disagree with the derived ones: three panels of 1.5 with gaps of 0.25
  // make 5.25, not 5, and a centred plot would have a left margin of 3.25. They come back only if
  // the reader takes them as they stand.
  s.width = 6.5f, s.height = 5, s.paperWidth = 13, s.panelHeight = 1.5f, s.gap = 0.25f;
  s.leftMargin = 0.75f, s.topMargin = 0.5f;
  s.commentMarks = "Y", s.title = "  Line 7, Lake shore  ", s.lineNames = "Y";
  // Centimetres as the menu unit affect the sizes in the file, yet the settings hold inches before
  // and after.
  s.menuUnits = "C", s.printerLetter = "O", s.spare2 = "kept";
  ASSERT_TRUE(WritePrinterPlotSettings(files(), s, 3).ok());
  const PrinterPlotSettings back = ReadPrinterPlotSettings(files(), 3);
  ExpectNear(back.width, 6.5f);
  ExpectNear(back.height, 5);
  EXPECT_EQ(back.paperWidth, 13);
  ExpectNear(back.panelHeight, 1.5f);
  ExpectNear(back.gap, 0.25f);
  ExpectNear(back.leftMargin, 0.75f);
  ExpectNear(back.topMargin, 0.5f);
  EXPECT_EQ(back.commentMarks, "Y");
  EXPECT_EQ(back.title, "  Line 7, Lake shore  ");
  EXPECT_EQ(back.spare2, "kept");
  EXPECT_EQ(back.printerName(), "Okimate");
  // The class is not simply the printer's letter: the letter O belongs to class I.
  EXPECT_EQ(back.printerClass(), 'I');
}

TEST_F(PrinterSettingsFile, AFileOfOtherPanelsKeepsThePageAndDerivesTheRest) {
  PrinterPlotSettings s = MissingPrinterPlotSettings(3);
  // The stored panel height of 2 equals the derived one, so it is the gap and the margins that
  // show the second line was set aside.
  s.width = 6, s.height = 8.8f, s.paperWidth = 10, s.panelHeight = 2, s.gap = 0.9f;
  s.leftMargin = 0.1f, s.topMargin = 0.2f;
  ASSERT_TRUE(WritePrinterPlotSettings(files(), s, 3).ok());
  const PrinterPlotSettings other = ReadPrinterPlotSettings(files(), 4);
  ExpectNear(other.width, 6);
  ExpectNear(other.height, 8.8f);
  EXPECT_EQ(other.paperWidth, 10);
  ExpectNear(other.panelHeight, 8.8f / 44 * 10);
  ExpectNear(other.gap, 8.8f / 44);
  // Both margins centre the plot, across on the paper's width and down on 10 inches: (10 - 6) / 2
  // = 2 and (10 - 8.8) / 2 = 0.6.
  ExpectNear(other.leftMargin, 2);
  ExpectNear(other.topMargin, 0.6f);
}

TEST_F(PrinterSettingsFile, CentimetreFilesAreReadInInchesAndPaperZeroIsEight) {
  // The C in the tenth text makes this a centimetre file, so width, height, panel height and gap
  // are divided by 2.54. The margins are not: .5 and .25 come back unchanged. Texts may also stand
  // without quotes, and a blank line is an empty text.
  dir.write("PRNT72K.INI",
            " 1            25.4          12.7          0\r\n"
            " 5.08         2.54          .5            .25\r\n"
            "m\r\n\r\nTitle\r\nB\r\nR\r\nC\r\nN\r\nH\r\nY\r\nC\r\nY\r\nN\r\nN\r\nI\r\n");
  const PrinterPlotSettings s = ReadPrinterPlotSettings(files(), 1);
  ExpectNear(s.width, 10);
  ExpectNear(s.height, 5);
  EXPECT_EQ(s.paperWidth, 8);
  ExpectNear(s.panelHeight, 2);
  ExpectNear(s.gap, 1);
  ExpectNear(s.leftMargin, 0.5f);
  ExpectNear(s.topMargin, 0.25f);
  EXPECT_EQ(s.axisUnit, "m");
  EXPECT_EQ(s.titleCentring, "R");
  EXPECT_EQ(s.printerName(), "IBM Pro");
}

TEST_F(PrinterSettingsFile, FilesThatCannotBeReadGiveTheMissingValues) {
  // Fourteen valid texts, so that a case fails through its numbers alone. The Y for the comment
  // marks differs from the missing-file value and shows up if a part of a refused file is kept.
  const std::string texts =
      "\"m\"\r\n\"Y\"\r\n\"T\"\r\nT\r\nP\r\nN\r\nN\r\nO\r\nN\r\nI\r\nN\r\nN\r\nN\r\nE\r\n";
  // The numbers have to be usable as floats, not just as doubles: 1e-200 and 1e-46 are above zero
  // but become 0 as floats. 2e-45 survives as the smallest float, but an eleventh of it is 0, so
  // the panels would have no height. The binary text needs its explicit length because it begins
  // with a zero byte.
  const struct {
    const char* name;
    std::string text;
  } kCases[] = {
      {"empty", ""},
      {"a line short", " 1 6 5 8\r\n 1 1 1 1\r\n" + texts.substr(0, texts.rfind("E\r\n"))},
      {"letters for a number", " 1 six 5 8\r\n 1 1 1 1\r\n" + texts},
      {"three numbers", " 1 6 5\r\n 1 1 1 1\r\n" + texts},
      {"zero width", " 1 0 5 8\r\n 1 1 1 1\r\n" + texts},
      {"a width that is zero as a float", " 1 1e-200 5 8\r\n 1 1 1 1\r\n" + texts},
      {"a height that is zero as a float", " 1 6 1e-46 8\r\n 1 1 1 1\r\n" + texts},
      {"a height whose panels are zero", " 1 6 2e-45 8\r\n 1 1 1 1\r\n" + texts},
      {"negative height", " 1 6 -5 8\r\n 1 1 1 1\r\n" + texts},
      {"not a number", " 1 nan 5 8\r\n 1 1 1 1\r\n" + texts},
      {"infinite", " 1 6 1e999 8\r\n 1 1 1 1\r\n" + texts},
      {"paper past the raster", " 1 6 5 17\r\n 1 1 1 1\r\n" + texts},
      {"a mile of plot", " 1 63360 5 8\r\n 1 1 1 1\r\n" + texts},
      {"binary", std::string("\0\xff\x01\r\n", 4) + std::string(40, '\n')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    dir.write("PRNT72K.INI", c.text);
    // One panel is what the files give as their count, so the count is no reason to derive
    // anything here.
    const PrinterPlotSettings s = ReadPrinterPlotSettings(files(), 1);
    ExpectNear(s.width, 8);
    ExpectNear(s.height, 7.1f);
    EXPECT_EQ(s.paperWidth, 8);
    EXPECT_EQ(s.commentMarks, "");
  }
}

TEST_F(PrinterSettingsFile, ABadPanelLineIsDerivedAndTheRestKept) {
  // The negative panel height discards the whole second line, including its valid margin of 0: the
  // left margin becomes (8 - 6) / 2 = 1 and the panel height 4.4 / 22 * 10 = 2. The first line and
  // the texts are kept.
  dir.write("PRNT72K.INI",
            " 2            6             4.4           8 \r\n"
            " -1           .2            0             0 \r\n"
            "\"m\"\r\n\"Y\"\r\n\"\"\r\nT\r\nP\r\nN\r\nN\r\nO\r\nN\r\nI\r\nN\r\nN\r\nN\r\nE\r\n");
  const PrinterPlotSettings s = ReadPrinterPlotSettings(files(), 2);
  ExpectNear(s.width, 6);
  ExpectNear(s.panelHeight, 2);
  ExpectNear(s.gap, 0.2f);
  ExpectNear(s.leftMargin, 1);
  EXPECT_EQ(s.commentMarks, "Y");
}

TEST_F(PrinterSettingsFile, APanelHeightThatIsZeroAsAFloatIsDerived) {
  // 1e-300 is positive as a double but 0 as a float, so a test of the sign before the conversion
  // would let it through.
  dir.write("PRNT72K.INI",
            " 2            6             4.4           8 \r\n"
            " 1e-300       .2            0             0 \r\n"
            "\"m\"\r\n\"Y\"\r\n\"\"\r\nT\r\nP\r\nN\r\nN\r\nO\r\nN\r\nI\r\nN\r\nN\r\nN\r\nE\r\n");
  const PrinterPlotSettings s = ReadPrinterPlotSettings(files(), 2);
  ExpectNear(s.panelHeight, 2);
  ExpectNear(s.gap, 0.2f);
  // What leaving the menu writes reads back whole.
  const auto again = ParsePrinterPlotSettings(PrinterPlotSettingsText(s, 2), 2);
  ASSERT_TRUE(again.has_value());
  ExpectNear(again->panelHeight, 2);
}

TEST_F(PrinterSettingsFile, AFailedWriteLeavesTheOldFile) {
  testing::OsFaults faults;
  HeadlessConfig config;
  // The host is started again on system calls that can be made to fail.
  config.os = &faults.calls();
  StartHost(config);
  // The old content is put in place before the failures begin. It is no valid settings text, so
  // finding it again means that not a byte was replaced.
  dir.write("PRNT72K.INI", "old");
  faults.failEveryWrite();
  EXPECT_EQ(WritePrinterPlotSettings(files(), MissingPrinterPlotSettings(1), 1).code,
            err::kDiskFull);
  // Ends the failures before the file is looked at.
  faults.failEveryWrite(0);
  EXPECT_EQ(dir.read("PRNT72K.INI"), "old");
}

}  // namespace
}  // namespace vel
