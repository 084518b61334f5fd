/*
 * Checks the HPGL stream of a plot in two ways. Where the exact text matters, a test compares the
 * command lines returned by Stream; where geometry matters, it passes StreamText through
 * ReadHpglDrawing and compares strokes and labels in plotter units, 1016 to the inch and 400 to
 * the centimetre. The expected positions are worked out again from the page edges below and the
 * fixture's settings. The store, the panels and the recorded lines all live in the fixture and
 * build up, so a test that examines a second plot empties the recorded lines first.
 */
#include "hardcopy/hpgl_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hardcopy/hpgl_drawing.h"
#include "tests/hardcopy/hpgl_fixture.h"

namespace vel::testing {
namespace {

// A constant reading gives a level curve. On the fixture's scale of 0 to 50 it stands at 20 / 50,
// or 0.4 of the panel height.
float Flat(int) {
  return 20;
}

// The default page of one panel: plot edges and the panel's bottom.
constexpr float kLeft = 635;    // 0.625 in
// 635 + 9 * 1016 = 9779. With the fixture's length range of 0 to 100, one unit of station is 9144
// / 100 = 91.44 plotter units wide.
constexpr float kRight = 9779;  // + 9 in
constexpr float kTop = 7396;    // 7650 - 0.25 in

// Vertical strokes that start at `y` (the tics of the length axis).
std::vector<HpglStroke> TicsFrom(const HpglDrawing& d, float y) {
  // The strokes stay in drawing order, which the axis test relies on. Coordinates are compared
  // exactly, so y must be computed with the same single-precision steps as in the plot.
  std::vector<HpglStroke> tics;
  for (const HpglStroke& s : d.strokes) {
    if (s.points.size() == 2 && s.points[0].x == s.points[1].x && s.points[0].y == y &&
        s.points[1].y > y) {
      tics.push_back(s);
    }
  }
  return tics;
}

TEST_F(HpglPlotTest, LengthAxisWalksUpFromZeroThenDownWithItsLabels) {
  AddLine("L1", Readings(5, -60, 50, Flat));
  plot.lengthMin = -60;
  plot.lengthMax = 160;
  const HpglDrawing d = ReadHpglDrawing(StreamText());
  const float ya = kTop - settings.panelHeight * 1016;  // the level is condMin: the bottom
  // Characters 0.18 cm high are 72 units, so the labels under the axis stand at ya - 112.
  const float ch = 0.18f * 400;
  std::vector<std::string> below;
  for (const HpglText& t : d.labels) {
    if (std::abs(t.at.y - (ya - ch - 40)) < 0.01f) below.push_back(t.text);
  }
  // Each walk starts at 0, so that label comes twice. The next steps, 200 and -100, fall outside
  // -60 to 160. A number that is not negative has a blank in place of its sign.
  EXPECT_EQ(below, (std::vector<std::string>{" 0", " 50", " 100", " 150", " 0", "-50"}));

  // Exactly -50..150: tics every 10 from 0 up, then from 0 down, so the tic
  // at 0 stands twice; the large ones at multiples of 50 are 80 high.
  plot.lengthMin = -50;
  plot.lengthMax = 150;
  // Without this the second reading would also contain the strokes of the first plot.
  out.lines.clear();
  const HpglDrawing exact = ReadHpglDrawing(StreamText());
  const std::vector<HpglStroke> tics = TicsFrom(exact, ya);
  const float sx = 9 * 1016 / 200.0f;
  std::vector<float> stations;
  for (const HpglStroke& t : tics) {
    // Turns a tic's x back into its station: the distance from the left edge over the scale, less
    // 50 because the axis begins at -50. With sx = 45.72, x = 2921 gives 50 - 50 = 0. Rounding
    // takes off the error of the coordinates.
    const float s = std::round((t.points[0].x - kLeft) / sx - 50);
    stations.push_back(s);
    const bool large = std::fmod(std::abs(s), 50.0f) == 0;
    EXPECT_NEAR(t.points[1].y - ya, large ? 80 : 40, 0.01) << "tic at " << s;
  }
  // The order counts as well as the values: 16 tics from 0 up to 150, then 6 from 0 down to -50.
  std::vector<float> expected;
  for (float s = 0; s <= 150; s += 10) expected.push_back(s);
  for (float s = 0; s >= -50; s -= 10) expected.push_back(s);
  EXPECT_EQ(stations, expected);
}

TEST_F(HpglPlotTest, CurveWindowOfTenPercentOfAOneInchPanel) {
  AddLine("L1", Readings(5, 0, 25, Flat));
  settings.panelHeight = 1;
  settings.gap = 0.1f;
  settings.curveWindow = "10";
  const std::vector<std::string> lines = Stream();
  // yb = 7396 - 1016; the window reaches 101.6 below and above the panel.
  const std::string expected =
      "IW            "
      " 635          "
      ",             "
      " 6278.4       "
      ",             "
      " 9779         "
      ",             "
      " 7497.6       ;";
  // The panel runs from 6380 to 7396, and 101.6 further each way gives 6278.4 and 7497.6. The
  // numbers are in 14-column zones, so the blanks are part of the comparison.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
  settings.curveWindow = "F";
  out.lines.clear();
  // The blank after IW matters: it finds a window with coordinates but not the bare "IW;" that
  // resets the window after a curve.
  EXPECT_EQ(LinesWith(Stream(), "IW "), 0);
}

TEST_F(HpglPlotTest, PenAndLineTypeOfTheLinesClass) {
  struct Case {
    int16_t type;
    const char* line;  // the line-type line, or "" for none
  };
  for (const Case& c : {Case{7, ""}, Case{4, "LT 4.0;"}, Case{1, "LT 1.0;"}}) {
    SCOPED_TRACE(c.type);
    HpglPlotTest::SetUp();
    // Output, store and panels are emptied together. AddLine appends to both the store and the
    // panels, so a line left from the case before would be plotted again and spoil the counts.
    out.lines.clear();
    store.ResetStore();
    panels = {};
    AddLine("L1", Readings(3, 0, 50, Flat), 'Q', 'H', '2');  // class 4
    settings.tables.lineType[4][1] = c.type;
    settings.tables.pen[4][1] = 5;
    const std::vector<std::string> lines = Stream();
    EXPECT_EQ(LinesWith(lines, "SP 5;"), 1);
    // Type 7 writes no line type, which leaves the reset as the one match. Types 4 and 1 give two
    // matches, their own line and the reset.
    EXPECT_EQ(LinesWith(lines, "LT"), (*c.line ? 1 : 0) + 1) << "and PU;LT;IW; after the curve";
    if (*c.line) {
      EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1);
    }
  }
}

TEST_F(HpglPlotTest, LaserJetStreamIsFramedAndPensHaveWidths) {
  AddLine("L1", Readings(3, 0, 50, Flat));
  settings.tables.pen[1][1] = 20;
  const std::vector<std::string> lines = Stream(true);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "\x1b&l1O");
  EXPECT_EQ(lines[1], "\x1b%1B");
  EXPECT_EQ(lines[2].substr(0, 5), "IN;SI");
  EXPECT_EQ(lines[lines.size() - 2], "PA 0,0; SP0;");
  EXPECT_EQ(lines.back(), "\x1b%1A");
  // For a LaserJet the pen number in the table becomes a width of a tenth of its value, so pen 20
  // is written as 2.0.
  EXPECT_EQ(LinesWith(lines, "PW 2.0;"), 1);
  EXPECT_GE(LinesWith(lines, "PW 0.1;"), 1);  // the frame's pen
  out.lines.clear();
  // The same settings sent to a pen plotter must give no width command at all.
  EXPECT_EQ(LinesWith(Stream(false), "PW"), 0);
}

