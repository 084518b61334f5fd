/*
 * Writes and reads the plotter settings file in a temporary folder and checks what survives.
 * Reading never reports an error here: without a usable file it gives the fresh values for the
 * printer kind and panel count asked for. Sizes are derived from the number of panels, so that
 * count is given to both writing and reading and decides whether the stored panel sizes are used.
 */
#include "hardcopy/plotter_settings.h"

#include <gtest/gtest.h>

#include "platform/posix/posix_files.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

class PlotterSettingsTest : public ::testing::Test {
 protected:
  PlotterSettingsTest() : files_(Config()) {}
  FilesConfig Config() const {
    FilesConfig config;
    config.baseDirectory = dir.str();
    return config;
  }
  PlotterSettings Read(int panels, PlotterKind kind = PlotterKind::kPlotter) {
    return ReadPlotterSettings(files_, kPlotterSettingsFile, kind, panels);
  }
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
  // calling test goes on.
  void Write(const PlotterSettings& s, int panels) {
    ASSERT_TRUE(WritePlotterSettings(files_, kPlotterSettingsFile, s, panels).ok());
  }

  // Must stay declared before files_: members are built in this order, and Config reads the
  // folder's path to build files_.
  TempDir dir;
  PosixFiles files_;
};

TEST_F(PlotterSettingsTest, FreshValuesWithoutTheFile) {
  const PlotterSettings s = Read(3);
  EXPECT_FLOAT_EQ(s.width, 9);
  EXPECT_FLOAT_EQ(s.height, 7);
  // Three panels of 10 parts and three gaps of 1 part make 33 parts of the 7 inch height.
  EXPECT_FLOAT_EQ(s.panelHeight, 7.0f / 33 * 10);
  EXPECT_FLOAT_EQ(s.gap, 7.0f / 33);
  EXPECT_FLOAT_EQ(s.leftMargin, 0.625f);
  EXPECT_FLOAT_EQ(s.topMargin, 0.25f);
  EXPECT_EQ(s.outputPort, "COM1:");
  EXPECT_EQ(Read(3, PlotterKind::kLaserJet).outputPort, "LPT1:");
  EXPECT_EQ(s.curveWindow, "F");
  EXPECT_EQ(s.lengthUnit, "metres");
  EXPECT_FLOAT_EQ(s.labelWidth, 0.12f);
  EXPECT_FLOAT_EQ(s.labelHeight, 0.18f);
  // Conductivity classes 1-3 solid, inphase type 4; pens 1, 2, 1.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.tables.lineType[k][1], kSolidLineType);
    EXPECT_EQ(s.tables.lineType[k][2], 4);
    EXPECT_EQ(s.tables.pen[k][1], k == 2 ? 2 : 1);
    EXPECT_EQ(s.tables.pen[k][2], k == 2 ? 2 : 1);
  }
  // Only the first three classes have a fresh pen; the fourth holds 0.
  EXPECT_EQ(s.tables.pen[4][1], 0);
}

TEST_F(PlotterSettingsTest, WrittenFileReadsBackWithItsTexts) {
  PlotterSettings s = PlotterSettings::Fresh(PlotterKind::kPlotter, 2);
  // Outer blanks, quotes and commas must all come back, although they could be taken for
  // separators or trimmed.
  s.title = "  \"Line 7\", north,  ";
  s.lengthUnit = "ft";
  s.comments = "p";
  s.curveWindow = "5.5";
  s.smoothing = 4;
  s.markers = -1;
  s.outputPort = "COM2:";
  s.tables.lineType[5][2] = 3;
  s.tables.pen[5][2] = 17;
  s.menuUnits = "C";
  s.width = 10;  // written as 25.4 cm
  s.panelHeight = 2;
  s.labelHeight = 0.3f;
  Write(s, 2);
  const std::string text = dir.read(kPlotterSettingsFile);
  // The first line holds the panel count, width, height, smoothing and markers. With menu units C
  // the sizes are written in centimetres: 10 x 2.54 = 25.4 and 7 x 2.54 = 17.78.
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            " 2             25.4          17.78         4            -1 ");
  const PlotterSettings r = Read(2);
  EXPECT_EQ(r.title, s.title);
  EXPECT_EQ(r.lengthUnit, "ft");
  EXPECT_EQ(r.comments, "p");
  EXPECT_EQ(r.curveWindow, "5.5");
  EXPECT_EQ(r.outputPort, "COM2:");
  EXPECT_EQ(r.smoothing, 4);
  EXPECT_EQ(r.markers, -1);
  // Sizes converted to centimetres and back may differ in the last digits, hence a tolerance
  // instead of an exact float comparison.
  EXPECT_NEAR(r.width, 10, 1e-5);
  EXPECT_NEAR(r.height, 7, 1e-5);
  EXPECT_NEAR(r.panelHeight, 2, 1e-5);
  EXPECT_FLOAT_EQ(r.leftMargin, s.leftMargin);  // margins stay in inches
  EXPECT_EQ(r.tables.lineType[5][2], 3);
  EXPECT_EQ(r.tables.pen[5][2], 17);
  EXPECT_FLOAT_EQ(r.labelHeight, 0.3f);
}

