/*
 * Builds command lines item by item and sends each one complete. The first item opens a line
 * through Begin, which may wait for the plotter's buffer; End sends it. A failure or Escape makes
 * later items vanish without notice, so callers can write on and check stopped() when it suits
 * them.
 */
#include "hardcopy/hpgl_writer.h"

#include <cstring>

#include "core/number_text.h"

namespace vel {

HpglWriter::HpglWriter(HpglOutput& out, bool softwareHandshake, std::function<bool()> escape)
    : out_(out), software_(softwareHandshake), escape_(std::move(escape)) {}

void HpglWriter::Begin() {
  if (open_) return;
  open_ = true;
  line_.clear();
  if (software_) WaitForBuffer();
}

// Asks until the plotter has room for a line. A plotter that never has
// room is left by Escape; one that stops answering gives the port's
// time-out.
void HpglWriter::WaitForBuffer() {
  while (failure_.ok()) {
    Result<int> free = out_.askFreeBuffer();
    if (!free.ok()) {
      failure_ = free.status();
      return;
    }
    if (*free >= kPlotterBufferNeeded) return;
    if (CheckEscape()) return;
  }
}

HpglWriter& HpglWriter::Zone(std::string_view item) {
  Join(item);
  if (open_) PadToNextZone(line_);
  return *this;
}

HpglWriter& HpglWriter::Zone(float number) {
  return Zone(NumberOf(number));
}

const std::string& HpglWriter::NumberOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const size_t slot = (bits ^ (bits >> 13)) % kCachedNumbers;
  std::string& text = cachedTexts_[slot];
  // Two numbers can share a slot, so the bits are compared. The test for an empty text is needed
  // as well: the bits of 0.0 are 0, just like those of an unused slot.
  if (text.empty() || cachedBits_[slot] != bits) {
    text = HpglNumber(value);
    cachedBits_[slot] = bits;
  }
  return text;
}

HpglWriter& HpglWriter::Join(std::string_view item) {
  if (stopped()) return *this;
  Begin();
  line_ += item;
  return *this;
}

void HpglWriter::End() {
  if (!open_) return;
  // Closed even when stopped, so a half-built line is dropped and cannot run into the end sequence
  // after Resume.
  open_ = false;
  if (stopped()) return;
  if (Status st = out_.writeLine(line_); !st.ok()) failure_ = st;
}

void HpglWriter::Line(std::initializer_list<std::string_view> zoned) {
  size_t left = zoned.size();
  for (std::string_view item : zoned) {
    if (--left > 0)
      Zone(item);
    else
      Join(item);
  }
  End();
}

bool HpglWriter::CheckEscape() {
  if (!escaped_ && failure_.ok() && escape_ && escape_()) escaped_ = true;
  return escaped_;
}

std::string HpglNumber(float value) {
  return NumberOutput(value);
}

}  // namespace vel

namespace vel {

std::string HpglLabel(std::string_view text) {
  std::string label = ";LB";
  // Without the cast, characters from 128 up would be negative where char is signed and turn into
  // blanks.
  for (char ch : text) label.push_back(static_cast<unsigned char>(ch) < 32 ? ' ' : ch);
  label.push_back('\x03');
  return label;
}

}  // namespace vel
