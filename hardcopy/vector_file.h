#pragma once
// The hardcopy as a vector file for today's printers and viewers: SVG,
// PDF or PNG, painted from the drawing of the HPGL stream, so the file
// shows the same strokes and labels the plotter would draw. Pens become
// colours and widths, line types dash patterns, labels real text.

#include <optional>
#include <string>
#include <string_view>

#include "hardcopy/hpgl_drawing.h"
#include "platform/status.h"

namespace vel {

enum class VectorFormat { kSvg, kPdf, kPng };

/// The format a file name asks for by its extension (any case), if any.
std::optional<VectorFormat> VectorFormatOfName(std::string_view name);

/// The page: landscape letter, the plotter's origin at its lower left.
inline constexpr double kVectorPageWidthInches = 11.0;
inline constexpr double kVectorPageHeightInches = 8.5;
/// Pixels per inch of a PNG page.
inline constexpr double kPngDotsPerInch = 150.0;

/// The file's bytes; 57 (device I/O error) when the library fails.
Result<std::string> PaintVectorFile(const HpglDrawing& drawing, VectorFormat format);

}  // namespace vel
