// The curve editor's line choice, component question, panels, help and
// second pass, and geometry mode's marker adjustment.

#include <cmath>

#include "plot/curve_editor.h"
#include "plot/marker_adjustment.h"
#include "tests/plot/line_operation_fixture.h"

namespace vel::testing {
namespace {

// Keys are played into the curve editor over a freshly drawn plot, and the tests then read the
// screen, the speaker tones or the stored points. Run returns false where the script stops at a
// question, so that its text can be checked, and true where the keys lead out of the editor. What
// one Run stored stays for the next, but a question left open has to be reached again from the
// start. Geometry mode leads to the marker questions, whose results come back through Stations and
// FlagAt.
class EditorMoreTest : public LineOperationTest {
 protected:
  EditorMoreTest() {
    s().plotComponents = Components::kConductivity;
    SetRanges(0, 100, 0, 20, 0, 10);
  }

  bool Run(bool geometryMode, const std::string& keys) {
    const PlotScreen plot = Draw();
    const PlotGeometry geometry{plot.xScale, plot.condScale, plot.inphaseScale, plot.pitch, 1};
    return RunScript(keys, [&] { CurveEditor(*program, geometryMode, geometry); });
  }

  std::vector<float> Stations(int line) const {
    std::vector<float> stations;
    const ProfileLine& l = program->store.lines[line];
    for (int i = l.firstPoint; i <= l.lastPoint; ++i) {
      float s = 0;
      program->store.FetchPointField(i, 1, s);
      stations.push_back(s);
    }
    return stations;
  }

  // The index counts through the whole store, so a caller adds the line's firstPoint to a position
  // within the line.
  int16_t FlagAt(int index) const {
    DataPoint p;
    EXPECT_TRUE(program->store.FetchPoint(index, p).ok());
    return p.flags;
  }

  // Stations 0..30 every 0.5 with markers at 9.5 and 21.
  int AddMarkedLine() {
    std::vector<DataPoint> points;
    for (float s = 0; s <= 30; s += 0.5f) {
      const bool marker = s == 9.5f || s == 21;
      points.push_back(Reading(s, 10, 2, marker ? point_flag::kMarker : point_flag::kPlain));
    }
    const int line = AddLine("M", points);
    program->store.lines[line].hasMarkers = 1;
    return line;
  }

