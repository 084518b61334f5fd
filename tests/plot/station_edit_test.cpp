// The station edit as the user drives it on a drawn plot: the questions on
// row 1, the corrections found in the store afterwards, and the curves of
// the treated lines on the screen.

#include "plot/station_edit.h"

#include <unistd.h>

#include <cmath>

#include "plot/curve_attributes.h"
#include "plot/line_shade.h"
#include "tests/plot/line_operation_fixture.h"

namespace vel::testing {
namespace {

constexpr int16_t kNew = point_flag::kNewSegment;
constexpr int16_t kComment = point_flag::kComment;
constexpr const char* kWay =
    "  (S)tart, (F)inal, (I)ncrement, (R)everse, <Esc>exit (default is S):";

/// Readings at the given stations, the conductivity counting up from 1 and
/// the inphase from 101, so a moved reading would show.
std::vector<DataPoint> AtStations(const std::vector<float>& stations,
                                  const std::vector<int16_t>& flags = {}) {
  // Flags may be fewer than the stations: points without one are plain. A comment point takes
  // kCommentBase + 1 in place of its count, so with flags {0, 0, kComment, 0} the conductivities
  // are 1, 2, kCommentBase + 1 and 4.
  std::vector<DataPoint> points;
  for (size_t k = 0; k < stations.size(); ++k) {
    const int16_t flag = k < flags.size() ? flags[k] : point_flag::kPlain;
    const float value = flag == kComment ? kCommentBase + 1 : static_cast<float>(k + 1);
    points.push_back(Reading(stations[k], value, value + 100, flag));
  }
  return points;
}

// Runs the edit on a freshly drawn plot and looks at the store and the screen afterwards. The
// store lasts from one Edit to the next within a test, so a second script starts from the stations
// the first one left.
class StationEditTest : public LineOperationTest {
 protected:
  /// Draws the plot, then runs the station edit of `line` with `keys`; true
  /// when it returned, false when the script ran out while it waited.
  bool Edit(int line, const std::string& keys, bool allLines = false) {
    const PlotScreen plot = Draw();
    geometry_ = {plot.xScale, plot.condScale, plot.inphaseScale, plot.pitch, s().plotMarkers};
    plot_ = plot;
    return RunScript(keys, [&] { StationEdit(*program, line, allLines, geometry_); });
  }

  std::vector<DataPoint> PointsOf(int line) const {
    // Line numbers count from 1 and index the array directly. The first and last points both
    // belong to the line, hence the + 1: points 5 to 8 make four.
    const ProfileLine& profile = program->store.lines[static_cast<size_t>(line)];
    std::vector<DataPoint> points(static_cast<size_t>(profile.lastPoint - profile.firstPoint + 1));
    EXPECT_TRUE(program->store.FetchPoints(profile.firstPoint, points).ok());
    return points;
  }

  std::vector<float> StationsOf(int line) const {
    std::vector<float> stations;
    for (const DataPoint& point : PointsOf(line)) stations.push_back(point.station);
    return stations;
  }

  /// Every point of the store.
  std::vector<DataPoint> AllPoints() const {
    std::vector<DataPoint> points(static_cast<size_t>(program->store.pointCount));
    EXPECT_TRUE(program->store.FetchPoints(1, points).ok());
    return points;
  }

  /// The readings and flags of `after` are those of `before`.
  static void ExpectReadingsKept(const std::vector<DataPoint>& before,
                                 const std::vector<DataPoint>& after) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t k = 0; k < before.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(after[k].conductivity, before[k].conductivity);
      EXPECT_EQ(after[k].inphase, before[k].inphase);
      EXPECT_EQ(after[k].flags, before[k].flags);
      EXPECT_EQ(after[k].timeOfDay, before[k].timeOfDay);
    }
  }

  /// The colour of the conductivity curve of a flat line at `value` in the
  /// first panel slot, at `station`.
  int CurveColourAt(float station, float value) const {
    const int bottom = PanelInSlot(plot_, 0).bottom;
    return Pixel(XOf(plot_, station), RowOf(bottom, value, program->plot.condMin, plot_.condScale));
  }

