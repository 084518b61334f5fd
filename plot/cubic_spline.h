#pragma once
// The smooth curve through tagged readings of the curve editor: a cubic
// between each pair of neighbouring tags whose slopes at the tags are
// weighted means of the neighbouring interval slopes, so a lone outlier
// does not make the curve swing. The curve passes through every tag.

#include <optional>
#include <vector>

namespace vel {

struct SplineNode {
  float station = 0;
  float value = 0;
};

class TagSpline {
 public:
  /// The curve through `tags` (in any order); nothing for fewer than three
  /// tags or two tags at one station.
  static std::optional<TagSpline> Through(std::vector<SplineNode> tags);

  /// The curve's value at `station`; nothing outside the first to the last
  /// tag's station.
  std::optional<float> At(float station) const;

 private:
  std::vector<float> x_, y_, m_, t_;  // nodes, interval slopes, node slopes
  size_t nodes_ = 0;                  // the tags (the appended points excluded)
};

}  // namespace vel
