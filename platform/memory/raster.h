#pragma once
// A picture of colour indices, row-major, and the drawing done on it: pixels,
// lines with a 16-bit style, boxes, filled boxes and the get and put of
// blocks. The screen's graphics pages draw through it, and so can any other
// picture made of dots. Positions are whole pixels and may lie far outside;
// only what falls inside is drawn.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.h"

namespace vel {

using RasterPoint = ScreenPixel;

/// The pixel a coordinate falls in (halves round up); NaN and values beyond
/// any raster are held far outside rather than overflowing. Inline: every
/// end of every line passes here.
inline long long RoundToPixel(double v) {
  constexpr double kFarPixel = 1e12;
  if (std::isnan(v)) return static_cast<long long>(-kFarPixel);
  // floor(w) by truncation and a step down for negative fractions: exact
  // for |w| <= kFarPixel, and no library call.
  const double w = std::clamp(v, -kFarPixel, kFarPixel) + 0.5;
  const auto truncated = static_cast<long long>(w);
  return static_cast<double>(truncated) > w ? truncated - 1 : truncated;
}

class Raster {
 public:
  Raster() = default;
  /// `width` x `height` pixels of colour 0.
  Raster(int width, int height);

  /// `width` x `height` pixels of colour 0 again, in the storage it has.
  void reset(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  /// The colour indices, row-major.
  std::vector<uint8_t>& indices() { return indices_; }
  const std::vector<uint8_t>& indices() const { return indices_; }

  bool contains(RasterPoint p) const;
  /// The colour at `p`; -1 outside.
  int at(RasterPoint p) const;
  void set(RasterPoint p, uint8_t colour);
  /// The line from `a` to `b` with both ends: bit 15 of `style` decides the
  /// first pixel, bit 14 the next and so on round. `phase` counts the pixels
  /// passed, also those outside or cut off, so joined lines keep the pattern.
  void line(RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style, unsigned& phase);
  /// A line from each point to the next, each as line() draws it with the
  /// pattern starting afresh. A line with both ends inside is written
  /// straight along the rows, with no test of each pixel.
  void polyline(std::span<const RasterPoint> points, uint8_t colour, uint16_t style);
  /// Solid lines from (x, y1) to (x, y2) for each x, and from (x1, y) to
  /// (x2, y) for each y, each as line() draws it: when the shared ends are
  /// inside, every line inside is written straight, with no rounding or
  /// test of its own.
  void columns(std::span<const long long> xs, long long y1, long long y2, uint8_t colour);
  void rows(std::span<const long long> ys, long long x1, long long x2, uint8_t colour);
  /// The outline through the corners `a` and `b`, clockwise from the top
  /// left, each pixel once, the pattern running on from edge to edge.
  void box(RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style);
  /// False when the box lies wholly outside (nothing drawn).
  bool fillBox(RasterPoint a, RasterPoint b, uint8_t colour);
  /// The pixels between the corners, cut to the raster (empty outside).
  PixelBlock getBlock(RasterPoint a, RasterPoint b) const;
  /// Combines a block with the pixels from `origin`; `mask` keeps the bits a
  /// pixel holds (1 for two colours, 15 for sixteen). False for an empty
  /// block or one whose pixels do not fill it (nothing drawn).
  bool putBlock(RasterPoint origin, const PixelBlock& block, PutAction action, int mask);

 private:
  // The corners ordered and cut to the raster; false when nothing is left.
  bool Clamp(RasterPoint a, RasterPoint b, RasterPoint& topLeft, RasterPoint& bottomRight) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> indices_;
  // line() with both ends inside: no test of each pixel.
  void DrawInside(RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style, unsigned& phase);
  // For a solid polyline: whether every point lies inside, and the run
  // drawn when they all do (the short lines from the table).
  bool AllInside(std::span<const RasterPoint> points) const;
  void SolidInside(std::span<const RasterPoint> points, uint8_t colour);
  [[gnu::noinline]] void SolidLong(long long ax, long long ay, long long bx, long long by,
                                   uint8_t colour);

  // Offsets of the pixels of every short solid line after its first, from
  // that first pixel, for this width (made when first needed, by
  // ShortLines(), with one entry past the table for the lines not in it).
  const int32_t* ShortLines() {
    if (shortLinesWidth_ != width_) MakeShortLines();
    return shortLines_.data();
  }
  void MakeShortLines();
  std::vector<int32_t> shortLines_;
  int shortLinesWidth_ = 0;
};

}  // namespace vel