  PlotGeometry geometry_;
  PlotScreen plot_;
};

TEST_F(StationEditTest, TheWayQuestionTakesFiveLettersAndRefusesOthers) {
  AddLine("A", AtStations({0, 10, 20}));
  EXPECT_FALSE(Edit(1, ""));
  EXPECT_EQ(Row(1), kWay);

  // "H" is the shift of all lines, offered only for all lines.
  EXPECT_FALSE(Edit(1, "x H 9 Up"));
  EXPECT_EQ(Row(1), kWay);
  // The four keys x, H, 9 and Up are each refused with one tone of 50 and leave the question
  // standing.
  EXPECT_EQ(TonesOf(50), 4);
  EXPECT_EQ(host->speaker().tones().back(), (Tone{50, 0.5}));

  const std::pair<const char*, const char*> kOpenings[] = {
      {"S", " Line A Start station is 0   Enter new (<CR> to omit): _"},
      {"s", " Line A Start station is 0   Enter new (<CR> to omit): _"},
      {"Enter", " Line A Start station is 0   Enter new (<CR> to omit): _"},
      {"F", " Line A Final station is 20   Enter new (<CR> to omit): _"},
      {"I", " Line A Sgmt 1 Increment : 10   Enter new (<CR> to omit): _"},
  };
  // Each script stops at the question its key opens, so row 1 shows that question with the current
  // value. For stations 0, 10, 20 the increment is (20 - 0) / 2 = 10.
  for (auto [keys, row] : kOpenings) {
    SCOPED_TRACE(keys);
    EXPECT_FALSE(Edit(1, keys));
    EXPECT_EQ(Row(1), row);
  }
  EXPECT_FALSE(Edit(1, "H", true));
  EXPECT_EQ(Row(1), "  Enter shift for all profiles (<Esc> exit): _");
}

struct WholeLineCase {
  const char* name;
  std::vector<float> stations;
  std::vector<int16_t> flags;
  const char* keys;
  std::vector<float> expected;
  int zeroIncrementBeeps = 0;
};

// F keeps the first station and scales the distances from it: 100 on 0, 10, 25, 50 doubles them to
// 0, 20, 50, 100. The twelfth character closes the field without Enter, so 0000000000400 is taken
// as 40. An increment kept by 0, an empty field or letters still respaces the line: for 0, 3, 10
// it is (10 - 0) / 2 = 5, which moves the 3 to 5 and sounds one tone.
const WholeLineCase kWholeLine[] = {
    {"S 100 on 0..50", {0, 10, 20, 50}, {}, "S \"100\" Enter", {100, 110, 120, 150}},
    {"the default is S", {0, 10, 20, 50}, {}, "Enter \"100\" Enter", {100, 110, 120, 150}},
    {"S to a lower start", {20, 30, 40}, {}, "S \"-5\" Enter", {-5, 5, 15}},
    {"S 0 typed as 0", {20, 30, 40}, {}, "S \"0\" Enter", {0, 10, 20}},
    {"S omitted", {0, 10, 20}, {}, "S Enter", {0, 10, 20}},
    {"S letters keep it", {0, 10, 20}, {}, "S \"abc\" Enter", {0, 10, 20}},
    {"S 0.0 keeps it", {20, 30, 40}, {}, "S \"0.0\" Enter", {20, 30, 40}},
    {"S NaN keeps it", {0, 10, 20}, {}, "S \"NaN\" Enter", {0, 10, 20}},
    {"S 1e40 keeps it", {0, 10, 20}, {}, "S \"1e40\" Enter", {0, 10, 20}},
    {"S ending the field on a key", {0, 10, 20}, {}, "S \"7\" Up", {0, 10, 20}},
    {"F 100 doubles", {0, 10, 25, 50}, {}, "F \"100\" Enter", {0, 20, 50, 100}},
    {"F with both ends at 0 spreads evenly",
     {0, 0, 0, 0, 0},
     {},
     "F \"100\" Enter",
     {0, 25, 50, 75, 100}},
    {"F empty keeps it", {0, 10, 20}, {}, "F Enter", {0, 10, 20}},
    {"F 1e40 keeps it", {0, 10, 20}, {}, "F \"1e40\" Enter", {0, 10, 20}},
    {"F 12 characters at most", {0, 10, 20}, {}, "F \"0000000000400\"", {0, 20, 40}},
    {"R reverses", {0, 10, 20}, {}, "R", {20, 10, 0}},
    {"R on uneven stations", {0, 1, 5, 20}, {}, "R", {20, 5, 1, 0}},
    {"I 5 from 100 past a comment",
     {100, 101, 102, 103, 104},
     {0, 0, kComment, 0, 0},
     "I \"5\" Enter",
     {100, 105, 105, 110, 115}},
    {"I 0 keeps the current increment", {0, 3, 10}, {}, "I \"0\" Enter", {0, 5, 10}, 1},
    {"I empty keeps the current increment", {0, 3, 10}, {}, "I Enter", {0, 5, 10}, 1},
    {"I letters keep the current increment", {0, 3, 10}, {}, "I \"x\" Enter", {0, 5, 10}, 1},
};