TEST_F(PlotterSettingsTest, FileOfAnotherPanelCountDerivesThePanelsAfresh) {
  PlotterSettings s = PlotterSettings::Fresh(PlotterKind::kPlotter, 4);
  s.width = 8;
  s.height = 6;
  s.panelHeight = 1.2f;
  s.gap = 0.3f;
  s.leftMargin = 0.1f;
  s.topMargin = 0.2f;
  Write(s, 4);
  const PlotterSettings same = Read(4);
  EXPECT_FLOAT_EQ(same.panelHeight, 1.2f);
  EXPECT_FLOAT_EQ(same.topMargin, 0.2f);
  // Read for three panels, the file keeps only its overall size. The rest is worked out again: the
  // gap is 6 / 33, the left margin (10.25 - 8) / 2 = 1.125 and the top margin .75, in place of the
  // stored .1 and .2.
  const PlotterSettings r = Read(3);
  EXPECT_FLOAT_EQ(r.width, 8);
  EXPECT_FLOAT_EQ(r.height, 6);
  EXPECT_FLOAT_EQ(r.panelHeight, 6.0f / 33 * 10);
  EXPECT_FLOAT_EQ(r.gap, 6.0f / 33);
  EXPECT_FLOAT_EQ(r.leftMargin, (10.25f - 8) / 2);
  EXPECT_FLOAT_EQ(r.topMargin, (7.5f - 6) / 2);
}

TEST_F(PlotterSettingsTest, SpecifiedTablesGiveSolidPenOneFromLineSix) {
  PlotterSettings s = PlotterSettings::Fresh(PlotterKind::kPlotter, 1);
  s.lineTypes = "P";
  s.tables.pen[9][1] = 12;
  Write(s, 1);
  const PlotterSettings r = Read(1);
  EXPECT_EQ(r.tables.pen[9][1], 1);
  EXPECT_EQ(r.tables.lineType[9][1], kSolidLineType);
  EXPECT_EQ(r.tables.lineType[kMaxLines][2], kSolidLineType);
  EXPECT_EQ(r.tables.pen[2][1], 2);  // lines 1-5 come from the file
}

TEST_F(PlotterSettingsTest, DamagedFilesGiveTheFreshValues) {
  PlotterSettings s = PlotterSettings::Fresh(PlotterKind::kPlotter, 1);
  // Any width other than the fresh 9 would do: reading 5 shows the file was used, reading 9 that
  // it was dropped as a whole.
  s.width = 5;
  Write(s, 1);
  const std::string good = dir.read(kPlotterSettingsFile);
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    // Replaces the first match only, which for " 5 " is the width. If the text is not found,
    // replace throws std::out_of_range, so a changed file format cannot pass unnoticed.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string contents;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"letters for a number", replaced(" 5 ", " five ")},
      {"width 0", replaced(" 5 ", " 0 ")},
      {"negative width", replaced(" 5 ", "-5 ")},
      {"not a number", replaced(" 5 ", " nan ")},
      {"infinite", replaced(" 5 ", " 1E+999 ")},
      {"a mile wide", replaced(" 5 ", " 1E+06 ")},
      {"unknown port", replaced("\"COM1:\"", "\"LPT9:\"")},
      {"pen 99", replaced(" 7             1 ", " 7             99 ")},
      {"binary", std::string("\x00\xff\x01\r\n", 5)},
  };
  // A curve window the menu would not give reads as Full.
  for (const char* window : {"1E+30", "5001", "1.2.3", "-5", "."}) {
    SCOPED_TRACE(window);
    dir.write(kPlotterSettingsFile, replaced("\"F\"", std::string("\"") + window + "\""));
    EXPECT_EQ(Read(1).curveWindow, "F");
    // The width is still 5, so a bad curve window costs only itself, unlike the cases below, which
    // lose the whole file.
    EXPECT_FLOAT_EQ(Read(1).width, 5);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(kPlotterSettingsFile, c.contents);
    EXPECT_FLOAT_EQ(Read(1).width, 9);
  }
  // An unknown letter costs only its own field.
  dir.write(kPlotterSettingsFile, replaced("\"T\"", "\"Q\""));
  const PlotterSettings r = Read(1);
  EXPECT_FLOAT_EQ(r.width, 5);
  EXPECT_EQ(r.titlePosition, "T");
}

TEST_F(PlotterSettingsTest, ClassicFileWithBareTextsReads) {
  // Texts stand here without quotes, one to a line, and numbers lack the leading zero. The title,
  // position B and port LPT1: all differ from a plotter's fresh values, so they can only have come
  // from the file.
  const std::string classic =
      " 1             9             7             0             0 \r\n"
      " 6.363636      .6363636      .625          .25 \r\n"
      "H\r\nF\r\nMY SURVEY\r\nB\r\nD\r\nO\r\nI\r\nI\r\nY\r\nN\r\nmetres\r\nN\r\nH\r\nLPT1:\r\n"
      " 7             1 \r\n 7             2 \r\n 7             1 \r\n 0             0 \r\n"
      " 0             0 \r\n 4             1 \r\n 4             2 \r\n 4             1 \r\n"
      " 0             0 \r\n 0             0 \r\n"
      " .18           .12 \r\n";
  dir.write(kPlotterSettingsFile, classic);
  const PlotterSettings r = Read(1);
  EXPECT_EQ(r.title, "MY SURVEY");
  EXPECT_EQ(r.titlePosition, "B");
  EXPECT_EQ(r.panelBox, "Y");
  EXPECT_EQ(r.outputPort, "LPT1:");
  EXPECT_FLOAT_EQ(r.panelHeight, 6.363636f);
}

}  // namespace
}  // namespace vel::testing
