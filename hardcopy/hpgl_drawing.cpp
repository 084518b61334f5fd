/*
 * Parses a plotter stream into strokes and labels. Read scans for two-letter mnemonics and
 * Instruction takes their parameters and updates the pen, position and label state. Points collect
 * in stroke_ until EndStroke moves them to the drawing. Each stroke carries one copy of the pen,
 * so an instruction that may change its look closes the open stroke first.
 */
#include "hardcopy/hpgl_drawing.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "hardcopy/page_geometry.h"

namespace vel {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kEtx = '\x03';

// A pen or line-type number: the parameter cut to a whole number, one past
// the range of int kept at its end (and one that is no number at 0), as a
// damaged stream may hold any number.
int WholeParameter(float value) {
  if (std::isnan(value)) return 0;
  // 2147483648 is the first float above the range of int; casting it or anything larger would be
  // undefined behaviour.
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Works for one stream: it keeps a view of the text, which must outlive it, and Read moves the
// result out, so it is called once.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  HpglDrawing Read();

 private:
  void SkipEscape();
  std::vector<float> Parameters();
  void Instruction(char a, char b);
  void Label();
  void Initialise();
  void PointsTo(const std::vector<float>& p);
  void PenState(bool down, const std::vector<float>& p);
  void EndStroke();

  std::string_view s_;
  size_t at_ = 0;
  HpglDrawing drawing_;
  HpglPen pen_;
  HpglPoint position_;
  bool down_ = false;
  float charWidth_ = kDefaultCharWidthCm * kUnitsPerCm;
  float charHeight_ = kDefaultCharHeightCm * kUnitsPerCm;
  float runX_ = 1, runY_ = 0;
  std::optional<HpglStroke> stroke_;
};

// An escape sequence of the printer's language (ESC % 1 B, ESC & l 1 O) or
// a device-control query (ESC . B ;) ends at its first capital letter.
void Reader::SkipEscape() {
  ++at_;
  while (at_ < s_.size() && !std::isupper(static_cast<unsigned char>(s_[at_]))) ++at_;
  if (at_ < s_.size()) ++at_;
  // The closing semicolon of a sequence such as ESC . B ; is taken too.
  if (at_ < s_.size() && s_[at_] == ';') ++at_;
}

std::vector<float> Reader::Parameters() {
  std::vector<float> values;
  while (at_ < s_.size()) {
    const char c = s_[at_];
    if (c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t') {
      ++at_;
      continue;
    }
    // A semicolon ends the list and is consumed, while a letter ends it and stays for Read, so
    // "PA10,20,PD," yields two instructions.
    if (c == ';') {
      ++at_;
      break;
    }
    if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      // from_chars accepts no leading plus, so it is stepped over.
      const size_t start = at_ + (c == '+' ? 1 : 0);
      size_t end = start;
      while (end < s_.size() &&
             (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '.' ||
              s_[end] == '-' || s_[end] == 'E' || (s_[end] == '+' && end > start))) {
        ++end;
      }
      float v = 0;
      auto [stop, ec] = std::from_chars(s_.data() + start, s_.data() + end, v);
      // The scan above only bounds the text; from_chars decides where the number stops, so "10-20"
      // gives 10 and then -20. If nothing converts, jumping to end keeps the loop moving.
      at_ = stop > s_.data() + start ? static_cast<size_t>(stop - s_.data()) : end;
      if (ec == std::errc() && std::isfinite(v)) values.push_back(v);
      continue;
    }
    break;  // the next instruction
  }
  return values;
}

void Reader::EndStroke() {
  if (stroke_ && !stroke_->points.empty()) drawing_.strokes.push_back(std::move(*stroke_));
  // A moved-from optional still counts as holding a value, so it must be reset.
  stroke_.reset();
}

void Reader::PointsTo(const std::vector<float>& p) {
  // Coordinates go in pairs; an odd one left over is ignored.
  for (size_t i = 0; i + 1 < p.size(); i += 2) {
    const HpglPoint next{p[i], p[i + 1]};
    if (down_ && pen_.pen > 0) {
      // Opens a stroke when an instruction such as LT closed the last one with the pen still down.
      // Starting at the current position leaves no break in the line.
      if (!stroke_) stroke_ = HpglStroke{pen_, {position_}};
      stroke_->points.push_back(next);
    } else {
      EndStroke();
    }
    position_ = next;
  }
}