TEST_F(StationEditTest, EntireLineCorrectionsMoveOnlyTheStations) {
  for (const WholeLineCase& c : kWholeLine) {
    SCOPED_TRACE(c.name);
    Start(screen_mode::kVga);
    s().plotComponents = Components::kBoth;
    AddLine("A", AtStations(c.stations, c.flags));
    const std::vector<DataPoint> before = PointsOf(1);
    // After the correction the way question comes again; the added Esc answers it, and only then
    // does the edit return.
    EXPECT_TRUE(Edit(1, std::string(c.keys) + " Esc"));
    EXPECT_EQ(StationsOf(1), c.expected);
    ExpectReadingsKept(before, PointsOf(1));
    EXPECT_EQ(TonesOf(100), c.zeroIncrementBeeps);
    for (float station : StationsOf(1)) EXPECT_TRUE(std::isfinite(station));
  }
}

TEST_F(StationEditTest, LinesOfTheSameNameInAPanelAreTreatedInStoreOrder) {
  AddLine("A", AtStations({0, 25, 50}), 'V', '1', 'Q');
  AddLine("B", AtStations({0, 25, 50}));
  AddLine("A", AtStations({0, 25, 50}), 'V', '1', 'I');
  AddLine("A", AtStations({0, 25, 50}), 'H');  // its mode is not plotted: in no panel
  s().plotMode = DipoleMode::kVertical;

  EXPECT_FALSE(Edit(3, "S \"100\" Enter"));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{100, 125, 150}));
  EXPECT_EQ(Row(1), " Line A Start station is 0   Enter new (<CR> to omit): _");

  EXPECT_TRUE(Edit(3, "S Enter \"100\" Enter Esc"));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{100, 125, 150}));
  EXPECT_EQ(StationsOf(2), (std::vector<float>{0, 25, 50}));
  EXPECT_EQ(StationsOf(3), (std::vector<float>{100, 125, 150}));
  EXPECT_EQ(StationsOf(4), (std::vector<float>{0, 25, 50}));

  // The first question comes again after a round; Esc at a line's value
  // stops the round there.
  EXPECT_TRUE(Edit(1, "R Esc"));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{150, 125, 100}));
  EXPECT_EQ(StationsOf(3), (std::vector<float>{150, 125, 100}));
  EXPECT_TRUE(Edit(1, "F \"300\" Enter Esc R Esc"));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{300, 225, 150}));
  EXPECT_EQ(StationsOf(3), (std::vector<float>{100, 125, 150}));
  EXPECT_EQ(StationsOf(4), (std::vector<float>{0, 25, 50}));
}

TEST_F(StationEditTest, TheChosenLineIsTreatedEvenWhenNoPanelShowsIt) {
  AddLine("A", AtStations({0, 25}));
  AddLine("A", AtStations({0, 25}), 'H');  // its mode is not plotted: in no panel
  s().plotMode = DipoleMode::kVertical;
  EXPECT_TRUE(Edit(2, "S \"5\" Enter \"7\" Enter Esc"));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{5, 30}));
  EXPECT_EQ(StationsOf(2), (std::vector<float>{7, 32}));
}

