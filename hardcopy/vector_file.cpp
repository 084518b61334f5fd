#include "hardcopy/vector_file.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "hardcopy/page_geometry.h"
#include "hardcopy/pdf_page.h"
#include "hardcopy/vector_pens.h"
#include "platform/support/cp437.h"

namespace vel {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerUnit = kPointsPerInch / kUnitsPerInch;
constexpr double kPointsPerMm = kPointsPerInch / 25.4;

class Painter {
 public:
  explicit Painter(cairo_t* cr, double pageHeightPoints) : cr_(cr), height_(pageHeightPoints) {}

  /// Adds a stroke; strokes of one pen are drawn together.
  void Stroke(const HpglStroke& stroke);
  void Label(const HpglText& label);
  /// Draws the strokes added and not drawn yet.
  void Flush();

 private:
  double X(float x) const { return x * kPointsPerUnit; }
  double Y(float y) const { return height_ - y * kPointsPerUnit; }
  bool Selected(const HpglPen& pen) const;
  void Select(const HpglPen& pen);

  cairo_t* cr_;
  double height_;
  std::optional<HpglPen> selected_;
  bool pending_ = false;  // strokes of the selected pen not yet drawn
};

bool SameWindow(const std::optional<HpglWindow>& a, const std::optional<HpglWindow>& b) {
  if (!a || !b) return !a && !b;
  return a->x1 == b->x1 && a->y1 == b->y1 && a->x2 == b->x2 && a->y2 == b->y2;
}

// Sets the pen's colour, width, dashes and window, unless they are set
// already: a plot has thousands of strokes of few pens.
bool Painter::Selected(const HpglPen& pen) const {
  return selected_ && selected_->pen == pen.pen && selected_->lineType == pen.lineType &&
         selected_->widthMm == pen.widthMm && SameWindow(selected_->window, pen.window);
}

void Painter::Flush() {
  if (pending_) cairo_stroke(cr_);
  pending_ = false;
}

void Painter::Select(const HpglPen& pen) {
  if (Selected(pen)) return;
  Flush();
  selected_ = pen;
  cairo_reset_clip(cr_);
  if (pen.window) {
    const HpglWindow& w = *pen.window;
    cairo_rectangle(cr_, X(std::min(w.x1, w.x2)), Y(std::max(w.y1, w.y2)),
                    std::abs(w.x2 - w.x1) * kPointsPerUnit, std::abs(w.y2 - w.y1) * kPointsPerUnit);
    cairo_clip(cr_);
  }
  const PenColour c = ColourOfPen(pen.pen);
  cairo_set_source_rgb(cr_, c.r, c.g, c.b);
  const double width = PenWidthMm(pen) * kPointsPerMm;
  cairo_set_line_width(cr_, width);
  std::vector<double> dashes = DashesOf(pen.lineType);
  for (double& d : dashes) d *= kPointsPerMm;
  cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0);
}

void Painter::Stroke(const HpglStroke& stroke) {
  Select(stroke.pen);
  const HpglPoint& first = stroke.points.front();
  cairo_move_to(cr_, X(first.x), Y(first.y));
  if (stroke.points.size() == 1) cairo_line_to(cr_, X(first.x), Y(first.y));
  for (size_t i = 1; i < stroke.points.size(); ++i) {
    cairo_line_to(cr_, X(stroke.points[i].x), Y(stroke.points[i].y));
  }
  pending_ = true;
}

// Each character in its own cell of the plotter's pitch (1.5 character
// widths), the glyph scaled to the cell's height and width. The label's
// glyphs go out in one call: a call per glyph makes a PDF of a full plot
// several times slower.
void Painter::Label(const HpglText& label) {
  Flush();
  Select(label.pen);
  const double angle = std::atan2(label.runY, label.runX);
  cairo_select_font_face(cr_, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t font;
  // A monospaced capital stands about 0.73 em high and 0.6 em wide; the
  // glyphs turn with the label's run.
  cairo_matrix_init_rotate(&font, -angle);
  cairo_matrix_scale(&font, label.charWidth * kPointsPerUnit / 0.6,
                     label.charHeight * kPointsPerUnit / 0.73);
  cairo_set_font_matrix(cr_, &font);
  const std::string text = Cp437ToUtf8(label.text);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), 0, 0, text.c_str(),
                                       static_cast<int>(text.size()), &glyphs, &count, nullptr,
                                       nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  const double pitch = 1.5 * label.charWidth;
  const int cells = std::min(count, static_cast<int>(label.text.size()));
  for (int i = 0; i < cells; ++i) {
    glyphs[i].x = X(label.at.x + static_cast<float>(pitch * i * label.runX));
    glyphs[i].y = Y(label.at.y + static_cast<float>(pitch * i * label.runY));
  }
  cairo_show_glyphs(cr_, glyphs, cells);
  cairo_glyph_free(glyphs);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Paint(cairo_surface_t* surface, const HpglDrawing& drawing, double scale) {
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (scale != 1.0) {  // an image has no paper: white under the plot
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  Painter painter(cr, kVectorPageHeightInches * kPointsPerInch);
  for (const HpglStroke& stroke : drawing.strokes) painter.Stroke(stroke);
  painter.Flush();
  for (const HpglText& label : drawing.labels) painter.Label(label);
  cairo_show_page(cr);
  cairo_destroy(cr);
}

// The text of the labels loads the font library's tables once; they are
// given back when the program ends, so a leak checker sees nothing held.
void ReleaseFontTablesAtExit() {
  static const bool registered = [] {
    std::atexit([] {
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

std::optional<VectorFormat> VectorFormatOfName(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext;
  for (char c : name.substr(dot + 1)) ext.push_back(static_cast<char>(std::toupper(c)));
  if (ext == "SVG") return VectorFormat::kSvg;
  if (ext == "PDF") return VectorFormat::kPdf;
  if (ext == "PNG") return VectorFormat::kPng;
  return std::nullopt;
}

Result<std::string> PaintVectorFile(const HpglDrawing& drawing, VectorFormat format) {
  ReleaseFontTablesAtExit();
  const double w = kVectorPageWidthInches * kPointsPerInch;
  const double h = kVectorPageHeightInches * kPointsPerInch;
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  double scale = 1.0;
  if (format == VectorFormat::kSvg) {
    surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, w, h);
  } else if (format == VectorFormat::kPdf) {
    bytes = PdfOfDrawing(drawing, w, h);
    if (bytes.empty()) return Status::Fail(err::kDeviceIo);
    return bytes;
  } else {
    scale = kPngDotsPerInch / kPointsPerInch;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w * scale),
                                         static_cast<int>(h * scale));
  }
  Paint(surface, drawing, scale);
  if (format == VectorFormat::kPng) {
    cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
  }
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || bytes.empty()) return Status::Fail(err::kDeviceIo);
  return bytes;
}

}  // namespace vel
