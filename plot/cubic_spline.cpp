#include "plot/cubic_spline.h"

#include <algorithm>
#include <cmath>

namespace vel {
namespace {

// Shell sort with the gap halved each pass, stations and values together.
void SortByStation(std::vector<SplineNode>& nodes) {
  for (size_t gap = nodes.size() / 2; gap > 0; gap /= 2)
    for (size_t i = gap; i < nodes.size(); ++i)
      for (size_t j = i; j >= gap && nodes[j - gap].station > nodes[j].station; j -= gap)
        std::swap(nodes[j - gap], nodes[j]);
}

}  // namespace

std::optional<TagSpline> TagSpline::Through(std::vector<SplineNode> tags) {
  if (tags.size() < 3) return std::nullopt;
  SortByStation(tags);
  for (size_t i = 1; i < tags.size(); ++i)
    if (!(tags[i].station > tags[i - 1].station)) return std::nullopt;
  TagSpline s;
  s.nodes_ = tags.size();
  const SplineNode last = tags.back(), before = tags[tags.size() - 2];
  const float h = last.station - before.station, k = last.value - before.value;
  // Three points past the end so the last interval has slopes on both sides.
  for (float f : {0.1f, 0.2f, 0.3f}) tags.push_back({last.station + f * h, last.value + f * k});
  for (const SplineNode& n : tags) {
    s.x_.push_back(n.station);
    s.y_.push_back(n.value);
  }
  const size_t n = tags.size();
  // Interval slopes with two extra at each end: m_[j + 2] is the slope of
  // interval j (from node j to j + 1).
  std::vector<float> m(n - 1 + 4);
  for (size_t j = 0; j + 1 < n; ++j) m[j + 2] = (s.y_[j + 1] - s.y_[j]) / (s.x_[j + 1] - s.x_[j]);
  m[1] = 2 * m[2] - m[3];
  m[0] = 2 * m[1] - m[2];
  m[n + 1] = 2 * m[n] - m[n - 1];
  m[n + 2] = 2 * m[n + 1] - m[n];
  s.m_ = m;
  s.t_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Node i sits between intervals i - 1 (m[i + 1]) and i (m[i + 2]).
    const float mi = m[i + 2], mPrev = m[i + 1], mPrev2 = m[i], mNext = m[i + 3];
    const float w1 = std::fabs(mNext - mi), w2 = std::fabs(mPrev - mPrev2);
    s.t_[i] = (w1 + w2 == 0) ? (mPrev + mi) / 2 : (w1 * mPrev + w2 * mi) / (w1 + w2);
  }
  return s;
}

std::optional<float> TagSpline::At(float station) const {
  if (nodes_ < 3 || !(station >= x_.front() && station <= x_[nodes_ - 1])) return std::nullopt;
  // The interval holding the station: x(i) <= s < x(i + 1); the last tag
  // itself falls in the interval after it, where d is 0.
  const size_t i =
      static_cast<size_t>(std::upper_bound(x_.begin(), x_.end(), station) - x_.begin()) - 1;
  const float d = station - x_[i], hh = x_[i + 1] - x_[i];
  const float mi = m_[i + 2];
  return y_[i] + t_[i] * d + (3 * mi - 2 * t_[i] - t_[i + 1]) * d * d / hh +
         (t_[i] + t_[i + 1] - 2 * mi) * d * d * d / (hh * hh);
}

}  // namespace vel