  // Takes the station as first laid out: 9.5 gives 19 and 21 gives 42, and the position stays good
  // after the stations are rescaled.
  static size_t IndexOf(float station) { return static_cast<size_t>(station * 2); }
};

TEST_F(EditorMoreTest, LineChoiceBoxRowAndKeys) {
  AddLine("A", Flat(0, 100, 50, 5));
  AddLine("B", Flat(0, 100, 50, 5), 'H', '2', 'Q');
  EXPECT_FALSE(Run(false, ""));
  EXPECT_EQ(TextFrom(1, 1), "Edit Mode      press <ENTER> to access line A B/V/1");
  EXPECT_EQ(CellAt(1, 1).fg, colour::kCyan);
  // Column 45 holds the first letter of the line's name, after the 44 characters of the prompt.
  EXPECT_EQ(CellAt(1, 45).fg, colour::kYellow);
  EXPECT_EQ(TextFrom(9, 13).substr(0, 13), "   Options");
  EXPECT_EQ(TextFrom(11, 13).substr(0, 13), "<Up> - toggle");
  EXPECT_EQ(TextFrom(14, 13).substr(0, 13), "<Esc>- exit");
  // Down twice wraps to A with a 60 Hz beep; Up from A wraps to B.
  EXPECT_FALSE(Run(false, "Down Down"));
  EXPECT_EQ(TextFrom(1, 1), "Edit Mode      press <ENTER> to access line A B/V/1");
  EXPECT_EQ(TonesOf(60), 1);
  EXPECT_FALSE(Run(false, "Up"));
  EXPECT_EQ(TextFrom(1, 1), "Edit Mode      press <ENTER> to access line B Q/H/2");
  // F1 shows the status window over the box.
  EXPECT_FALSE(Run(false, "F1"));
  EXPECT_EQ(TextFrom(3, 50), "Panel    Line    CMO");
  EXPECT_TRUE(Run(false, "Esc"));
}

TEST_F(EditorMoreTest, BothPlottedAsksForTheComponent) {
  s().plotComponents = Components::kBoth;
  AddLine("A", Flat(0, 100, 50, 5));
  EXPECT_FALSE(Run(false, ""));
  EXPECT_EQ(TextFrom(1, 2), "Component to edit (C)onductivity or (I)nphase (default is C):");
  // Inphase edited and replaced: the conductivity stays.
  EXPECT_TRUE(Run(false, "I Up Esc R"));
  DataPoint p;
  ASSERT_TRUE(program->store.FetchPoint(1, p).ok());
  EXPECT_EQ(p.inphase, 6);
  EXPECT_EQ(p.conductivity, 5);
}

TEST_F(EditorMoreTest, SaveAsOfConductivityOffersTheInphaseOfTheNewLine) {
  s().plotComponents = Components::kBoth;
  AddLine("A", Flat(0, 100, 50, 5));
  // C picks the conductivity, one Up makes it 6, S saves a new line and Y goes on to its inphase,
  // which two Ups bring from 5 to 7.
  EXPECT_TRUE(Run(false, "C Up Esc S Y Up Up Esc"));
  ASSERT_EQ(program->store.profileCount, 2);
  DataPoint made;
  ASSERT_TRUE(program->store.FetchPoint(program->store.lines[2].firstPoint, made).ok());
  EXPECT_EQ(made.conductivity, 6);
  EXPECT_EQ(made.inphase, 7);  // written without a save question
  EXPECT_EQ(program->store.profileCount, 2);
}

TEST_F(EditorMoreTest, CtrlPgDnShowsTheCurveInTheNextPanelAndTheEntryComesBack) {
  AddLine("A", Flat(0, 100, 50, 5));
  AddLine("B", Flat(0, 100, 50, 5));
  // With two lines the first Enter picks line A; a lone line is opened without this choice.
  EXPECT_FALSE(Run(false, "Enter Ctrl+PgDn"));
  // A's curve, bright, in the second panel (y 240-470) at its value 5.
  const PlotScreen plot = Draw();
  EXPECT_FALSE(Run(false, "Enter Ctrl+PgDn"));
  // XOR with 8 flips the intensity bit, as between green 2 and light green 10.
  const int bright = program->curves.lineColour[1][1] ^ 8;
  // Station 25 lies between the readings at 0 and 50, so the pixel belongs to the joined curve and
  // not to a reading.
  EXPECT_EQ(Pixel(XOf(plot, 25), RowOf(470, 5, 0, plot.condScale)), bright);
  EXPECT_FALSE(Run(false, "Enter Ctrl+PgUp"));
  EXPECT_EQ(host->speaker().tones().back(), (Tone{200, 1}));  // no panel above the first
  EXPECT_TRUE(Run(false, "Enter Ctrl+PgDn Esc R"));
  // First the panel, then the line: viewing A in panel 2 must not leave it listed there.
  EXPECT_EQ(program->panels.panelLines[1][1], 1);
  EXPECT_EQ(program->panels.panelLines[2][1], 0);
}

TEST_F(EditorMoreTest, HelpBoxAndBackWithThePlotAsItWas) {
  AddLine("A", Flat(0, 100, 5, 5));
  EXPECT_FALSE(Run(false, "H"));
  EXPECT_EQ(TextFrom(3, 30).substr(0, 36), "Left/Right - move cursor along curve");
  EXPECT_EQ(TextFrom(20, 30).substr(0, 30), "      press any key to proceed");
  EXPECT_EQ(CellAt(3, 30).fg, colour::kCyan);
  EXPECT_FALSE(Run(false, "H Space"));
  EXPECT_EQ(TextFrom(3, 30), "");
  EXPECT_NE(Pixel(226, 15), colour::kYellow);  // the frame is gone
}

TEST_F(EditorMoreTest, MarkersAreCorrectedAndTheStretchesRescaled) {
  const int line = AddMarkedLine();
  EXPECT_FALSE(Run(true, ""));
  EXPECT_EQ(TextFrom(1, 2), "Auto adjust of fidiutial markers (Y)es/(N)o (default is N):");
  EXPECT_FALSE(Run(true, "Y"));
  EXPECT_EQ(TextFrom(1, 3), "Enter start of the line (default is 0) : _");
  EXPECT_FALSE(Run(true, "Y \"0\" Enter"));
  EXPECT_EQ(TextFrom(1, 1).substr(0, 12), "Mkr: 1 St: 9");
  EXPECT_EQ(TextFrom(25, 1), "");
  // Start 0, markers at 10 and 20; the last bare Enter takes the offered end, which stays 30.
  EXPECT_TRUE(Run(true, "Y \"0\" Enter \"10\" Enter \"20\" Enter Enter"));
  const std::vector<float> st = Stations(line);
  EXPECT_FLOAT_EQ(st[IndexOf(0)], 0);
  EXPECT_NEAR(st[IndexOf(5)], 5 * 10 / 9.5f, 1e-4);
  EXPECT_FLOAT_EQ(st[IndexOf(9.5f)], 10);
  // Between the markers 11.5 old units become 10 new ones: 5.5 x 10 / 11.5 + 10 = 14.783.
  EXPECT_NEAR(st[IndexOf(15)], (15 - 9.5f) * 10 / 11.5f + 10, 1e-4);
  EXPECT_FLOAT_EQ(st[IndexOf(21)], 20);
  EXPECT_FLOAT_EQ(st.back(), 30);
  const int first = program->store.lines[line].firstPoint;
  // Both markers keep their marker flag and also begin a segment.
  EXPECT_EQ(FlagAt(first + static_cast<int>(IndexOf(9.5f))), point_flag::kMarkerNewSegment);
  EXPECT_EQ(FlagAt(first + static_cast<int>(IndexOf(21))), point_flag::kMarkerNewSegment);
}

TEST_F(EditorMoreTest, FinAtAMarkerEndsTheLineThere) {
  const int line = AddMarkedLine();
  // F before the number makes this marker the end of the line, so the second marker is not asked
  // for.
  EXPECT_TRUE(Run(true, "Y Enter \"F15\" Enter"));
  const std::vector<float> st = Stations(line);
  ASSERT_EQ(st.size(), IndexOf(9.5f) + 1);
  EXPECT_FLOAT_EQ(st.back(), 15);
}

TEST_F(EditorMoreTest, EqualStationIsRefusedAndEscLeavesTheRest) {
  const int line = AddMarkedLine();
  EXPECT_FALSE(Run(true, "Y Enter \"0\" Enter"));
  EXPECT_EQ(TextFrom(1, 1),
            "Can't be equal to the former marker or start station, press any key ...");
  // The run above stored nothing, so the marker is still at 9.5. Space leaves the message, 12 is
  // taken, and Esc at the second marker keeps that first answer.
  EXPECT_TRUE(Run(true, "Y Enter \"0\" Enter Space \"12\" Enter Esc"));
  const std::vector<float> st = Stations(line);
  EXPECT_FLOAT_EQ(st[IndexOf(9.5f)], 12);
  EXPECT_FLOAT_EQ(st[IndexOf(15)], 15);  // after the last marker handled: unchanged
}

TEST_F(EditorMoreTest, LineWithoutMarkersInRangeIsLeftAsItWas) {
  std::vector<DataPoint> points = Flat(0, 30, 1, 10);
  points[25].flags = point_flag::kMarker;
  const int line = AddLine("M", points);
  program->store.lines[line].hasMarkers = 1;
  SetRanges(0, 20, 0, 20, 0, 10);  // the marker at 25 lies past the plotted range
  EXPECT_FALSE(Run(true, "Y"));
  EXPECT_EQ(TextFrom(1, 3), "No markers within the line, use other options of F4, press any key");
  EXPECT_TRUE(Run(true, "Y Space Esc"));
  EXPECT_EQ(Stations(line), [] {
    std::vector<float> s;
    for (int i = 0; i <= 30; ++i) s.push_back(static_cast<float>(i));
    return s;
  }());
}

TEST_F(EditorMoreTest, BadStationsAreRefusedAndEscAtTheStartWritesNothing) {
  const int line = AddMarkedLine();
  const std::vector<float> before = Stations(line);
  // Letters and 1e40 beep and ask again; Esc at the start question ends.
  EXPECT_TRUE(Run(true, "Y \"abc\" Enter \"1e40\" Enter Esc"));
  EXPECT_EQ(TonesOf(100), 2);
  EXPECT_EQ(Stations(line), before);
  // At a marker: letters refused, then a good value.
  EXPECT_TRUE(Run(true, "Y Enter \"x\" Enter \"10\" Enter \"20\" Enter Enter"));
  EXPECT_FLOAT_EQ(Stations(line)[IndexOf(9.5f)], 10);
  for (const float s : Stations(line)) EXPECT_TRUE(std::isfinite(s));
}

TEST(RescaleStretch, LinearAndEvenWhenTheOldEndsMeet) {
  std::vector<float> st{0, 5, 9.5f, 15};
  // After the index range come old start, new start, old end and new end: 5 becomes 5 x 10 / 9.5.
  RescaleStretch(st, 1, 2, 0, 0, 9.5f, 10);
  EXPECT_NEAR(st[1], 5.2631578f, 1e-5);
  EXPECT_FLOAT_EQ(st[2], 10);
  std::vector<float> same{3, 3, 3, 3};
  // The old stretch has no length to scale by, so the three readings share the new 30 evenly,
  // while index 0 is left alone.
  RescaleStretch(same, 1, 3, 3, 0, 3, 30);
  EXPECT_EQ(same, (std::vector<float>{3, 10, 20, 30}));
}

}  // namespace
}  // namespace vel::testing
