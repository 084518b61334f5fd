#pragma once
// What an HPGL stream of the hardcopy draws, read back from its commands:
// strokes and labels in plotter units. The vector files are painted from
// it, so they show exactly the strokes and labels the plotter gets. It
// reads the instructions the plot writes (IN, SI, SP, PW, LT, IW, PA, PU,
// PD, LB with ETX, DI) and skips escape sequences and anything else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct HpglPoint {
  float x = 0, y = 0;
};

struct HpglWindow {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// How a stroke or label is drawn.
struct HpglPen {
  int pen = 0;        // 0: no pen (nothing is drawn)
  int lineType = 0;   // 0 solid, 1-6 the plotter's patterns
  float widthMm = 0;  // 0: the pen's own width (no PW given)
  std::optional<HpglWindow> window;
};

struct HpglStroke {
  HpglPen pen;
  std::vector<HpglPoint> points;  // one point: a dot
};

struct HpglText {
  HpglPen pen;
  HpglPoint at;         // the first character cell's lower left corner
  std::string text;     // as sent (code page 437)
  float charWidth = 0;  // plotter units
  float charHeight = 0;
  float runX = 1, runY = 0;  // the direction of the text
};

struct HpglDrawing {
  std::vector<HpglStroke> strokes;
  std::vector<HpglText> labels;
};

/// Reads a stream; instructions it does not know are skipped.
HpglDrawing ReadHpglDrawing(std::string_view stream);

/// The character size the plotter starts with and SI without parameters
/// gives, in cm.
inline constexpr float kDefaultCharWidthCm = 0.187f;
inline constexpr float kDefaultCharHeightCm = 0.269f;

}  // namespace vel
