/*
 * Reduces one profile line to a single plot value per printer column. sampleCurveColumns empties
 * its outputs and hands the line to a CurveSampler, whose Walk feeds the points in index order
 * through a small state machine. Start stores the first reading of a stretch; Run decides whether
 * a later point is passed over, breaks the curve or is joined to it by Bridge. The last column and
 * value are carried from point to point, so the order of the walk matters.
 */
#include "hardcopy/printer_plot_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hardcopy/dot_matrix_band.h"

namespace vel {
namespace {

// kSeek waits for a reading inside the station window, kStart for one that can open a stretch, and
// kRun joins further readings to it.
enum class WalkState { kSeek, kStart, kRun };

struct PointView {
  float station = 0;
  float value = 0;
  int16_t flags = 0;
  bool comment() const { return flags == point_flag::kComment; }
};

class CurveSampler {
 public:
  CurveSampler(const ProfileStore& store, int line, CurveField field, float maximum,
               float lengthMin, const DotPlotGeometry& g, CurveSlot& slot,
               std::vector<int>& comments)
      : store_(store),
        line_(store.lines[static_cast<size_t>(line)]),
        field_(field),
        maximum_(maximum),
        lengthMin_(lengthMin),
        g_(g),
        slot_(slot),
        comments_(comments) {}

  void Walk(float lengthMax);

 private:
  PointView Fetch(int index) const;
  int ColumnOf(float station) const { return g_.ColumnOf(station, lengthMin_); }
  // One column beyond each frame edge is let through, though DrawCurves draws only between the
  // edges. The last two tests keep the column a valid index into the slot.
  bool InRange(int column) const {
    return column >= g_.left - 1 && column <= g_.right + 1 && column >= 0 &&
           column < static_cast<int>(slot_.columns.size());
  }
  bool InWindow(float station) const { return station >= windowLow_ && station <= windowHigh_; }
  void AddComment(int column) {
    if (comments_.size() < kMaxCommentMarks) comments_.push_back(column);
  }
  // Each returns the state for the next point; `again` asks for the same point.
  WalkState Step(WalkState state, const PointView& point);
  WalkState Start(const PointView& point);
  WalkState Run(const PointView& point, bool& again);
  void Bridge(const PointView& point, int column);

  const ProfileStore& store_;
  const ProfileLine& line_;
  CurveField field_;
  float maximum_, lengthMin_;
  const DotPlotGeometry& g_;
  CurveSlot& slot_;
  std::vector<int>& comments_;
  float windowLow_ = 0, windowHigh_ = 0;
  int column_ = 0;           // C: the column of the last stored reading
  float previousValue_ = 0;  // the value of the last point walked that is no comment
};

PointView CurveSampler::Fetch(int index) const {
  DataPoint point;
  // A failed read is passed on as a comment, so Walk does not keep its value for interpolation.
  if (!store_.FetchPoint(index, point).ok()) return {0, kSkippedValue, point_flag::kComment};
  const float value = field_ == CurveField::kConductivity ? point.conductivity : point.inphase;
  return {point.station, value, point.flags};
}

void CurveSampler::Walk(float lengthMax) {
  const int first = line_.firstPoint, last = line_.lastPoint;
  if (first < 1 || last < first) return;
  const float a = Fetch(first).station, b = Fetch(last).station;
  // Stations may fall along the line, hence min and max. A line from 300 down to 100 with limits 0
  // to 200 gives the window 100 to 200; without an overlap low exceeds high and no point
  // qualifies.
  windowLow_ = std::max(std::min(a, b), lengthMin_);
  windowHigh_ = std::min(std::max(a, b), lengthMax);
  WalkState state = WalkState::kSeek;
  for (int index = first; index <= last; ++index) {
    const PointView point = Fetch(index);
    state = Step(state, point);
    // Set after Step, because Bridge still needs the value from before this point.
    if (!point.comment()) previousValue_ = point.value;
  }
}

WalkState CurveSampler::Step(WalkState state, const PointView& point) {
  if (state == WalkState::kSeek) {
    if (point.comment() || !InWindow(point.station)) return WalkState::kSeek;
    return Start(point);
  }
  if (state == WalkState::kStart) return Start(point);
  bool again = false;
  const WalkState next = Run(point, again);
  // The point that begins a new segment is not lost: it ends the old stretch and is at once tried
  // as the start of the next.
  return again ? Start(point) : next;
}

WalkState CurveSampler::Start(const PointView& point) {
  if (!InWindow(point.station)) return WalkState::kSeek;
  if (point.comment()) {
    AddComment(ColumnOf(point.station));
    return WalkState::kStart;
  }
  const int column = ColumnOf(point.station);
  if (!InRange(column)) return WalkState::kSeek;
  if (point.value > kMissingAbove) return WalkState::kStart;
  slot_.columns[static_cast<size_t>(column)] = maximum_ - point.value;
  column_ = column;
  return WalkState::kRun;
}

WalkState CurveSampler::Run(const PointView& point, bool& again) {
  // A marker that also starts a segment starts it all the same.
  if (point.flags == point_flag::kNewSegment || point.flags == point_flag::kMarkerNewSegment) {
    again = true;
    return WalkState::kStart;
  }
  if (!InWindow(point.station)) return WalkState::kSeek;
  if (point.comment()) {
    // Within a stretch the mark goes to the last stored column, not to the comment's own station.
    AddComment(column_);
    return WalkState::kRun;
  }
  const int column = ColumnOf(point.station);
  if (!InRange(column)) return WalkState::kSeek;
  // Nearer than two columns nothing is stored and column_ stays, so the distance adds up over
  // dense readings: from column 100 a reading at 101 is passed over, and one at 102 fills both 101
  // and 102.
  if (std::abs(column - column_) <= 1) return WalkState::kRun;
  if (point.value > kMissingAbove) return WalkState::kStart;
  Bridge(point, column);
  return WalkState::kRun;
}

// The columns from C towards H take the values from the preceding reading's
// towards this one's, one step of (a - b) / d per column.
void CurveSampler::Bridge(const PointView& point, int column) {
  // Run calls this only for a distance of at least 2, so d is never 0, and both ends have passed
  // InRange. With maximum_ 100, a 20, b 50 and a move from column 10 to 13, columns 11, 12 and 13
  // get 80, 70 and 60.
  const float a = previousValue_, b = point.value;
  const int d = std::abs(column - column_);
  const int step = column > column_ ? 1 : -1;
  int k = 0;
  for (int c = column_ + step; c != column + step; c += step, ++k)
    slot_.columns[static_cast<size_t>(c)] =
        (maximum_ - a) + static_cast<float>(k) * (a - b) / static_cast<float>(d);
  column_ = column;
}

}  // namespace

void sampleCurveColumns(const ProfileStore& store, int line, CurveField field, float maximum,
                        float lengthMin, float lengthMax, const DotPlotGeometry& geometry,
                        CurveSlot& slot, std::vector<int>& comments) {
  slot.conductivity = field == CurveField::kConductivity;
  slot.columns.assign(kBandColumns, kNoCurveValue);
  comments.clear();
  if (line < 1 || line > store.profileCount) return;
  CurveSampler(store, line, field, maximum, lengthMin, geometry, slot, comments).Walk(lengthMax);
}

}  // namespace vel