class SegmentedLineTest : public StationEditTest {
 protected:
  // Two segments: 0, 10, 20 and 30, 40, 50, the second started by a flag 2;
  // the flag 2 on the last point starts nothing.
  SegmentedLineTest() {
    // This line is number 1 for the tests that go straight to Edit. A test that calls Start loses
    // it and adds its own.
    AddLine("S", AtStations({0, 10, 20, 30, 40, 50}, {0, 0, 0, kNew, 0, kNew}));
  }
};

struct SegmentCase {
  const char* name;
  const char* keys;
  std::vector<float> expected;
};

// Each segment is measured from its own first station: with F, 40 takes 0, 10, 20 to 0, 20, 40 and
// 30, 40, 50 to 30, 35, 40. At the segment question x takes the entire line, as E and Enter do. A
// 0 for the second increment keeps (50 - 30) / 2 = 10. Esc at the second segment does not undo the
// first, which is already stored.
const SegmentCase kSegments[] = {
    {"S by segments", "S S \"100\" Enter \"200\" Enter", {100, 110, 120, 200, 210, 220}},
    {"S by segments, one omitted", "S s Enter \"200\" Enter", {0, 10, 20, 200, 210, 220}},
    {"S entire", "S E \"100\" Enter", {100, 110, 120, 130, 140, 150}},
    {"S entire is the default", "S Enter \"100\" Enter", {100, 110, 120, 130, 140, 150}},
    {"F by segments", "F S \"40\" Enter \"40\" Enter", {0, 20, 40, 30, 35, 40}},
    {"F entire", "F x \"100\" Enter", {0, 20, 40, 60, 80, 100}},
    {"I on each segment", "I \"5\" Enter \"2\" Enter", {0, 5, 10, 30, 32, 34}},
    {"I zero on one segment", "I \"5\" Enter \"0\" Enter", {0, 5, 10, 30, 40, 50}},
    {"Esc at the second segment", "S S \"100\" Enter Esc", {100, 110, 120, 30, 40, 50}},
};

TEST_F(SegmentedLineTest, SegmentsAreAskedOneAfterAnother) {
  for (const SegmentCase& c : kSegments) {
    SCOPED_TRACE(c.name);
    Start(screen_mode::kVga);
    s().plotComponents = Components::kBoth;
    AddLine("S", AtStations({0, 10, 20, 30, 40, 50}, {0, 0, 0, kNew, 0, kNew}));
    const std::vector<DataPoint> before = PointsOf(1);
    EXPECT_TRUE(Edit(1, std::string(c.keys) + " Esc"));
    EXPECT_EQ(StationsOf(1), c.expected);
    ExpectReadingsKept(before, PointsOf(1));
  }
}

TEST_F(SegmentedLineTest, SegmentQuestionsNameTheSegment) {
  const std::pair<const char*, const char*> kRows[] = {
      {"S", "  Modify (S)egments or (E)ntire profile (default is E) :"},
      {"F", "  Modify (S)egments or (E)ntire profile (default is E) :"},
      {"S S", " Line S Sgmt 1  Start st.: 0   Enter new (<CR> to omit): _"},
      {"S S Enter", " Line S Sgmt 2  Start st.: 30   Enter new (<CR> to omit): _"},
      {"F S", " Line S Sgmt 1  Final st.: 20   Enter new (<CR> to omit): _"},
      {"I Enter", " Line S Sgmt 2 Increment : 10   Enter new (<CR> to omit): _"},
  };
  for (auto [keys, row] : kRows) {
    SCOPED_TRACE(keys);
    EXPECT_FALSE(Edit(1, keys));
    EXPECT_EQ(Row(1), row);
  }
}

TEST_F(SegmentedLineTest, FinalOfASegmentWithEqualEndsSpreadsItEvenly) {
  Start(screen_mode::kVga);
  AddLine("S", AtStations({0, 10, 20, 7, 7, 7, 7}, {0, 0, 0, kNew, 0, 0, 0}));
  // Enter omits the first segment. The second runs from 7 to 7 and has no length to scale, so its
  // four points are spaced by (13 - 7) / 3 = 2.
  EXPECT_TRUE(Edit(1, "F S Enter \"13\" Enter Esc"));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{0, 10, 20, 7, 9, 11, 13}));
}

