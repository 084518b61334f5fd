/*
 * Gives the vector painter its look for a plotter pen: colour by pen number, width in mm and dash
 * pattern by line type. The functions are independent lookups that keep no state.
 */
#include "hardcopy/vector_pens.h"

#include <algorithm>
#include <array>

namespace vel {
namespace {

constexpr double kPenWidthMm = 0.35;  // a plotter pen without a PW width

constexpr std::array<PenColour, 10> kPenColours{{{0, 0, 0},
                                                 {0.85, 0.1, 0.1},
                                                 {0.1, 0.25, 0.85},
                                                 {0.1, 0.6, 0.2},
                                                 {0.7, 0.1, 0.7},
                                                 {0.95, 0.55, 0.0},
                                                 {0.0, 0.65, 0.7},
                                                 {0.55, 0.35, 0.15},
                                                 {0.45, 0.45, 0.45},
                                                 {0.5, 0.5, 0.0}}};

}  // namespace

PenColour ColourOfPen(int pen) {
  // Pen 1 takes entry 0 and pen 11 wraps round to it again. Pen 0 and negative numbers are raised
  // to entry 0 before the cast, which would otherwise turn them into huge indexes.
  return kPenColours[static_cast<size_t>(std::max(pen - 1, 0)) % kPenColours.size()];
}

double PenWidthMm(const HpglPen& pen) {
  return pen.widthMm > 0 ? pen.widthMm : kPenWidthMm;
}

// Lengths alternate on and off, so a pattern needs an even count. Type 4 repeats every 5.3 mm.
std::vector<double> DashesOf(int lineType) {
  switch (lineType) {
    case 1:
      return {0.3, 1.5};
    case 2:
      return {1.5, 1.5};
    case 3:
      return {3.5, 1.5};
    case 4:
      return {3.0, 1.0, 0.3, 1.0};
    case 5:
      return {3.5, 1.0, 1.5, 1.0};
    case 6:
      return {3.0, 0.8, 0.3, 0.8, 0.3, 0.8};
    default:
      return {};
  }
}

}  // namespace vel