TEST_F(HpglPlotTest, EscapeJumpsToTheEndSequence) {
  AddLine("L1", Readings(50, 0, 2, Flat));
  AddLine("L2", Readings(50, 0, 2, Flat));
  for (bool laserJet : {false, true}) {
    SCOPED_TRACE(laserJet);
    out.lines.clear();
    int checks = 0;
    // The check answers true on the third call and false again afterwards, so the plot has to stop
    // on that single answer and not depend on a later one.
    const std::vector<std::string> lines = Stream(laserJet, [&checks] { return ++checks == 3; });
    ASSERT_FALSE(lines.empty());
    // Stopping by Escape is not a device failure, so the status stays good and the end sequence is
    // still sent.
    EXPECT_TRUE(failure.ok());
    EXPECT_EQ(LinesWith(lines, ";LB"), 0) << "the plot went on after Escape";
    EXPECT_EQ(lines[lines.size() - (laserJet ? 2 : 1)], "PA 0,0; SP0;");
    if (laserJet) {
      EXPECT_EQ(lines.back(), "\x1b%1A");
    }
  }
}

TEST_F(HpglPlotTest, DeviceFailureStopsTheStream) {
  AddLine("L1", Readings(50, 0, 2, Flat));
  out.failAtLine = 5;
  out.failCode = err::kOutOfPaper;
  const std::vector<std::string> lines = Stream();
  // The recorder counts an attempt before it fails it, so four lines are kept while five were
  // tried.
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(out.written, 5) << "nothing is sent after the failing line";
  EXPECT_EQ(failure.code, err::kOutOfPaper);
}

