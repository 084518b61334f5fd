#include "platform/memory/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vel {
namespace {

// Lines with an end point further out than this are clipped before plotting.
constexpr long long kClipBeyond = 1 << 14;

// Bresenham from (x, y) over `steps` + 1 pixels, each tested against the
// raster: the routine for lines with an end outside (PlotInside draws the
// same pixels for lines wholly inside).
void PlotChecked(uint8_t* pixels, int width, int height, long long x, long long y, long long dx,
                 long long dy, uint8_t colour, uint16_t style, unsigned& phase) {
  const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const long long ax = std::llabs(dx), ay = std::llabs(dy);
  const long long steps = std::max(ax, ay);
  long long error = (ax > ay ? ax : -ay) / 2;
  for (long long i = 0; i <= steps; ++i) {
    if (style & (0x8000u >> (phase & 15u))) {
      if (static_cast<unsigned long long>(x) < static_cast<unsigned long long>(width) &&
          static_cast<unsigned long long>(y) < static_cast<unsigned long long>(height)) {
        pixels[y * width + x] = colour;
      }
    }
    ++phase;
    const long long e = error;
    if (e > -ax) {
      error -= ay;
      x += sx;
    }
    if (e < ay) {
      error += ax;
      y += sy;
    }
  }
}

// A line with both ends inside, the same pixels as PlotChecked. Its error term
// steps x on every pixel of a flat line and y on every pixel of a steep one
// (y on a tie); negated for a steep line it takes the flat line's form with
// the axes swapped, so one loop serves both: along the longer axis every
// pixel, across it when the error says so. The error is kept less the
// shorter extent, so the step across is taken when it is negative, through a
// mask of its sign rather than a branch: on a curve that step comes at no
// pattern a predictor could learn.
template <bool Solid>
void PlotInside(uint8_t* pixels, long long width, RasterPoint a, RasterPoint b, uint8_t colour,
                uint16_t style, unsigned phase) {
  const long long dx = b.x - a.x, dy = b.y - a.y;
  const long long ax = std::llabs(dx), ay = std::llabs(dy);
  const long long stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -width : width;
  const bool steep = ax <= ay;
  const long long major = steep ? ay : ax, minor = steep ? ax : ay;
  const long long along = steep ? stepY : stepX, across = steep ? stepX : stepY;
  long long error = major / 2 - minor;
  long long at = a.y * width + a.x;
  const unsigned rotate = phase & 15u;  // the pattern turned to its bit for the first pixel
  unsigned bits = rotate == 0 ? style : ((style << rotate) | (style >> (16 - rotate))) & 0xFFFFu;
  for (long long i = 0; i <= major; ++i) {
    if (Solid || (bits & 0x8000u)) pixels[at] = colour;
    bits = ((bits << 1) | (bits >> 15)) & 0xFFFFu;
    const long long turn = error >> 63;  // all ones when the error is negative
    at += along + (across & turn);
    error += (major & turn) - minor;
  }
}

// A solid line of at most kShortReach pixels along each axis is written
// from a table of its pixels after the first: three or seven stores and no
// loop, the pixels past its end standing again on its last one. Curves are
// mostly such lines. The table has 16 x 16 entries, for steps of -8 to 7
// on each axis, so that one test of the two steps or-ed together finds the
// entry; those with a step of -8 are marked long and not drawn from it.
constexpr long long kShortReach = 7;
constexpr long long kShortSide = 16;
constexpr size_t kShortPixels = kShortReach + 1;
static_assert(kShortPixels == 8, "an entry is a length mark and seven pixels");
// Slot 0 of an entry: up to four pixels, up to eight, or not in the table.
constexpr int32_t kUpToFour = 0, kUpToEight = 1, kLong = 2;

// The entry's index, or kShortSide * kShortSide when the line is not in the
// table's range: a step below -8 or above 7 makes a bit above the lowest
// four of either number.
size_t ShortEntry(long long dx, long long dy) {
  const auto ux = static_cast<unsigned long long>(dx + kShortSide / 2);
  const auto uy = static_cast<unsigned long long>(dy + kShortSide / 2);
  if ((ux | uy) >= static_cast<unsigned long long>(kShortSide)) return kShortSide * kShortSide;
  return static_cast<size_t>(uy * kShortSide + ux);
}

// An entry holds the offsets of the line's pixels after its first (which
// is always at offset 0), in its slots 1 to 7, and in slot 0 its length
// mark. The table is walked with PlotChecked's own steps (x and y from the
// error term), so its pixels are that routine's by construction.
std::vector<int32_t> ShortLineTable(long long width) {
  std::vector<int32_t> table;
  for (long long dy = -kShortSide / 2; dy < kShortSide / 2; ++dy) {
    for (long long dx = -kShortSide / 2; dx < kShortSide / 2; ++dx) {
      const size_t start = table.size();
      if (dx < -kShortReach || dy < -kShortReach) {
        table.resize(start + kShortPixels, 0);
        table[start] = kLong;
        continue;
      }
      const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
      const long long ax = std::llabs(dx), ay = std::llabs(dy);
      long long error = (ax > ay ? ax : -ay) / 2, x = 0, y = 0;
      for (long long i = 0; i <= std::max(ax, ay); ++i) {
        table.push_back(static_cast<int32_t>(y * width + x));
        const long long e = error;
        if (e > -ax) error -= ay, x += sx;
        if (e < ay) error += ax, y += sy;
      }
      table.resize(start + kShortPixels, table.back());
      table[start] = std::max(ax, ay) >= 4 ? kUpToEight : kUpToFour;
    }
  }
  return table;
}

// Liang-Barsky: the part of a-b inside [lo, hi] on both axes, as parameters t0 <= t1.
bool ClipParameters(double ax, double ay, double bx, double by, double lox, double loy, double hix,
                    double hiy, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - lox, hix - ax, ay - loy, hiy - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

int Combine(PutAction action, int dst, int src) {
  switch (action) {
    case PutAction::kPset:
      return src;
    case PutAction::kPreset:
      return ~src;
    case PutAction::kAnd:
      return dst & src;
    case PutAction::kOr:
      return dst | src;
    case PutAction::kXor:
      return dst ^ src;
  }
  return src;
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(width), height_(height), indices_(static_cast<size_t>(width) * height, 0) {}

void Raster::reset(int width, int height) {
  width_ = width;
  height_ = height;
  indices_.assign(static_cast<size_t>(width) * height, 0);
}

bool Raster::contains(RasterPoint p) const {
  return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_;
}

int Raster::at(RasterPoint p) const {
  return contains(p) ? indices_[static_cast<size_t>(p.y) * width_ + p.x] : -1;
}

void Raster::set(RasterPoint p, uint8_t colour) {
  if (contains(p)) indices_[static_cast<size_t>(p.y) * width_ + p.x] = colour;
}

// The table for a width, made once for each of the last few widths: the
// screen's pages are made again as the mode changes, and every redraw of
// the plot passes through the text mode.
std::vector<int32_t> ShortLineTableOf(long long width) {
  struct Made {
    long long width;
    std::vector<int32_t> table;
  };
  static thread_local std::vector<Made> made;
  for (const Made& m : made)
    if (m.width == width) return m.table;
  if (made.size() == 4) made.erase(made.begin());
  std::vector<int32_t> table = ShortLineTable(width);
  table.resize(table.size() + kShortPixels, 0);
  table[table.size() - kShortPixels] = kLong;  // lines not in the table
  made.push_back({width, table});
  return table;
}

void Raster::MakeShortLines() {
  shortLines_ = ShortLineTableOf(width_);
  shortLinesWidth_ = width_;
}

void Raster::DrawInside(RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style,
                        unsigned& phase) {
  const unsigned start = phase;  // the pattern's place at the first pixel
  phase += static_cast<unsigned>(std::max(std::llabs(b.x - a.x), std::llabs(b.y - a.y)) + 1);
  if (style != 0xFFFF) {
    PlotInside<false>(indices_.data(), width_, a, b, colour, style, start);
    return;
  }
  // A short solid one (a tic) from the table: its first pixel and the seven
  // after it, those past its end on its last again.
  const int32_t* const entry = ShortLines() + ShortEntry(b.x - a.x, b.y - a.y) * kShortPixels;
  if (entry[0] != kLong) {
    uint8_t* const first = indices_.data() + (a.y * width_ + a.x);
    const int32_t o1 = entry[1], o2 = entry[2], o3 = entry[3];
    const int32_t o4 = entry[4], o5 = entry[5], o6 = entry[6], o7 = entry[7];
    first[0] = colour;
    first[o1] = colour;
    first[o2] = colour;
    first[o3] = colour;
    first[o4] = colour;
    first[o5] = colour;
    first[o6] = colour;
    first[o7] = colour;
  } else if (a.y == b.y) {
    // A long solid row (frames, grid lines, the zero line): its bytes at once.
    std::memset(indices_.data() + a.y * width_ + std::min(a.x, b.x), colour,
                static_cast<size_t>(std::llabs(b.x - a.x) + 1));
  } else {
    PlotInside<true>(indices_.data(), width_, a, b, colour, style, start);
  }
}

void Raster::line(RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style, unsigned& phase) {
  if (contains(a) && contains(b)) {
    DrawInside(a, b, colour, style, phase);
    return;
  }
  const long long steps = std::max(std::llabs(b.x - a.x), std::llabs(b.y - a.y));
  if (std::max(a.x, b.x) < 0 || std::min(a.x, b.x) >= width_ || std::max(a.y, b.y) < 0 ||
      std::min(a.y, b.y) >= height_) {
    phase += static_cast<unsigned>(steps + 1);
    return;
  }
  const auto far = [](const RasterPoint& p) {
    return std::llabs(p.x) > kClipBeyond || std::llabs(p.y) > kClipBeyond;
  };
  if (far(a) || far(b)) {
    // Cut the line to just outside the raster so the loop stays short; the
    // pattern moves on by the pixels cut off at the start.
    double t0 = 0, t1 = 1;
    if (!ClipParameters(double(a.x), double(a.y), double(b.x), double(b.y), -1, -1, width_, height_,
                        t0, t1)) {
      phase += static_cast<unsigned>(steps + 1);
      return;
    }
    const RasterPoint from{RoundToPixel(a.x + t0 * (b.x - a.x)),
                           RoundToPixel(a.y + t0 * (b.y - a.y))};
    const RasterPoint to{RoundToPixel(a.x + t1 * (b.x - a.x)),
                         RoundToPixel(a.y + t1 * (b.y - a.y))};
    phase += static_cast<unsigned>(std::max(std::llabs(from.x - a.x), std::llabs(from.y - a.y)));
    a = from;
    b = to;
  }
  if (contains(a) && contains(b)) {
    DrawInside(a, b, colour, style, phase);
  } else {
    PlotChecked(indices_.data(), width_, height_, a.x, a.y, b.x - a.x, b.y - a.y, colour, style,
                phase);
  }
}

// A straight line whose place across lies outside draws nothing in line()
// either, and a solid one needs no pattern's place.
void Raster::columns(std::span<const long long> xs, long long y1, long long y2, uint8_t colour) {
  const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (top < 0 || bottom >= height_) {
    for (const long long x : xs) {
      unsigned phase = 0;
      line({x, y1}, {x, y2}, colour, 0xFFFF, phase);
    }
    return;
  }
  const long long width = width_;
  uint8_t* const first = indices_.data() + top * width;
  const long long end = (bottom - top + 1) * width;
  for (const long long x : xs) {
    if (x < 0 || x >= width) continue;
    for (long long at = x; at < end + x; at += width) first[at] = colour;
  }
}

void Raster::rows(std::span<const long long> ys, long long x1, long long x2, uint8_t colour) {
  const long long left = std::min(x1, x2), right = std::max(x1, x2);
  if (left < 0 || right >= width_) {
    for (const long long y : ys) {
      unsigned phase = 0;
      line({x1, y}, {x2, y}, colour, 0xFFFF, phase);
    }
    return;
  }
  uint8_t* const first = indices_.data() + left;
  const auto count = static_cast<size_t>(right - left + 1);
  for (const long long y : ys) {
    if (y < 0 || y >= height_) continue;
    std::memset(first + y * width_, colour, count);
  }
}

bool Raster::AllInside(std::span<const RasterPoint> points) const {
  // One test for the whole run: a point is inside when none of x, y and
  // their distances from the last column and row is negative, so the sign
  // of all of them or-ed together tells, with no branch a point.
  const long long lastX = width_ - 1, lastY = height_ - 1;
  long long signs = 0;
  for (const RasterPoint& p : points) signs |= p.x | p.y | (lastX - p.x) | (lastY - p.y);
  return signs >= 0;
}

// A solid run wholly inside: every line ends on the pixel the next starts
// on, which the line before has set (the first point is set here), so each
// line sets only its pixels after the first: the short ones from the table,
// the rest as line() draws them. The offsets are read into registers before
// the first store: a byte store may alias anything, and reading them from
// memory between the stores would make each wait on the one before. Most
// lines of a curve are up to four pixels: three stores, and the next line
// starts at the last.
void Raster::SolidInside(std::span<const RasterPoint> points, uint8_t colour) {
  uint8_t* const pixels = indices_.data();
  const long long width = width_;
  // One entry past the table for lines not in it, marked long.
  const int32_t* const shortLines = shortLines_.data();
  long long ax = points[0].x, ay = points[0].y;
  uint8_t* at = pixels + (ay * width + ax);
  *at = colour;
  const RasterPoint* const end = points.data() + points.size();
  for (const RasterPoint* p = points.data() + 1; p != end; ++p) {
    const long long bx = p->x, by = p->y;
    const int32_t* const entry = shortLines + ShortEntry(bx - ax, by - ay) * kShortPixels;
    const int32_t mark = entry[0];
    if (mark == kUpToFour) {
      const int32_t o1 = entry[1], o2 = entry[2], o3 = entry[3];
      at[o1] = colour;
      at[o2] = colour;
      at[o3] = colour;
      at += o3;
    } else if (mark == kUpToEight) {
      const int32_t o1 = entry[1], o2 = entry[2], o3 = entry[3];
      const int32_t o4 = entry[4], o5 = entry[5], o6 = entry[6], o7 = entry[7];
      at[o1] = colour;
      at[o2] = colour;
      at[o3] = colour;
      at[o4] = colour;
      at[o5] = colour;
      at[o6] = colour;
      at[o7] = colour;
      at += o7;
    } else {
      SolidLong(ax, ay, bx, by, colour);
      at = pixels + (by * width + bx);
    }
    ax = bx;
    ay = by;
  }
}

// Out of SolidInside's loop, and with the ends as four numbers, so that
// the loop keeps them in registers.
void Raster::SolidLong(long long ax, long long ay, long long bx, long long by, uint8_t colour) {
  unsigned phase = 0;
  line({ax, ay}, {bx, by}, colour, 0xFFFF, phase);
}

void Raster::polyline(std::span<const RasterPoint> points, uint8_t colour, uint16_t style) {
  if (points.size() < 2) return;
  if (style == 0xFFFF) {
    ShortLines();
    if (AllInside(points)) {
      SolidInside(points, colour);
      return;
    }
  }
  for (size_t i = 1; i < points.size(); ++i) {
    // The pattern starts afresh on every line.
    unsigned phase = 0;
    line(points[i - 1], points[i], colour, style, phase);
  }
}

void Raster::box(RasterPoint a, RasterPoint b, uint8_t colour, uint16_t style) {
  const long long l = std::min(a.x, b.x), r = std::max(a.x, b.x);
  const long long t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
  unsigned phase = 0;
  if (l == r || t == btm) {
    line({l, t}, {r, btm}, colour, style, phase);
    return;
  }
  line({l, t}, {r, t}, colour, style, phase);
  line({r, t + 1}, {r, btm}, colour, style, phase);
  line({r - 1, btm}, {l, btm}, colour, style, phase);
  if (btm - 1 >= t + 1) line({l, btm - 1}, {l, t + 1}, colour, style, phase);
}

bool Raster::Clamp(RasterPoint a, RasterPoint b, RasterPoint& topLeft,
                   RasterPoint& bottomRight) const {
  topLeft = {std::max(std::min(a.x, b.x), 0LL), std::max(std::min(a.y, b.y), 0LL)};
  bottomRight = {std::min(std::max(a.x, b.x), static_cast<long long>(width_ - 1)),
                 std::min(std::max(a.y, b.y), static_cast<long long>(height_ - 1))};
  return topLeft.x <= bottomRight.x && topLeft.y <= bottomRight.y;
}

bool Raster::fillBox(RasterPoint a, RasterPoint b, uint8_t colour) {
  RasterPoint from, to;
  if (!Clamp(a, b, from, to)) return false;
  for (long long y = from.y; y <= to.y; ++y) {
    std::memset(indices_.data() + y * width_ + from.x, colour,
                static_cast<size_t>(to.x - from.x + 1));
  }
  return true;
}

PixelBlock Raster::getBlock(RasterPoint a, RasterPoint b) const {
  PixelBlock block;
  RasterPoint from, to;
  if (!Clamp(a, b, from, to)) return block;
  block.width = static_cast<int>(to.x - from.x + 1);
  block.height = static_cast<int>(to.y - from.y + 1);
  block.pixels.resize(static_cast<size_t>(block.width) * block.height);
  for (int y = 0; y < block.height; ++y) {
    std::memcpy(&block.pixels[static_cast<size_t>(y) * block.width],
                indices_.data() + (from.y + y) * width_ + from.x, static_cast<size_t>(block.width));
  }
  return block;
}

bool Raster::putBlock(RasterPoint origin, const PixelBlock& block, PutAction action, int mask) {
  if (block.width <= 0 || block.height <= 0 ||
      block.pixels.size() < static_cast<size_t>(block.width) * block.height) {
    return false;
  }
  for (int by = 0; by < block.height; ++by) {
    const long long y = origin.y + by;
    if (y < 0 || y >= height_) continue;
    for (int bx = 0; bx < block.width; ++bx) {
      const long long x = origin.x + bx;
      if (x < 0 || x >= width_) continue;
      uint8_t& dst = indices_[static_cast<size_t>(y) * width_ + x];
      const int src = block.pixels[static_cast<size_t>(by) * block.width + bx];
      dst = static_cast<uint8_t>(Combine(action, dst, src) & mask);
    }
  }
  return true;
}

}  // namespace vel
