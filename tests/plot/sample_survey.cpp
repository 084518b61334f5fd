#include "tests/plot/sample_survey.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vel::testing {
namespace {

// A small linear congruential generator, so every run builds the same store.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  double Next() {
    state_ = (state_ * 1103515245 + 12345) % (1ull << 31);
    return static_cast<double>(state_) / static_cast<double>(1ull << 31) - 0.5;
  }

 private:
  uint64_t state_;
};

double Conductivity(double y, double station, char mode, char orientation, Noise& noise) {
  const double plume =
      35.0 * std::exp(-std::pow(station - 100.0, 2) / 600.0 - std::pow(y - 110.0, 2) / 2500.0);
  const double pipe = 6.0 * std::exp(-std::pow(station - 150.0, 2) / 20.0);
  const double base =
      12.0 + 0.02 * station + (mode == 'H' ? 3.0 : 0.0) - (orientation == '2' ? 1.5 : 0.0);
  return base + plume + pipe + 0.4 * noise.Next();
}

double Inphase(double station, char mode, char orientation, Noise& noise) {
  const double pipe = -9.0 * std::exp(-std::pow(station - 150.0, 2) / 15.0);
  const double base = 2.0 + (mode == 'H' ? 0.8 : 0.0) + (orientation == '2' ? 0.3 : 0.0);
  return base + pipe + 0.15 * noise.Next();
}

struct LineKind {
  char mode;
  char orientation;
};

void AddPoint(ProfileStore& store, const DataPoint& point, char component) {
  ++store.pointCount;
  store.StorePoint(store.pointCount, point);
  if (point.flags >= 0 && point.conductivity <= kMissingAbove)
    store.UpdateExtents(point, component);
}

// A comment point repeats the station of the point before it.
void AddComment(ProfileStore& store) {
  float station = 0;
  store.FetchPointField(store.pointCount, 1, station);
  ++store.commentCount;
  const float code = kCommentBase + static_cast<float>(store.commentCount);
  AddPoint(store, {station, code, code, 0, point_flag::kComment}, 'B');
}

void AddSurveyLine(ProfileStore& store, int index, LineKind kind, Noise& noise) {
  const int y = index * 25;
  const int line = ++store.profileCount;
  ProfileLine& profile = store.lines[line];
  profile.lineName = std::to_string(y);
  profile.mode = kind.mode;
  profile.orientation = kind.orientation;
  profile.component = 'B';
  profile.directionCode = static_cast<int16_t>(index % 2);
  profile.firstPoint = static_cast<int16_t>(store.pointCount + 1);
  std::vector<int> stations;
  for (int s = 0; s <= 200; s += 5) stations.push_back(s);
  if (index % 2 == 1) std::reverse(stations.begin(), stations.end());
  const bool first = kind.mode == 'V' && kind.orientation == '1';
  for (const int s : stations) {
    if (y == 200 && s >= 105 && s <= 125) continue;  // the pond
    const auto station = static_cast<float>(s);
    int16_t flags = first && s % 50 == 0 ? point_flag::kMarker : point_flag::kPlain;
    if (y == 200 && s == 130) {
      AddComment(store);
      if (first) flags = static_cast<int16_t>(flags + point_flag::kNewSegment);
    }
    if (y == 25 && s == 60) {
      AddPoint(store, {station, kSkippedValue, kSkippedValue, 0, flags}, 'B');
      continue;
    }
    const auto c = static_cast<float>(Conductivity(y, s, kind.mode, kind.orientation, noise));
    const auto i = static_cast<float>(Inphase(s, kind.mode, kind.orientation, noise));
    AddPoint(store, {station, c, i, 0, flags}, 'B');
    if (y == 150 && s == 150) AddComment(store);
  }
  profile.lastPoint = store.pointCount;
}

// The tic rule of the defaults step: a power of ten below the range's width.
void TicsFor(float low, float high, float& small, float& large) {
  const float d = std::fabs(high - low);
  if (d == 0) return;
  large = std::pow(10.0f, std::floor(std::log10(d)));
  small = large * 0.1f;
}

}  // namespace

void BuildSampleSurvey(Vel72k& program) {
  ProfileStore& store = program.store;
  Noise noise(72);
  for (int index = 0; index < 10; ++index) {
    const int y = index * 25;
    std::vector<LineKind> kinds = {{'V', '1'}};
    if (y != 25) kinds.push_back({'H', '1'});
    if (y == 100 || y == 125) {
      kinds.push_back({'V', '2'});
      kinds.push_back({'H', '2'});
    }
    for (const LineKind kind : kinds) AddSurveyLine(store, index, kind, noise);
  }
  ScreenPlotSettings& s = program.plot;
  const DataExtents& e = store.extents;
  s.lengthMin = e.lowStation, s.lengthMax = e.highStation;
  s.condMin = e.lowCond, s.condMax = e.highCond;
  s.inphaseMin = e.lowInphase, s.inphaseMax = e.highInphase;
  TicsFor(s.condMin, s.condMax, s.condTicSmall, s.condTicLarge);
  TicsFor(s.inphaseMin, s.inphaseMax, s.inphaseTicSmall, s.inphaseTicLarge);
  TicsFor(s.lengthMin, s.lengthMax, s.lengthTicSmall, s.lengthTicLarge);
  s.plotMode = DipoleMode::kBoth, s.plotComponents = Components::kBoth,
  s.plotOrientations = Orientations::kBoth;
  s.axisComponents = {'C', 'I'};
  s.gridLines = 'N', s.plotMarkers = 1;
  program.settings.gapMode = 2;
}

}  // namespace vel::testing