TEST_F(HpglPlotTest, SoftwareHandshakeWaitsForRoomBeforeEveryLine) {
  AddLine("L1", Readings(5, 0, 25, Flat));
  settings.handshaking = "S";
  // The recorder drops an answer after each query but keeps the last one, so 200 is given from the
  // third query on.
  out.answers = {10, 79, 200};
  const std::vector<std::string> lines = Stream();
  EXPECT_TRUE(failure.ok());
  ASSERT_GE(out.queriedBeforeLine.size(), 3u);
  // Three queries before the first line (10 and 79 are too little), then one a line.
  EXPECT_EQ(out.queriedBeforeLine[0], 0);
  EXPECT_EQ(out.queriedBeforeLine[2], 0);
  // The two refused queries come on top of one query for each line written.
  EXPECT_EQ(out.queries, static_cast<int>(lines.size()) + 2);

  // A new recorder also resets the query counts. The handshake setting is still S, so the first
  // query fails before any line is written.
  out = RecordingOutput();
  out.answers.clear();  // a plotter that never answers
  EXPECT_TRUE(Stream().empty());
  EXPECT_EQ(failure.code, err::kDeviceTimeout);
}

TEST_F(HpglPlotTest, AllCommentsAndMarkersOfALongLineAreDrawn) {
  std::vector<DataPoint> points;
  for (int i = 0; i < 450; ++i) {
    DataPoint p{static_cast<float>(i) * 0.2f, 20, 2, 0, point_flag::kMarker};
    points.push_back(p);
    // A comment is a record of its own behind the reading at the same station. Its value, less
    // kCommentBase, is the index into store.comments, here 1.
    if (i < 250) points.push_back({p.station, kCommentBase + 1, kCommentBase + 1, 0, -1});
  }
  AddLine("L1", points);
  store.comments[1] = "ok";
  settings.comments = "m";  // below the axis: arrows from ya - 140 to ya - 40
  settings.markers = 1;     // above: arrows from ya + 220 to ya + 120
  const float ya = kTop - settings.panelHeight * 1016;
  const HpglDrawing d = ReadHpglDrawing(StreamText());
  int comments = 0, markers = 0;
  // Arrows are told apart by where they start and end. Comment arrows run up to the axis from
  // below and marker arrows run down to it, so the order of the two points matters.
  for (const HpglStroke& s : d.strokes) {
    if (s.points.size() != 2 || s.points[0].x != s.points[1].x) continue;
    auto at = [](float y, float expected) { return std::abs(y - expected) < 0.01f; };
    if (at(s.points[0].y, ya - 140) && at(s.points[1].y, ya - 40)) ++comments;
    if (at(s.points[0].y, ya + 220) && at(s.points[1].y, ya + 120)) ++markers;
  }
  EXPECT_EQ(comments, 250);
  EXPECT_EQ(markers, 450);
}

