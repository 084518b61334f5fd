// Arbitrary bytes as the dot-matrix plot's settings file "PRNT72K.INI",
// read by its parser alone: no plot is printed, so each input costs a
// parse and a write-back. The first byte picks the number of panels the
// plot has at the moment (the file's second line counts only when it was
// saved for as many); the rest is the file. Settings the parser accepts are
// within the ranges the print run divides and counts by, and what leaving
// the menu writes reads back to the same texts and the same lengths (to
// the seven digits the file keeps: a centimetre length, converted to
// inches and back, may move in its last digit).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "hardcopy/printer_plot_settings.h"

namespace {

using vel::fuzz::Check;

bool Length(float inches, bool zeroAllowed) {
  return std::isfinite(inches) && (zeroAllowed ? inches >= 0 : inches > 0) &&
         inches <= vel::kMaxPlotLength;
}

void CheckRanges(const vel::PrinterPlotSettings& s) {
  Check(Length(s.width, false) && Length(s.height, false));
  Check(s.paperWidth >= 1 && s.paperWidth <= vel::kMaxPaperWidth);
  Check(Length(s.panelHeight, false) && Length(s.gap, true));
  Check(Length(s.leftMargin, true) && Length(s.topMargin, true));
}

bool Close(float a, float b) {
  return std::fabs(a - b) <= 1e-5f * std::max(std::fabs(a), std::fabs(b));
}

void CheckSame(const vel::PrinterPlotSettings& a, const vel::PrinterPlotSettings& b) {
  Check(Close(a.width, b.width) && Close(a.height, b.height));
  Check(Close(a.panelHeight, b.panelHeight) && Close(a.gap, b.gap));
  Check(Close(a.leftMargin, b.leftMargin) && Close(a.topMargin, b.topMargin));
  Check(a.paperWidth == b.paperWidth);
}

// The file's texts: all but its two lines of numbers.
std::string_view Texts(std::string_view file) {
  const size_t first = file.find("\r\n");
  return file.substr(file.find("\r\n", first + 2) + 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int panelCount = 1 + data[0] % 8;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto settings = vel::ParsePrinterPlotSettings(text, panelCount);
  if (!settings) return 0;
  CheckRanges(*settings);
  const std::string written = vel::PrinterPlotSettingsText(*settings, panelCount);
  const auto again = vel::ParsePrinterPlotSettings(written, panelCount);
  Check(again.has_value());
  CheckRanges(*again);
  CheckSame(*settings, *again);
  Check(Texts(vel::PrinterPlotSettingsText(*again, panelCount)) == Texts(written));
  return 0;
}
