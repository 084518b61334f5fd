// The curve editor driven by keys on a drawn plot: the store checked after
// Replace or Save as.

#include <cmath>

#include "plot/cubic_spline.h"
#include "plot/curve_editor.h"
#include "plot/edit_names.h"
#include "plot/editor_box.h"
#include "tests/plot/line_operation_fixture.h"

namespace vel::testing {
namespace {

// Edit redraws the plot and plays a key script, and its result tells whether the keys led out of
// the editor (true) or ran out inside it (false). Changes wait for the answer R or S before they
// reach the store, so a test can stop a script midway to read the screen and then play it again in
// full from the same values. PointsOf copies a line's readings out of the store for the
// comparison. Separate tests call the naming, spline and box helpers directly, without a screen.
class CurveEditorTest : public LineOperationTest {
 protected:
  CurveEditorTest() {
    s().plotComponents = Components::kConductivity;
    SetRanges(0, 100, 0, 20, 0, 10);
  }

  // Stations 0, 5, ... 100 with conductivity 10 and inphase 2.
  int AddFlat(const std::string& name) { return AddLine(name, Flat(0, 100, 5, 10)); }

  bool Edit(const std::string& keys) {
    const PlotScreen plot = Draw();
    const PlotGeometry geometry{plot.xScale, plot.condScale, plot.inphaseScale, plot.pitch, 1};
    return RunScript(keys, [&] { CurveEditor(*program, false, geometry); });
  }

  // Position 0 is the line's first reading, while the store counts its points from 1 through all
  // lines.
  std::vector<DataPoint> PointsOf(int line) const {
    std::vector<DataPoint> points;
    const ProfileLine& l = program->store.lines[line];
    for (int i = l.firstPoint; i <= l.lastPoint; ++i) {
      DataPoint p;
      EXPECT_TRUE(program->store.FetchPoint(i, p).ok());
      points.push_back(p);
    }
    return points;
  }

