/*
 * Computes the points of a new line from one or two stored lines and appends them with their line
 * record. BuildPoints pairs readings by their order, the nth of the first line with the nth of the
 * second, and never compares stations. SameGeometry is the separate test that such pairs lie at
 * the same places, and AppendDerivedLine does not call it, so a caller that needs this must ask
 * first.
 */
#include "plot/derived_line.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vel {
namespace {

bool CarriesConductivity(char component) {
  return component != 'I';
}
bool CarriesInphase(char component) {
  return component != 'Q';
}

// A reading counts as missing by the components its line carries: a value
// the line does not hold says nothing about the reading.
bool Missing(const DataPoint& p, char component) {
  return (CarriesConductivity(component) && p.conductivity >= kMissingAbove) ||
         (CarriesInphase(component) && p.inphase >= kMissingAbove);
}

// The readings of a line one after the other, comment points passed over.
class ReadingCursor {
 public:
  // Keeps a reference and hands out pointers into the vector, which must outlive the cursor and
  // stay unchanged while it is used.
  explicit ReadingCursor(const std::vector<DataPoint>& points) : points_(points) {}
  // Nothing at the line's end.
  const DataPoint* Next() {
    while (next_ < points_.size()) {
      const DataPoint& p = points_[next_++];
      if (p.flags != point_flag::kComment) return &p;
    }
    return nullptr;
  }

 private:
  const std::vector<DataPoint>& points_;
  size_t next_ = 0;
};

DataPoint Difference(const DataPoint& a, const DataPoint& b, char component) {
  // Starting from a copy of the first reading keeps its station, flags and time, and also any
  // component the line does not carry.
  DataPoint out = a;
  // One missing value voids all the carried components: if only b's inphase is missing, the
  // conductivity difference is marked as well.
  if (Missing(a, component) || Missing(b, component)) {
    if (CarriesConductivity(component)) out.conductivity = kOperationOnMissing;
    if (CarriesInphase(component)) out.inphase = kOperationOnMissing;
    return out;
  }
  if (CarriesConductivity(component)) out.conductivity = a.conductivity - b.conductivity;
  if (CarriesInphase(component)) out.inphase = a.inphase - b.inphase;
  return out;
}

DataPoint Copied(const DataPoint& a, char component) {
  DataPoint out = a;
  if (Missing(a, component)) {
    if (CarriesConductivity(component)) out.conductivity = kOperationOnMissing;
    if (CarriesInphase(component)) out.inphase = kOperationOnMissing;
  }
  return out;
}

// The total field of a point's two components, in the inphase field.
DataPoint TotalField(DataPoint p) {
  // Both components are needed here, whatever the line carries. A failed reading is marked in the
  // inphase field only.
  if (p.conductivity >= kMissingAbove || p.inphase >= kMissingAbove) {
    p.inphase = kOperationOnMissing;
    return p;
  }
  // With conductivity 100 and inphase 10, q is 25.9 and the total field is the root of 670.81 +
  // 100, about 27.8.
  const float q = 0.259f * p.conductivity;
  p.inphase = std::sqrt(q * q + p.inphase * p.inphase);
  p.conductivity = 0;
  return p;
}

// The points of the new line, at most `room` of them.
std::vector<DataPoint> BuildPoints(ModifyKind kind, char component,
                                   const std::vector<DataPoint>& first,
                                   const std::vector<DataPoint>* second, size_t room) {
  std::optional<ReadingCursor> other;
  if (second != nullptr) other.emplace(*second);
  std::vector<DataPoint> made;
  for (DataPoint point : first) {
    // Comment points use up room as well.
    if (made.size() >= room) break;
    if (point.flags != point_flag::kComment) {
      if (other) {
        // Only a reading of the first line moves the second line's cursor, so comment points in
        // either line do not shift the pairs.
        const DataPoint* b = other->Next();
        if (b == nullptr) break;  // the second line has no more readings
        point = Difference(point, *b, component);
      } else {
        point = Copied(point, component);
      }
      // For kBoth the point is already the difference here, so the total field is taken of the
      // differences.
      if (kind != ModifyKind::kSubtract) point = TotalField(point);
    }
    made.push_back(point);
  }
  return made;
}

}  // namespace

Result<bool> SameGeometry(const ProfileStore& store, int first, int second) {
  Result<std::vector<DataPoint>> a = LinePoints(store, first);
  if (!a.ok()) return a.status();
  Result<std::vector<DataPoint>> b = LinePoints(store, second);
  if (!b.ok()) return b.status();
  if (a->empty() || b->empty()) return false;
  // The ends are compared as stored, comment points included, unlike the readings below.
  if (a->front().station != b->front().station || a->back().station != b->back().station) {
    return false;
  }
  ReadingCursor ra(*a), rb(*b);
  // Stations must match exactly. The loop is led by the first line, so readings left over in the
  // second do not make it false.
  while (const DataPoint* pa = ra.Next()) {
    const DataPoint* pb = rb.Next();
    if (pb == nullptr || pa->station != pb->station) return false;
  }
  return true;
}

Result<int> AppendDerivedLine(ProfileStore& store, ModifyKind kind, int first, int second,
                              const std::string& name) {
  if (store.profileCount >= kMaxLines || store.pointCount >= kMaxPoints) {
    return Status::Fail(err::kBadFileNameNumber);
  }
  const ProfileLine& a = store.lines[first];
  Result<std::vector<DataPoint>> pointsA = LinePoints(store, first);
  if (!pointsA.ok()) return pointsA.status();
  // Begins as a good, empty result, so that the check below passes for kAdd, which reads no second
  // line.
  Result<std::vector<DataPoint>> pointsB = std::vector<DataPoint>{};
  if (kind != ModifyKind::kAdd) pointsB = LinePoints(store, second);
  if (!pointsB.ok()) return pointsB.status();
  const int start = store.pointCount + 1;
  const std::vector<DataPoint> made =
      BuildPoints(kind, a.component, *pointsA, kind == ModifyKind::kAdd ? nullptr : &*pointsB,
                  static_cast<size_t>(kMaxPoints - store.pointCount));
  if (made.empty()) return Status::Fail(err::kBadFileNameNumber);  // no point to hold
  if (Status st = store.StorePoints(start, made); !st.ok()) return st;
  ProfileLine line = a;
  line.lineName = name;
  line.firstPoint = static_cast<int16_t>(start);
  // With pointCount 300 and 50 points made, the line runs from 301 to 350.
  line.lastPoint = static_cast<int16_t>(start + static_cast<int>(made.size()) - 1);
  // The total field is in the inphase field, and conductivity no longer holds a reading.
  if (kind != ModifyKind::kSubtract) line.component = 'I';
  const int number = store.profileCount + 1;
  store.lines[number] = line;
  store.profileCount = static_cast<int16_t>(number);
  store.pointCount = line.lastPoint;
  return number;
}

}  // namespace vel