TEST_F(SegmentedLineTest, AllLinesTakeTheEntireLineWithoutTheSegmentQuestion) {
  AddLine("T", AtStations({0, 10}));
  EXPECT_FALSE(Edit(1, "S", true));
  EXPECT_EQ(Row(1), " Line S Start station is 0   Enter new (<CR> to omit): _");
  EXPECT_TRUE(Edit(1, "S \"10\" Enter \"20\" Enter Esc", true));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(StationsOf(2), (std::vector<float>{20, 30}));
  // The increment is always asked by segments.
  EXPECT_TRUE(Edit(1, "I \"1\" Enter \"1\" Enter \"3\" Enter Esc", true));
  // Two increments went to the segments of S and the third to T. The second segment keeps its own
  // start of 40 instead of following on from 12.
  EXPECT_EQ(StationsOf(1), (std::vector<float>{10, 11, 12, 40, 41, 42}));
  EXPECT_EQ(StationsOf(2), (std::vector<float>{20, 23}));
}

class ShiftAllTest : public StationEditTest {
 protected:
  ShiftAllTest() {
    s().plotMode = DipoleMode::kVertical;
    AddLine("A", AtStations({0, 10}));
    AddLine("B", AtStations({5, 15}), 'H');  // in no panel: shifted all the same
    AddLine("C", AtStations({20, 0}));
  }
};

TEST_F(ShiftAllTest, HMovesEveryLineOfTheStoreWithoutAQuestion) {
  EXPECT_TRUE(Edit(3, "H \"-2.5\" Enter Esc", true));
  EXPECT_EQ(StationsOf(1), (std::vector<float>{-2.5, 7.5}));
  EXPECT_EQ(StationsOf(2), (std::vector<float>{2.5, 12.5}));
  EXPECT_EQ(StationsOf(3), (std::vector<float>{17.5, -2.5}));
}

TEST_F(ShiftAllTest, AShiftOfNothingReturnsToTheQuestion) {
  // None of these gives a usable shift: 0 moves nothing, and 1e40 is beyond the float range.
  // Without a last Esc the script ends at the way question, so Edit gives false.
  for (const char* keys :
       {"H \"0\" Enter", "H \"abc\" Enter", "H Enter", "H Esc", "H \"1e40\" Enter"}) {
    SCOPED_TRACE(keys);
    const std::vector<DataPoint> before = AllPoints();
    EXPECT_FALSE(Edit(1, keys, true));
    EXPECT_EQ(Row(1), kWay);
    EXPECT_EQ(AllPoints(), before);
  }
}

TEST_F(StationEditTest, EscAtEveryQuestionLeavesTheStoreAsItWas) {
  AddLine("A", AtStations({0, 10, 20, 30}, {0, 0, kNew, 0}));
  AddLine("A", AtStations({0, 10, 20, 30}, {0, 0, kNew, 0}));
  const std::vector<DataPoint> before = AllPoints();
  // One Esc at a later question leads back to the way question, and the next one leaves. If more
  // were needed, the script would run out and Edit would give false.
  const char* const kScripts[] = {
      "Esc",         "S Esc Esc",   "S S Esc Esc", "S E Esc Esc", "F Esc Esc",
      "F S Esc Esc", "F E Esc Esc", "I Esc Esc",   "x Esc",
  };
  for (const char* keys : kScripts) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(Edit(1, keys));
    EXPECT_EQ(AllPoints(), before);
  }
  for (const char* keys : {"Esc", "H Esc Esc", "S Esc Esc", "I Esc Esc"}) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(Edit(1, keys, true));
    EXPECT_EQ(AllPoints(), before);
  }
}

