#include "plot/derived_line.h"

#include <cmath>
#include <optional>
#include <utility>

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
  ReadingCursor(const ProfileStore& store, const ProfileLine& line)
      : store_(store), next_(line.firstPoint), last_(line.lastPoint) {}
  // False at the line's end; a failure to read comes back in `status`.
  bool Next(DataPoint& point, Status& status) {
    while (next_ <= last_) {
      status = store_.FetchPoint(next_++, point);
      if (!status.ok()) return false;
      if (point.flags != point_flag::kComment) return true;
    }
    return false;
  }

 private:
  const ProfileStore& store_;
  int next_;
  int last_;
};

DataPoint Difference(const DataPoint& a, const DataPoint& b, char component) {
  DataPoint out = a;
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
  if (p.conductivity >= kMissingAbove || p.inphase >= kMissingAbove) {
    p.inphase = kOperationOnMissing;
    return p;
  }
  const float q = 0.259f * p.conductivity;
  p.inphase = std::sqrt(q * q + p.inphase * p.inphase);
  p.conductivity = 0;
  return p;
}

// The points of the new line from `start`; the index after the last one.
Result<int> StorePoints(ProfileStore& store, ModifyKind kind, const ProfileLine& a,
                        const ProfileLine* b, int start) {
  std::optional<ReadingCursor> second;
  if (b != nullptr) second.emplace(store, *b);
  int next = start;
  for (int index = a.firstPoint; index <= a.lastPoint && next <= kMaxPoints; ++index) {
    DataPoint point;
    if (Status st = store.FetchPoint(index, point); !st.ok()) return st;
    if (point.flags != point_flag::kComment) {
      if (second) {
        DataPoint other;
        Status st;
        if (!second->Next(other, st)) {
          if (!st.ok()) return st;
          break;  // the second line has no more readings
        }
        point = Difference(point, other, a.component);
      } else {
        point = Copied(point, a.component);
      }
      if (kind != ModifyKind::kSubtract) point = TotalField(point);
    }
    if (Status st = store.StorePoint(next, point); !st.ok()) return st;
    ++next;
  }
  return next;
}

}  // namespace

Result<bool> SameGeometry(const ProfileStore& store, int first, int second) {
  const ProfileLine& a = store.lines[first];
  const ProfileLine& b = store.lines[second];
  float aFirst = 0, aLast = 0, bFirst = 0, bLast = 0;
  DataPoint p;
  for (auto [index, station] : {std::pair{a.firstPoint, &aFirst},
                                {a.lastPoint, &aLast},
                                {b.firstPoint, &bFirst},
                                {b.lastPoint, &bLast}}) {
    if (Status st = store.FetchPoint(index, p); !st.ok()) return st;
    *station = p.station;
  }
  if (aFirst != bFirst || aLast != bLast) return false;
  ReadingCursor ra(store, a), rb(store, b);
  DataPoint pa, pb;
  Status st;
  while (ra.Next(pa, st)) {
    if (!rb.Next(pb, st)) return st.ok() ? Result<bool>(false) : Result<bool>(st);
    if (pa.station != pb.station) return false;
  }
  if (!st.ok()) return st;
  return true;
}

Result<int> AppendDerivedLine(ProfileStore& store, ModifyKind kind, int first, int second,
                              const std::string& name) {
  if (store.profileCount >= kMaxLines || store.pointCount >= kMaxPoints) {
    return Status::Fail(err::kBadFileNameNumber);
  }
  const ProfileLine& a = store.lines[first];
  const ProfileLine* b = kind == ModifyKind::kAdd ? nullptr : &store.lines[second];
  const int start = store.pointCount + 1;
  Result<int> end = StorePoints(store, kind, a, b, start);
  if (!end.ok()) return end.status();
  if (*end == start) return Status::Fail(err::kBadFileNameNumber);  // no point to hold
  ProfileLine made = a;
  made.lineName = name;
  made.firstPoint = static_cast<int16_t>(start);
  made.lastPoint = static_cast<int16_t>(*end - 1);
  if (kind != ModifyKind::kSubtract) made.component = 'I';
  const int number = store.profileCount + 1;
  store.lines[number] = made;
  store.profileCount = static_cast<int16_t>(number);
  store.pointCount = static_cast<int16_t>(*end - 1);
  return number;
}

}  // namespace vel