void Reader::PenState(bool down, const std::vector<float>& p) {
  if (!down) EndStroke();
  down_ = down;
  // Opened even without coordinates, so PD followed by PU leaves a stroke of one point.
  if (down && pen_.pen > 0 && !stroke_) stroke_ = HpglStroke{pen_, {position_}};
  PointsTo(p);
}

void Reader::Initialise() {
  // What has been drawn so far is kept; only the state goes back to its defaults.
  EndStroke();
  pen_ = HpglPen{};
  down_ = false;
  position_ = {};
  charWidth_ = kDefaultCharWidthCm * kUnitsPerCm;
  charHeight_ = kDefaultCharHeightCm * kUnitsPerCm;
  runX_ = 1;
  runY_ = 0;
}

void Reader::Label() {
  // A label without its end mark takes the rest of the stream.
  const size_t end = s_.find(kEtx, at_);
  const std::string_view text = s_.substr(at_, end == std::string_view::npos ? end : end - at_);
  at_ = end == std::string_view::npos ? s_.size() : end + 1;
  EndStroke();
  if (pen_.pen > 0 && !text.empty()) {
    drawing_.labels.push_back(
        {pen_, position_, std::string(text), charWidth_, charHeight_, runX_, runY_});
  }
  // The position moves on even when pen 0 draws nothing: three characters of width 100 advance it
  // 450 units along the writing direction.
  const float advance = 1.5f * charWidth_ * static_cast<float>(text.size());
  position_.x += advance * runX_;
  position_.y += advance * runY_;
}

void Reader::Instruction(char a, char b) {
  const std::string mnemonic{static_cast<char>(std::toupper(a)),
                             static_cast<char>(std::toupper(b))};
  // Must come before Parameters, which would swallow digits, commas and semicolons belonging to
  // the text.
  if (mnemonic == "LB") return Label();
  const std::vector<float> p = Parameters();
  if (mnemonic == "IN") return Initialise();
  if (mnemonic == "PA") return PointsTo(p);
  if (mnemonic == "PD") return PenState(true, p);
  if (mnemonic == "PU") return PenState(false, p);
  if (mnemonic != "SP" && mnemonic != "PW" && mnemonic != "LT" && mnemonic != "IW" &&
      mnemonic != "SI" && mnemonic != "DI") {
    return;
  }
  EndStroke();
  if (mnemonic == "SP") {
    pen_.pen = p.empty() ? 0 : WholeParameter(p[0]);
  } else if (mnemonic == "PW") {
    pen_.widthMm = p.empty() ? 0 : p[0];
  } else if (mnemonic == "LT") {
    pen_.lineType = p.empty() ? 0 : WholeParameter(p[0]);
  } else if (mnemonic == "IW") {
    // Fewer than four corners, as in a bare IW, removes the window.
    if (p.size() >= 4)
      pen_.window = HpglWindow{p[0], p[1], p[2], p[3]};
    else
      pen_.window.reset();
  } else if (mnemonic == "SI") {
    charWidth_ = (p.size() >= 2 ? p[0] : kDefaultCharWidthCm) * kUnitsPerCm;
    charHeight_ = (p.size() >= 2 ? p[1] : kDefaultCharHeightCm) * kUnitsPerCm;
  } else if (mnemonic == "DI") {
    const float run = p.size() >= 2 ? p[0] : 1, rise = p.size() >= 2 ? p[1] : 0;
    const float length = std::hypot(run, rise);
    // Scaled to length 1, so that the label advance depends on the character width alone: DI3,4
    // becomes 0.6, 0.8, and a zero direction falls back to horizontal.
    runX_ = length > 0 ? run / length : 1;
    runY_ = length > 0 ? rise / length : 0;
  }
}

HpglDrawing Reader::Read() {
  while (at_ < s_.size()) {
    const char c = s_[at_];
    if (c == kEsc) {
      SkipEscape();
    } else if (std::isalpha(static_cast<unsigned char>(c)) && at_ + 1 < s_.size() &&
               std::isalpha(static_cast<unsigned char>(s_[at_ + 1]))) {
      // Steps past both letters first, so that Instruction starts reading at the parameters.
      at_ += 2;
      Instruction(c, s_[at_ - 1]);
    } else {
      ++at_;
    }
  }
  // Keeps the last stroke of a stream that ends with the pen down.
  EndStroke();
  return std::move(drawing_);
}

}  // namespace

HpglDrawing ReadHpglDrawing(std::string_view stream) {
  return Reader(stream).Read();
}

}  // namespace vel
