/*
 * Places a small framed box in the screen half opposite a given point, both across and down.
 */
#include "plot/editor_box.h"

#include <cmath>

namespace vel {
namespace {

constexpr int kWidth = 112;
constexpr int kHeight = 54;

int RoundHalfEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

BoxPlace PlaceBoxAway(double px, double py, int height) {
  const double left = px > 320 ? 96 : 424;
  const double top = py > height / 2.0 ? height / 8.0 : RoundHalfEven(0.6 * height);
  // For the point (600, 280) at height 350, 96 and 43.75 give m = 12 and n = 5: pixel (92, 36),
  // row 6, column 13.
  const int m = RoundHalfEven(left / 8), n = RoundHalfEven(top / 8);
  return {8 * m - 4, 8 * n - 4, n + 1, m + 1};
}

EditorBox::EditorBox(Screen& screen, BoxPlace place)
    : place_(place),
      area_(screen, place.left, place.top, place.left + kWidth, place.top + kHeight) {
  area_.ClearAndFrame(colour::kYellow);
}

}  // namespace vel
