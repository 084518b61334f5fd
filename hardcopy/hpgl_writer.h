#pragma once
// Writes the command lines of an HPGL stream. Items of a line stand in
// 14-column print zones: Zone() pads to the next zone after the item, Join()
// writes it directly after the last. A line may be left open and continued
// by the next items. The writer keeps the first failure and whether Escape
// ended the plot, and writes nothing more after either (the end sequence
// excepted, see Resume).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/hpgl_output.h"

namespace vel {

class HpglWriter {
 public:
  /// `escape` is asked now and then without waiting; true ends the plot.
  HpglWriter(HpglOutput& out, bool softwareHandshake, std::function<bool()> escape);

  /// Appends an item, then blanks up to the next print zone ("a | b").
  HpglWriter& Zone(std::string_view item);
  HpglWriter& Zone(float number);
  /// Appends an item directly ("a ; b").
  HpglWriter& Join(std::string_view item);
  /// Ends the line: it is written with CR LF.
  void End();
  /// Appends the items of a whole line and ends it; each item but the last
  /// is followed by blanks up to the next zone.
  void Line(std::initializer_list<std::string_view> zoned);

  /// Asks the keyboard (see the constructor) at a point where Escape may
  /// end the plot; true once it has.
  bool CheckEscape();
  /// True when nothing more is to be written: a failure or Escape.
  bool stopped() const { return !failure_.ok() || escaped_; }
  bool escaped() const { return escaped_; }
  Status failure() const { return failure_; }
  /// After Escape: lets the end sequence be written.
  void Resume() { escaped_ = false; }

 private:
  void Begin();
  void WaitForBuffer();
  const std::string& NumberOf(float value);

  HpglOutput& out_;
  bool software_;
  std::function<bool()> escape_;
  std::string line_;
  bool open_ = false;
  bool escaped_ = false;
  Status failure_;
  // The texts of recent numbers by their bits: the x of a station comes
  // again on every line of a survey, and its text need not be made anew.
  static constexpr size_t kCachedNumbers = 4096;
  std::vector<uint32_t> cachedBits_ = std::vector<uint32_t>(kCachedNumbers, 0);
  std::vector<std::string> cachedTexts_ = std::vector<std::string>(kCachedNumbers);
};

/// ";LB" ; text ; ETX. A control character in the text (a title or a
/// comment from a data file may hold one) would end the label early or send
/// the rest as commands, so it goes as a blank.
std::string HpglLabel(std::string_view text);

/// A number of a command line: the plain number form.
std::string HpglNumber(float value);

}  // namespace vel