TEST_F(HpglPlotTest, PrintedCommentTextStandsUpwardBesideItsArrow) {
  std::vector<DataPoint> points = Readings(3, 0, 50, Flat);
  // The comment record goes behind the reading at station 50, in front of the one at 100.
  points.insert(points.begin() + 2, {50, kCommentBase + 2, kCommentBase + 2, 0, -1});
  AddLine("L1", points);
  store.comments[2] = "AB";
  settings.comments = "P";
  const float ya = kTop - settings.panelHeight * 1016;
  const HpglDrawing d = ReadHpglDrawing(StreamText());
  std::vector<HpglText> text;
  for (const HpglText& t : d.labels) {
    // The text is sent as one label for each character, so "A" and "B" are looked for separately.
    if (t.text == "A" || t.text == "B") text.push_back(t);
  }
  ASSERT_EQ(text.size(), 2u);
  const float x = kLeft + 50 * 9 * 1016 / 100.0f;  // the reading before the comment
  EXPECT_FLOAT_EQ(text[0].at.x, std::round(x) + 24);
  EXPECT_FLOAT_EQ(text[0].at.y, ya + 260);
  // The text runs upward, so the second character moves on in y, by 48 units.
  EXPECT_FLOAT_EQ(text[1].at.y, ya + 260 + 48);
  EXPECT_FLOAT_EQ(text[0].runY, 1.0f);  // DI 0,1: upward
  EXPECT_NEAR(text[0].charHeight, 0.12f * 400, 0.01);
}

TEST_F(HpglPlotTest, TitleRoomAndTheBottomTitlesGap) {
  AddLine("L1", Readings(5, 0, 25, Flat));
  settings.title = "Survey\x03 north";
  settings.titlePosition = "T";
  settings.topMargin = 0;  // the title would stand above the page
  std::vector<std::string> labels = LabelsOf(Stream());
  EXPECT_EQ(noRoom, 1);
  // Titles are sent one character to a label, so a missing "S" shows that the title was left out.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "S"), 0);

  settings.titlePosition = "B";
  out.lines.clear();
  const HpglDrawing d = ReadHpglDrawing(StreamText());
  // The count is still 1 from the first plot: at the bottom the title has room and the callback is
  // not called again.
  EXPECT_EQ(noRoom, 1);
  float lowestOther = 1e9f, titleTop = -1e9f;
  std::string title;
  for (const HpglText& t : d.labels) {
    // 0.27 cm is 108 units, which sets the title apart from the smaller labels.
    if (t.charHeight > 100) {  // the title's characters are 0.27 cm high
      title += t.text;
      titleTop = std::max(titleTop, t.at.y + t.charHeight);
    } else {
      lowestOther = std::min(lowestOther, t.at.y);
    }
  }
  // Character 3 ends an HPGL label, so sending it as it stands would cut the text short. As a
  // blank it leaves two blanks in a row.
  EXPECT_EQ(title, "Survey  north") << "a control character is sent as a blank";
  // The top of the title must be more than 40 units, or 1 mm, below the lowest of the other
  // labels.
  EXPECT_LT(titleTop, lowestOther - 40) << "no visible gap between title and labels";
}

TEST_F(HpglPlotTest, SmoothingDrawsEveryIntervalOnceAlongTheCubic) {
  // Readings on a straight line: the cubic through any four is that line.
  AddLine("L1", Readings(6, 0, 20, [](int i) { return 10.0f + 5.0f * static_cast<float>(i); }));
  settings.smoothing = 4;
  const HpglDrawing d = ReadHpglDrawing(StreamText());
  const HpglStroke* curve = nullptr;
  for (const HpglStroke& s : d.strokes) {
    // Axis and tic strokes have two points, so a longer stroke is the curve.
    if (s.points.size() > 2) curve = &s;
  }
  ASSERT_NE(curve, nullptr);
  // Five intervals of four points after the first reading.
  EXPECT_EQ(curve->points.size(), 1u + 5 * 4);
  const float sx = 9 * 1016 / 100.0f;
  const float sy = settings.panelHeight * 1016 / 50.0f;
  const float yb = kTop - settings.panelHeight * 1016;
  float previousX = -1;
  for (const HpglPoint& p : curve->points) {
    // x has to grow at every point; an interval drawn twice would step back or stand still.
    EXPECT_GT(p.x, previousX);
    previousX = p.x;
    const float station = (p.x - kLeft) / sx;
    // The readings rise by 5 every 20 stations from 10, so the value at any station is 10 +
    // station / 4. At station 50 that is 22.5.
    EXPECT_NEAR(p.y, (10 + station / 4) * sy + yb, 0.5f);
  }
  EXPECT_NEAR(curve->points.back().x, kLeft + 100 * sx, 0.5f);
}

