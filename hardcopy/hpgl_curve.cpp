/*
 * Writes one curve as plotter instructions. Draw selects the pen, then Walk passes the line's
 * entries inside the plotted station range to Entry, which extends the pen-down stroke directly or
 * through Smoothed and Interval. Entry also collects the x positions of comments and markers, so
 * Comments and Markers can run only after Walk. Stroke state lives in the members of CurveDrawing
 * and carries over from one entry to the next.
 */
#include "hardcopy/hpgl_curve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace vel {
namespace {

bool Missing(float v) {
  return v > kMissingAbove;
}

struct Comment {
  int number;
  float x;
};

// The points of one line as the walk reads them.
class LinePoints {
 public:
  // curve.line indexes the store's lines unchecked, so it must be a valid line. The store and the
  // readings are held by reference and must outlive this object.
  LinePoints(const ProfileStore& store, const HpglCurve& curve)
      : store_(store),
        readings_(curve.readings),
        first_(store.lines[curve.line].firstPoint),
        last_(store.lines[curve.line].lastPoint),
        component_(curve.component) {}

  int first() const { return first_; }
  int last() const { return last_; }
  DataPoint at(int i) const {
    // An index not covered by the readings, or a curve without them, falls through to the store.
    if (readings_ && i >= readings_->first &&
        i - readings_->first < static_cast<int>(readings_->points.size())) {
      return readings_->points[static_cast<size_t>(i - readings_->first)];
    }
    DataPoint p;
    store_.FetchPoint(i, p);
    return p;
  }
  float value(const DataPoint& p) const { return component_ == 0 ? p.conductivity : p.inphase; }
  /// The nearest entry of the line before (step -1) or after (+1) i that is
  /// not a comment record, `count` such entries away; 0 when there is none.
  int neighbour(int i, int step, int count) const {
    // The count drops only at entries that are not comments. With entry 6 a comment, neighbour(7,
    // -1, 2) passes 6, counts 5 and returns 4. Zero can mean "none" because Walk refuses lines
    // whose first entry is below 1.
    for (int j = i + step; j >= first_ && j <= last_; j += step) {
      if (at(j).flags != point_flag::kComment && --count == 0) return j;
    }
    return 0;
  }

 private:
  const ProfileStore& store_;
  const LineReadings* readings_;
  int first_, last_, component_;
};

// Draws a single curve: the flags and lists start fresh with the object and are not reset between
// calls of Draw.
class CurveDrawing {
 public:
  CurveDrawing(const HpglPlotContext& c, const HpglCurve& curve)
      : c_(c), k_(curve), points_(c.in.store, curve) {}

  void Draw();

 private:
  void SelectPen();
  void Walk();
  void Entry(int i, const DataPoint& p);
  bool KeepsPenDown(int i, const DataPoint& p) const;
  void Smoothed(int i, float s, float x);
  void Interval(int endIndex, const float (&y)[4], float d, float offset, float xCursor,
                float step);
  void Comments();
  void Markers();
  bool Inside(float s) const { return s >= lo_ && s <= hi_; }