TEST_F(StationEditTest, TreatedCurvesAreBrightAndRedrawnWhereTheyMoved) {
  // Line B reaches to 100, which keeps station 70 on the axis while A still ends at 40.
  AddLine("A", Flat(0, 40, 5, 5), 'V', '1', 'Q');
  AddLine("B", Flat(0, 100, 5, 8), 'V', '1', 'Q');
  EXPECT_FALSE(Edit(1, ""));
  const int colour = program->curves.lineColour[1][curve_component::kConductivity];
  // Adding 8 gives the bright colour only for colours below 8; BrightColour leaves 9 and 15, for
  // example, as they are.
  ASSERT_LT(colour, 8);
  EXPECT_EQ(CurveColourAt(20, 5), colour + 8);
  EXPECT_EQ(CurveColourAt(70, 5), colour::kBlack);

  // The curve moved to 50..90: gone where it was, bright where it is.
  EXPECT_FALSE(Edit(1, "S \"50\" Enter"));
  EXPECT_EQ(CurveColourAt(20, 5), colour::kBlack);
  EXPECT_EQ(CurveColourAt(70, 5), colour + 8);

  // The line already starts at 50, so this moves nothing; the last Esc leaves the edit and gives
  // the curve its normal colour back.
  EXPECT_TRUE(Edit(1, "S \"50\" Enter Esc"));
  EXPECT_EQ(CurveColourAt(20, 5), colour::kBlack);
  EXPECT_EQ(CurveColourAt(70, 5), colour);
  EXPECT_EQ(Row(1), "");
  // The other line was not treated: its curve kept its colour throughout.
  const int bottom = PanelInSlot(plot_, 1).bottom;
  const int other = program->curves.lineColour[2][curve_component::kConductivity];
  EXPECT_EQ(Pixel(XOf(plot_, 30), RowOf(bottom, 8, s().condMin, plot_.condScale)), other);
}

// Points past 6000 live in the scratch file; once something outside cut it
// short they cannot be read, and the line is left alone.
TEST_F(StationEditTest, ALineThatCannotBeReadIsLeftAloneAfterAMessage) {
  ProfileStore& store = program->store;
  // The next line gets points 5999 to 6002, two on each side of the limit.
  store.pointCount = 5998;
  AddLine("A", AtStations({0, 10, 20, 30}));
  store.pointCount = 100;  // the second line of the name can be read
  AddLine("A", AtStations({0, 10}), 'V', '1', 'Q');
  // Emptying the file takes away points 6001 and 6002, while 5999, 6000 and the second line's 101
  // and 102 stay readable.
  ASSERT_EQ(truncate(store.scratchPath().c_str(), 0), 0);

  EXPECT_FALSE(Edit(1, "S \"100\" Enter"));
  EXPECT_EQ(Row(1), "An unexpected error has occured, press any key");
  EXPECT_EQ(host->speaker().tones().back(), (Tone{100, 1}));
  EXPECT_TRUE(Edit(1, "S \"100\" Enter Space Esc"));
  DataPoint point;
  // The points that could be read have not moved either: a shift of the readable part alone would
  // leave the line torn after point 6000.
  ASSERT_TRUE(store.FetchPoint(5999, point).ok());
  EXPECT_EQ(point.station, 0);
  ASSERT_TRUE(store.FetchPoint(6000, point).ok());
  EXPECT_EQ(point.station, 10);
  // The round stopped at the failure: the next line of the name was not asked.
  EXPECT_EQ(StationsOf(2), (std::vector<float>{0, 10}));
  store.CloseAndDeleteScratch();
}

TEST_F(StationEditTest, BrightColoursOfTheCurves) {
  const std::pair<int, int> kColours[] = {{0, 8}, {4, 12}, {7, 15}, {9, 9}, {15, 15}};
  for (auto [normal, bright] : kColours) EXPECT_EQ(BrightColour(normal), bright) << normal;
}

TEST_F(StationEditTest, ALineNumberOutOfTheStoreAsksNothing) {
  AddLine("A", AtStations({0, 10}));
  const std::vector<DataPoint> before = AllPoints();
  for (int line : {0, 2, -1, 500}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(Edit(line, ""));
    EXPECT_EQ(AllPoints(), before);
  }
}

}  // namespace
}  // namespace vel::testing
