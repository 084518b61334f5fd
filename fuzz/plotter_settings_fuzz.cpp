// Arbitrary bytes as "PLOT72K.INI": whatever the file holds, the settings
// read from it must give a plot with finite, positive sizes and pens and
// line types within their tables. The same bytes as an HPGL stream must
// read back into strokes and labels without stalling.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/memory_folders.h"
#include "hardcopy/hpgl_drawing.h"
#include "hardcopy/plotter_settings.h"

namespace {

using vel::fuzz::Check;

bool Length(float inches) {
  return std::isfinite(inches) && std::abs(inches) <= vel::kLargestLengthInches;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return vel::fuzz::PreferMemoryFolders();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vel::testing::TempDir& dir = vel::fuzz::RunFolder().dir;
  vel::PosixFiles& files = vel::fuzz::RunFolder().files;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(dir.file(vel::kPlotterSettingsFile), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  for (int panels : {1, 3}) {
    const vel::PlotterSettings s = vel::ReadPlotterSettings(files, vel::kPlotterSettingsFile,
                                                            vel::PlotterKind::kPlotter, panels);
    Check(s.width > 0 && Length(s.width) && s.height > 0 && Length(s.height));
    Check(s.panelHeight > 0 && Length(s.panelHeight) && s.gap >= 0 && Length(s.gap));
    Check(Length(s.leftMargin) && Length(s.topMargin));
    Check(s.labelWidth > 0 && s.labelWidth <= vel::kLargestLabelCm);
    Check(s.labelHeight > 0 && s.labelHeight <= vel::kLargestLabelCm);
    Check(s.smoothing >= 0 && s.smoothing <= 9 && std::abs(s.markers) <= 1);
    Check(s.pageOrientation == "H");
    for (int k = 0; k <= vel::kMaxLines; ++k) {
      for (int c = 1; c <= 2; ++c) {
        Check(s.tables.pen[k][c] >= 0 && s.tables.pen[k][c] <= vel::kLargestPen);
        Check(s.tables.lineType[k][c] >= 0 && s.tables.lineType[k][c] <= vel::kSolidLineType);
      }
    }
  }
  const vel::HpglDrawing drawing = vel::ReadHpglDrawing(bytes);
  for (const vel::HpglStroke& stroke : drawing.strokes) Check(!stroke.points.empty());
  return 0;
}