  const HpglPlotContext& c_;
  const HpglCurve& k_;
  LinePoints points_;
  // The stations that lie both on the line and in the plot, set by Walk before Inside is used.
  float lo_ = 0, hi_ = 0;
  bool penUp_ = true;
  // True until the pen first goes down in a visible stretch, so that KeepsPenDown never joins a
  // stretch to something before it.
  bool firstSegment_ = true;
  int drawnInStroke_ = 0;  // readings drawn since the pen went down
  float previousStation_ = 0;
  int lastIntervalEnd_ = 0;  // store entry the last smoothed interval ended at
  float lastX_ = 0;          // the x of the last reading drawn
  std::vector<Comment> comments_;
  std::vector<float> markers_;
};

void CurveDrawing::SelectPen() {
  const PlotterSettings& s = c_.in.settings;
  const ProfileLine& line = c_.in.store.lines[k_.line];
  int index = k_.line;
  // Unless the tables go by line, the row is 1 to 4: mode 'H' selects 2 instead of 1 and
  // orientation '2' adds 2, so both together give 4.
  if (s.lineTypes != "P") index = (line.mode == 'H' ? 2 : 1) + (line.orientation == '2' ? 2 : 0);
  const int table = k_.component + 1;
  const int pen = std::clamp<int>(s.tables.pen[index][table], 0, kLargestPen);
  const int type = s.tables.lineType[index][table];
  c_.w.Join("SP").Join(NumberText(static_cast<float>(pen))).Join(";").End();
  if (c_.in.laserJet) c_.w.Line({PenWidthLine(pen)});
  // The solid type and numbers outside the range send no LT. The curve is then solid because Draw
  // ends every curve with a bare LT, which restores that default.
  if (type >= 1 && type < kSolidLineType) {
    c_.w.Join("LT").Join(NumberText(static_cast<float>(type))).Join(".0;").End();
  }
  // A negative window means no clipping; otherwise the panel is widened by the same amount below
  // and above.
  if (c_.window >= 0) {
    c_.w.Zone("IW").Zone(c_.g.xL).Zone(",").Zone(k_.yb - c_.window).Zone(",").Zone(c_.g.xR);
    c_.w.Zone(",").Zone(k_.yt + c_.window).Join(";").End();
  }
}

bool CurveDrawing::KeepsPenDown(int i, const DataPoint& p) const {
  switch (c_.in.gapMode) {
    case 0:
      return false;
    case 1:
      return !firstSegment_;
    default: {
      if (i < 4 || firstSegment_) return false;
      DataPoint before, beforeThat;
      before = points_.at(i - 1);
      beforeThat = points_.at(i - 2);
      // The pen stays down when the step into the new segment is at most twice the step before it:
      // after stations 10 and 20, a segment starting at 40 is joined and one at 45 is not.
      return std::abs(p.station - before.station) <=
             2 * std::abs(before.station - beforeThat.station);
    }
  }
}

void CurveDrawing::Entry(int i, const DataPoint& p) {
  const float v = points_.value(p);
  // Tested before anything else because the value of a comment record is a comment number on top
  // of kCommentBase, not a reading to plot. The comment takes the x of the last reading drawn.
  if (p.flags == point_flag::kComment) {
    comments_.push_back({static_cast<int>(RoundHalfEven(v - kCommentBase)),
                         static_cast<float>(RoundHalfEven(lastX_))});
    return;
  }
  if (Missing(v)) {
    // The next valid reading finds penUp_ set and opens a new stroke, which leaves the gap blank.
    c_.w.Line({"PU;"});
    penUp_ = true;
    return;
  }
  const ScreenPlotSettings& plot = c_.in.plot;
  const float x = (p.station - plot.lengthMin) * c_.g.sx + c_.g.xL;
  // The panel's bottom value lands on yb: with min 10, sy 4 and yb 1000, a value of 25 gives 1060.
  const float y = (v - k_.min) * k_.sy + k_.yb;
  if ((p.flags == point_flag::kNewSegment || p.flags == point_flag::kMarkerNewSegment) &&
      !KeepsPenDown(i, p)) {
    c_.w.Line({"PU;"});
    penUp_ = true;
  }
  if (p.flags == point_flag::kMarker || p.flags == point_flag::kMarkerNewSegment) {
    markers_.push_back(static_cast<float>(RoundHalfEven(x)));
  }
  lastX_ = x;
  if (penUp_) {
    // The move is made with the pen up and PD comes after it, so nothing is drawn on the way to
    // the stroke's first reading.
    c_.w.Zone("PA").Zone(x).Zone(",").Zone(y).Join(",PD,").End();
    penUp_ = false;
    firstSegment_ = false;
    drawnInStroke_ = 1;
    // Marks this reading as reached, so Interval draws nothing that ends at or before the start of
    // the stroke.
    lastIntervalEnd_ = i;
  } else if (c_.in.settings.smoothing <= 0) {
    c_.w.Zone("PA").Zone(x).Zone(",").Zone(y).Join(",").End();
  } else {
    ++drawnInStroke_;
    Smoothed(i, p.station, x);
  }
  previousStation_ = p.station;
}

void CurveDrawing::Walk() {
  const int first = points_.first(), last = points_.last();
  if (first < 1 || last < first) return;
  const float s1 = points_.at(first).station, s2 = points_.at(last).station;
  // Stations may fall along a line, hence the sorting: a line from 500 to 100 in a plot from 0 to
  // 300 gives 100 to 300.
  lo_ = std::max(std::min(s1, s2), c_.in.plot.lengthMin);
  hi_ = std::min(std::max(s1, s2), c_.in.plot.lengthMax);
  int i = first;
  while (i <= last && !c_.w.stopped()) {
    DataPoint p = points_.at(i);
    // Looks for the entry that opens a visible stretch. Comment records met here are passed over
    // without being collected.
    if (p.flags == point_flag::kComment || !Inside(p.station)) {
      ++i;
      continue;
    }
    // A line can leave the range and come back. Each return starts like a new curve, with the pen
    // up and no earlier segment to join.
    penUp_ = true;
    firstSegment_ = true;
    for (; i <= last && !c_.w.stopped(); ++i) {
      p = points_.at(i);
      if (!Inside(p.station)) {
        c_.w.Line({"PU;"});
        ++i;
        break;
      }
      Entry(i, p);
    }
  }
}

// The cubic through (-d, y0), (0, y1), (d, y2), (2d, y3) at t = u d.
float Cubic(const float (&y)[4], float u) {
  // Lagrange weights for four evenly spaced points. At u = 0 they are 0, 1, 0, 0 and at u = 1 they
  // are 0, 0, 1, 0, so the curve passes through the readings; at u = 0.5 they are -1/16, 9/16,
  // 9/16, -1/16.
  const float a = -u * (u - 1) * (u - 2) / 6;
  const float b = (u + 1) * (u - 1) * (u - 2) / 2;
  const float c = -(u + 1) * u * (u - 2) / 2;
  const float e = (u + 1) * u * (u - 1) / 6;
  return a * y[0] + b * y[1] + c * y[2] + e * y[3];
}

// One smoothed interval of n points ending at store entry `endIndex`,
// continuing the pen-down list. An interval already drawn (the one before
// the line's end is reached twice) is not drawn again.
void CurveDrawing::Interval(int endIndex, const float (&y)[4], float d, float offset, float xCursor,
                            float step) {
  if (endIndex <= lastIntervalEnd_) return;
  lastIntervalEnd_ = endIndex;
  const int n = c_.in.settings.smoothing;
  for (int k = 1; k <= n; ++k) {
    // k starts at 1 because the pen already stands at the interval's start. With d 10, five steps
    // and offset -10, t runs -8, -6, -4, -2, 0; xCursor must come in as the x of the interval's
    // start.
    const float t = static_cast<float>(k) * step + offset;
    xCursor += c_.g.sx * step;
    const float value = (Cubic(y, t / d) - k_.min) * k_.sy + k_.yb;
    c_.w.Zone(xCursor).Zone(",").Join(HpglNumber(value) + ",").End();
  }
}

// The reading i drawn with the pen down through the cubic of its
// neighbours: the interval from the reading before, and the ones the
// walk has not reached at the start and the end of a stroke.
void CurveDrawing::Smoothed(int i, float s, float x) {
  const float d = s - previousStation_;
  // A second reading has just one before it, too few for the cubic. The third reading draws both
  // intervals.
  if (drawnInStroke_ == 2) return;  // its interval comes with the next reading
  const int prev1 = points_.neighbour(i, -1, 1), prev2 = points_.neighbour(i, -1, 2);
  // A repeated station would make Interval divide by zero, and a missing neighbour leaves the
  // cubic incomplete, so a straight line is drawn to the reading instead.
  if (d == 0 || prev1 == 0 || prev2 == 0) {
    const float y = (points_.value(points_.at(i)) - k_.min) * k_.sy + k_.yb;
    c_.w.Zone("PA").Zone(x).Zone(",").Zone(y).Join(",").End();
    lastIntervalEnd_ = i;
    return;
  }
  const int prev3 = points_.neighbour(i, -1, 3);
  const int next1 = points_.neighbour(i, 1, 1), next2 = points_.neighbour(i, 1, 2);
  auto value = [this](int j) { return points_.value(points_.at(j)); };
  // These sit at t = -d, 0, d and 2d, with the spacing d taken as equal throughout. Without a next
  // reading the last value is extrapolated: 12 then 15 gives 18.
  float y[4] = {value(prev2), value(prev1), value(i), 0};
  const bool nextDrawn = next1 != 0 && !Missing(value(next1));
  // Past the line's end or before a gap the curve goes on straight.
  y[3] = nextDrawn ? value(next1) : 2 * y[2] - y[1];
  if (Missing(y[0]) || Missing(y[1])) return;
  const float step = d / static_cast<float>(c_.in.settings.smoothing);
  const float sx = c_.g.sx;
  // The reading before has no drawn interval yet at the start of a stroke, so it is made up here
  // from the first section of the same cubic, two spacings back from x.
  if (drawnInStroke_ == 3 || prev3 == 0 || Missing(value(prev3))) {
    Interval(prev1, y, d, -d, x - 2 * sx * d, step);
  }
  Interval(i, y, d, 0, x - sx * d, step);
  // When the next reading is the last before the end or a gap, its interval is drawn now from the
  // cubic's third section. The walk still reaches that reading, and the check in Interval then
  // rejects the repeat.
  if (nextDrawn && (next2 == 0 || Missing(value(next2)))) Interval(next1, y, d, d, x, step);
}

void CurveDrawing::Comments() {
  const std::string& mode = c_.in.settings.comments;
  if (comments_.empty() || mode == "N") return;
  c_.w.Line({"SP1;"});
  if (c_.in.laserJet) c_.w.Line({"PW 0.1;"});
  // Lower-case modes put the ticks below the axis position ya, and only "P" and "p" add the text;
  // other modes except "N" draw ticks alone.
  const bool below = mode == "p" || mode == "m";
  const bool print = mode == "P" || mode == "p";
  const float base = below ? k_.ya - 40 : k_.ya + 120;
  const float tip = below ? base - 100 : base + 100;
  const float offset = below ? 200 : 260;
  const float left = static_cast<float>(RoundHalfEven(c_.g.xL));
  float previousX = -1, textX = 0;
  for (const Comment& comment : comments_) {
    if (c_.w.stopped()) return;
    const float x = comment.x;
    c_.w.Zone("PA").Zone(x).Zone(",").Zone(tip).Zone(",PD,").Zone(x).Zone(",").Zone(base);
    c_.w.Join("PU;");
    if (!print) continue;
    c_.w.Zone("DI0,1;SI").Zone(0.08f).Zone(",").Zone(0.12f).Join(";").End();
    // Comments that share an x are set side by side: at x 1000 the texts stand at 1024, 1089 and
    // 1154.
    textX = x == previousX ? textX + 65 : x + 24;
    previousX = x;
    const bool known = comment.number >= 1 && comment.number <= kMaxComments;
    // The tick is already drawn; only the text is left out at the left edge, at x 0 (no reading
    // drawn before the comment) and for a number that would index outside the comment table.
    if (x == left || x == 0 || !known) continue;
    const std::string& text = c_.in.store.comments[comment.number];
    // Each character is its own label, 48 units above the one before, which fixes the pitch of the
    // upright text whatever the character size.
    for (size_t j = 0; j < text.size(); ++j) {
      const float y = k_.ya + offset + static_cast<float>(j) * 48;
      c_.w.Zone("PA").Zone(textX).Zone(",").Zone(y).Join(HpglLabel(text.substr(j, 1))).End();
    }
  }
  // Puts back horizontal writing and the normal label size for whatever is labelled next.
  c_.w.Zone("DI1,0;SI").Zone(c_.in.settings.labelWidth).Zone(",");
  c_.w.Zone(c_.in.settings.labelHeight).Join(";").End();
}

void CurveDrawing::Markers() {
  const int side = c_.in.settings.markers;
  if (side == 0 || markers_.empty()) return;
  c_.w.Line({"SP1;"});
  if (c_.in.laserJet) c_.w.Line({"PW 0.1;"});
  const float base = side < 0 ? k_.ya - 40 : k_.ya + 120;
  const float tail = side < 0 ? base - 100 : base + 100;
  // The head lies between tail and base on either side, so the arrow points down from above or up
  // from below, with its tip at base.
  const float head = side < 0 ? base - 40 : base + 40;
  for (float x : markers_) {
    if (c_.w.stopped()) return;
    c_.w.Zone("PA").Zone(x).Zone(",").Zone(tail).Zone(",PD,").Zone(x).Zone(",").Zone(base);
    c_.w.Join("PU;").Zone("PA").Zone(x - 30).Zone(",").Zone(head).Join(",PD,");
    c_.w.Zone("PA").Zone(x).Zone(",").Zone(base).Zone(",").Zone(x + 30).Zone(",").Zone(head);
    c_.w.Join(",PU;").End();
  }
}

void CurveDrawing::Draw() {
  SelectPen();
  Walk();
  // Lifts the pen and resets line type and window; otherwise ticks, texts and markers would be
  // drawn in the curve's line type and clipped to its window.
  c_.w.Line({"PU;LT;IW;"});
  Comments();
  Markers();
}

}  // namespace

std::string PenWidthLine(int pen) {
  // Pen 0, which SelectPen lets through, gets the narrowest width, 0.1.
  const int tenths = std::clamp(pen, 1, kLargestPen);
  return "PW " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ";";
}

LineReadings LineReadings::Of(const ProfileStore& store, int line) {
  LineReadings r;
  r.first = store.lines[line].firstPoint;
  const int last = store.lines[line].lastPoint;
  // A line without entries returns no points, and LinePoints then reads from the store.
  if (r.first < 1 || last < r.first) return r;
  r.points.assign(static_cast<size_t>(last - r.first + 1), DataPoint{});
  if (store.FetchPoints(r.first, r.points).ok()) return r;
  // Point by point: a point that cannot be fetched stays zeros.
  for (size_t i = 0; i < r.points.size(); ++i) {
    DataPoint point;
    (void)store.FetchPoint(r.first + static_cast<int>(i), point);
    r.points[i] = point;
  }
  return r;
}

void DrawCurveHpgl(const HpglPlotContext& c, const HpglCurve& curve) {
  CurveDrawing(c, curve).Draw();
}

}  // namespace vel