TEST_F(HpglPlotTest, GapModesAtASegmentStart) {
  std::vector<DataPoint> points = Readings(6, 0, 5, Flat);
  for (DataPoint& p : points) p.station = p.station;
  points[4].station = 45;  // 30 after a spacing of 5
  // The readings stand at 0, 5, 10 and 15, then at 45 and 50. Modes 0 and 2 lift the pen between
  // 15 and 45, while mode 1 draws across.
  points[4].flags = point_flag::kNewSegment;
  points[5].station = 50;
  AddLine("L1", points);
  struct Case {
    int gapMode;
    int strokes;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.gapMode);
    gapMode = c.gapMode;
    out.lines.clear();
    const HpglDrawing d = ReadHpglDrawing(StreamText());
    // The curve's strokes at its value 20, told from the axis tics there by
    // their length.
    const float y = 20 * settings.panelHeight * 1016 / 50.0f + kTop - settings.panelHeight * 1016;
    int atValue = 0;
    for (const HpglStroke& s : d.strokes) {
      // The two pieces are about 1372 and 457 units long, and the whole curve is longer still, so
      // a limit of 100 keeps out the short tics.
      atValue +=
          std::abs(s.points[0].y - y) < 0.01f && std::abs(s.points.back().x - s.points[0].x) > 100;
    }
    EXPECT_EQ(atValue, c.strokes);
  }
}

TEST_F(HpglPlotTest, FrameLinesStandInPrintZones) {
  AddLine("L1", Readings(3, 0, 50, Flat));
  settings.panelBox = "Y";
  const std::vector<std::string> lines = Stream();
  // Top edge at 7396, bottom 6.363636 in below (in single precision): each
  // item is padded to
  // the next 14-column zone, the last one is not.
  const std::string expected =
      "PA            "
      " 635          "
      ",             "
      " 7396         "
      ",PD,          "
      " 9779         "
      ",             "
      " 7396         "
      ",PU;PA        "
      " 9779         "
      ",             "
      " 930.5459     "
      ",PD,          "
      " 635          "
      ",             "
      " 930.5459     PU;";
  // One line draws both edges: the top from left to right, then, after a move with the pen up, the
  // bottom from right to left. 7396 - 6.363636 * 1016 gives the 930.5459.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1)
      << *std::find_if(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.find(",PU;PA") != std::string::npos; });
}

TEST_F(HpglPlotTest, PanelNamesJoinTheNamesOfItsLines) {
  AddLine("NORTH", Readings(3, 0, 50, Flat));
  AddLine("SOUTH", Readings(3, 0, 50, Flat), 'Q', 'H');
  AddLine("NORTH", Readings(3, 0, 50, Flat), 'Q', 'H');
  // One panel of all three lines.
  panels = {};
  // AddLine gave each line its own panel. The layout is replaced by a single panel with all three,
  // so that their names have to share one label.
  panels.panelTotal = panels.panelCount = 1;
  for (int line = 1; line <= 3; ++line) panels.panelLines[1][line] = 1;
  const std::vector<std::string> labels = LabelsOf(Stream());
  // NORTH belongs to two of the lines but is named once, in the order of first appearance.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "NORTH & SOUTH"), 1);
  settings.profileNames = "O";
  out.lines.clear();
  const std::vector<std::string> lines = Stream();
  EXPECT_EQ(LinesWith(lines, "DI 0,1;PA"), 1);
  // The direction is set back by a bare DI directly after the label, so that later labels run
  // level again.
  EXPECT_EQ(LinesWith(lines, "NORTH & SOUTH\x03;DI;"), 1);
}

}  // namespace
}  // namespace vel::testing