  static std::string Right(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "Right ";
    return keys;
  }
};

TEST_F(CurveEditorTest, UpStepsTheReadingAndReplaceStoresIt) {
  AddFlat("A");
  EXPECT_FALSE(Edit(Right(2) + "Up Up"));
  EXPECT_EQ(TextFrom(1, 1).substr(0, 9), "L:A St: 1");
  EXPECT_EQ(TextFrom(1, 63), "(H)elp <Esc>quit");
  EXPECT_TRUE(ScreenHas("ORG:   10.000"));
  EXPECT_TRUE(ScreenHas("NEW:   12.000"));
  EXPECT_TRUE(ScreenHas("COR:    2.000"));
  // The first script stored nothing, so the two Ups start from 10 again and give 12, not 14.
  EXPECT_TRUE(Edit(Right(2) + "Up Up Esc R"));
  const std::vector<DataPoint> points = PointsOf(1);
  EXPECT_EQ(points[2].conductivity, 12);
  EXPECT_EQ(points[1].conductivity, 10);
  EXPECT_EQ(points[2].inphase, 10);  // the other component untouched
  EXPECT_EQ(program->store.profileCount, 1);
}

TEST_F(CurveEditorTest, TwoTagsShiftOnlyTheSectionBetweenThem) {
  AddFlat("A");
  // Tags at stations 10 and 20, then PgUp three times with step 1.
  const std::string keys = Right(2) + "Enter " + Right(2) + "Enter PgUp PgUp PgUp";
  EXPECT_FALSE(Edit(keys));
  EXPECT_TRUE(ScreenHas("COR:    3.000"));
  // Two tags lead straight to the save question; the spline is offered with three, as in the hump
  // test below.
  EXPECT_TRUE(Edit(keys + " Esc S N"));  // N: not the inphase too
  ASSERT_EQ(program->store.profileCount, 2);
  EXPECT_EQ(program->store.lines[2].lineName, "A-A");
  const std::vector<DataPoint> made = PointsOf(2);
  ASSERT_EQ(made.size(), 3u);  // the stretch between the tags
  for (const DataPoint& p : made) EXPECT_EQ(p.conductivity, 13) << p.station;
  EXPECT_EQ(made.front().station, 10);
  EXPECT_EQ(made.back().station, 20);
  // The edited line itself is not changed by Save as.
  for (const DataPoint& p : PointsOf(1)) EXPECT_EQ(p.conductivity, 10);
}

TEST_F(CurveEditorTest, DeleteThenReplaceStores8000AndBreaksTheCurve) {
  AddFlat("A");
  EXPECT_TRUE(Edit(Right(10) + "Del Esc R"));
  // 8000 is above the missing limit, as 7001 already is, so the drawing leaves the reading out.
  EXPECT_EQ(PointsOf(1)[10].conductivity, 8000);
  // Drawn again: no pixel of the curve between stations 45 and 55.
  const PlotScreen plot = Draw();
  const int y = RowOf(plot.pitch + 6, 10, 0, plot.condScale);
  // The lit pixel at 40 proves the row is the curve's; without it the dark one at 50 would show
  // nothing.
  EXPECT_TRUE(Lit(XOf(plot, 40), y));
  EXPECT_FALSE(Lit(XOf(plot, 50), y));
}

TEST_F(CurveEditorTest, SplineMakesAHumpThroughThreeTags) {
  AddLine("A", Flat(-10, 30, 1, 5));
  SetRanges(-10, 30, 0, 20, 0, 10);
  // Tags at 0 (5), 10 (raised to 7) and 20 (5).
  const std::string keys =
      Right(10) + "Enter " + Right(10) + "Up Up Enter " + Right(10) + "Enter Esc Y S N";
  EXPECT_TRUE(Edit(keys));
  ASSERT_EQ(program->store.profileCount, 2);
  const std::vector<DataPoint> made = PointsOf(2);
  ASSERT_EQ(made.size(), 21u);
  EXPECT_FLOAT_EQ(made[0].conductivity, 5);
  EXPECT_FLOAT_EQ(made[10].conductivity, 7);
  EXPECT_FLOAT_EQ(made[20].conductivity, 5);
  // Halfway up: 5 + 0.4 x 5 + 0 x 25/10 - 0.2 x 125/100 with the slopes
  // 0.4 and -0.2 at the first two tags.
  EXPECT_NEAR(made[5].conductivity, 6.75f, 1e-4f);
  // The curve may pass the middle tag's 7: 5 + 0.4 x 8 - 0.002 x 512 gives 7.176 at station 8,
  // hence 7.5 as the upper bound.
  for (const DataPoint& p : made) {
    EXPECT_GE(p.conductivity, 5);
    EXPECT_LE(p.conductivity, 7.5f);
  }
  for (const DataPoint& p : PointsOf(1)) {
    if (p.station != 10) {
      EXPECT_EQ(p.conductivity, 5) << p.station;
    }
  }
}

TEST_F(CurveEditorTest, SaveAsNamesWithTheNextFreeLetter) {
  AddFlat("B-A");
  AddFlat("B-B");
  EXPECT_FALSE(Edit("Enter Esc"));
  // The letter after the dash is replaced, not another one added, and B-B is taken.
  EXPECT_EQ(TextFrom(1, 1), "(R)eplace, (S)ave as B-C or (T)ype name, <Esc>quit (default is S):");
  EXPECT_TRUE(Edit("Enter Esc T \"MINE\" Enter N"));
  EXPECT_EQ(program->store.lines[3].lineName, "MINE");
  EXPECT_EQ(program->panels.panelLines[1][3], 1);  // the same panel as B-A
}

TEST(EditNames, NextFreeLetter) {
  ProfileStore store;
  store.profileCount = 3;
  store.lines[1].lineName = "L7";
  store.lines[2].lineName = "L7-A";
  store.lines[3].lineName = "LONGNAME";
  EXPECT_EQ(NextFreeLetterName(store, "L7"), "L7-B");
  EXPECT_EQ(NextFreeLetterName(store, "L7-A"), "L7-B");
  EXPECT_EQ(NextFreeLetterName(store, "X"), "X-A");
  // Six letters are kept so that the name with its dash and letter is again eight long.
  EXPECT_EQ(NextFreeLetterName(store, "LONGNAME"), "LONGNA-A");
}

TEST_F(CurveEditorTest, LineLimitWarnsAt119AndRefusesAt120InVga) {
  for (int l = 1; l <= 119; ++l) AddLine("L" + std::to_string(l), Flat(0, 100, 50, 10));
  EXPECT_FALSE(Edit("Enter Esc S"));
  EXPECT_EQ(TextFrom(1, 3), "This will be the last 120th curve created, any key to continue...");
  EXPECT_TRUE(Edit("Enter Esc S Space N"));
  EXPECT_EQ(program->store.profileCount, 120);
  EXPECT_FALSE(Edit("Enter Esc S"));
  EXPECT_EQ(TextFrom(1, 3), "Not possible. 120 curves already exist, any key to continue...");
  EXPECT_EQ(program->store.profileCount, 120);
}

TEST_F(CurveEditorTest, HomeWithANameSplitsTheLineInTheSamePanel) {
  AddFlat("A");
  AddFlat("B");
  // Four Rights reach station 20, and the reading there becomes the first of REST: A keeps points
  // 1 to 4, REST takes 5 to 21.
  EXPECT_TRUE(Edit("Enter " + Right(4) + "Home \"REST\" Enter Esc R"));
  ASSERT_EQ(program->store.profileCount, 3);
  EXPECT_EQ(program->store.lines[1].lineName, "A");
  EXPECT_EQ(program->store.lines[2].lineName, "REST");
  EXPECT_EQ(program->store.lines[3].lineName, "B");
  EXPECT_EQ(program->store.lines[1].lastPoint, 4);
  EXPECT_EQ(program->store.lines[2].firstPoint, 5);
  EXPECT_EQ(program->store.lines[2].lastPoint, 21);
  EXPECT_EQ(program->panels.panelLines[1][2], 1);
  EXPECT_EQ(program->panels.panelLines[2][3], 1);
  EXPECT_EQ(program->panels.panelLines[2][2], 0);
}

TEST_F(CurveEditorTest, HomeWithEnterStartsASegment) {
  AddFlat("A");
  // An empty name keeps the line whole and only flags the reading at the cursor, station 15.
  EXPECT_TRUE(Edit(Right(3) + "Home Enter Esc R"));
  EXPECT_EQ(PointsOf(1)[3].flags, point_flag::kNewSegment);
}

TEST_F(CurveEditorTest, MovesStopAtTheLineAndBeepAtMarkers) {
  AddLine("A", {Reading(0, 10), Reading(5, 10, 0, point_flag::kMarker), Reading(10, 9999),
                Reading(15, 10)});
  EXPECT_FALSE(Edit("Left Right Right"));
  // Left at the first reading is refused; Right reaches the marker, then
  // steps over the missing reading to 15.
  EXPECT_EQ(host->speaker().tones()[0], (Tone{100, 0.5}));
  EXPECT_EQ(host->speaker().tones()[1], (Tone{100, 2}));
  EXPECT_EQ(TextFrom(1, 1).substr(0, 10), "L:A St: 15");
}

TEST_F(CurveEditorTest, EscAtTheSplineQuestionWritesNothingAndLeavesNoMark) {
  AddFlat("A");
  // Three tags, a value box, then Esc twice: at the editing and at the
  // spline question.
  EXPECT_TRUE(Edit(Right(1) + "Enter Right Enter Right Enter Up Esc Esc"));
  EXPECT_EQ(program->store.profileCount, 1);
  for (const DataPoint& p : PointsOf(1)) EXPECT_EQ(p.conductivity, 10);
  // Neither the cursor (2), the tag marks (10) nor a box frame (14) is left
  // on the plot below the prompt row.
  const std::vector<uint8_t> pixels = Pixels();
  // Pixels are stored row by row, so skipping 8 rows of the full width passes over the prompt's
  // text row.
  const size_t rowOne = 8 * static_cast<size_t>(host->screen().pixelWidth());
  for (size_t i = rowOne; i < pixels.size(); ++i) {
    ASSERT_NE(pixels[i], colour::kGreen) << i;
    ASSERT_NE(pixels[i], colour::kLightGreen) << i;
    ASSERT_NE(pixels[i], colour::kYellow) << i;
  }
}

TEST_F(CurveEditorTest, NoLineInAPanelAndNoReadingInRange) {
  EXPECT_FALSE(Edit(""));  // nothing drawn: an empty store has no panel
  // All readings lie beyond the plotted 100, so none is left for the cursor to start on.
  AddLine("FAR", Flat(500, 600, 50, 10));
  SetRanges(0, 100, 0, 20, 0, 10);
  EXPECT_FALSE(Edit(""));
  EXPECT_EQ(TextFrom(1, 1), "Range of display does not match range of line, any key to continue");
  EXPECT_EQ(host->speaker().tones().back(), (Tone{150, 2}));
}

TEST(TagSpline, PassesThroughEveryTagAndStaysInside) {
  // The tags are given out of order; the curve must sort them by station.
  const std::optional<TagSpline> s = TagSpline::Through({{20, 5}, {0, 5}, {10, 7}});
  ASSERT_TRUE(s.has_value());
  EXPECT_FLOAT_EQ(*s->At(0), 5);
  EXPECT_FLOAT_EQ(*s->At(10), 7);
  EXPECT_FLOAT_EQ(*s->At(20), 5);
  EXPECT_FALSE(s->At(-0.5f).has_value());
  EXPECT_FALSE(s->At(20.5f).has_value());
  // Two values at one station have no slope between them, and fewer than three tags are refused
  // too.
  EXPECT_FALSE(TagSpline::Through({{0, 1}, {0, 2}, {5, 3}}).has_value());
  EXPECT_FALSE(TagSpline::Through({{0, 1}, {5, 3}}).has_value());
  // A straight line stays straight.
  const std::optional<TagSpline> line = TagSpline::Through({{0, 0}, {1, 2}, {2, 4}, {3, 6}});
  EXPECT_FLOAT_EQ(*line->At(1.5f), 3);
}

TEST(EditorBox, PlacedAwayFromThePointOnTheTextGrid) {
  // A point at the lower right puts the box at the upper left. Its frame starts 4 pixels outside
  // the text: column 13 begins at 12 x 8 = 96, the frame at 92.
  const BoxPlace upperLeft = PlaceBoxAway(600, 384, 480);
  EXPECT_EQ(upperLeft.left, 92);
  EXPECT_EQ(upperLeft.firstCol, 13);
  EXPECT_EQ(upperLeft.top, 60);
  const BoxPlace lowerRight = PlaceBoxAway(100, 100, 480);
  EXPECT_EQ(lowerRight.left, 420);
  EXPECT_EQ(lowerRight.top, 284);  // 0.6 x 480 = 288 -> row 36
  EXPECT_EQ(lowerRight.firstRow, 37);
}

}  // namespace
}  // namespace vel::testing
