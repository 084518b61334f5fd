/*
 * Turns a drawing into the bytes of a one-page PDF held in memory. PdfOfDrawing passes the strokes
 * and then the labels to Content, which writes page operators in plotter units and opens a new
 * graphics state only when the pen changes. The finished text goes through Deflated into PdfFile,
 * which numbers its objects in the order they are added and notes their offsets for the closing
 * table. A failed compression gives an empty string instead of a file.
 */
#include "hardcopy/pdf_page.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "hardcopy/page_geometry.h"
#include "hardcopy/vector_pens.h"

namespace vel {
namespace {

// 1016 / 25.4 makes 40 units to the millimetre, so a 0.35 mm pen is 14 units wide.
constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;
// Courier: every glyph 0.6 em wide, its capitals 0.57 em high.
constexpr double kCourierAdvance = 0.6;
constexpr double kCourierCapHeight = 0.57;

// Numbers as PDF wants them: no exponent, at most three decimals.
void Put(std::string& out, double v) {
  // Infinity and NaN have no number form in PDF, so they are written as 0.
  if (!std::isfinite(v)) v = 0;
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::round(v * 1000) / 1000,
                               std::chars_format::fixed);
  std::string_view text(buffer, static_cast<size_t>(r.ptr - buffer));
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  // A small negative such as -0.0004 rounds to minus zero, which to_chars writes as "-0".
  if (text == "-0") text = "0";
  out.append(text);
  out.push_back(' ');
}

// Two missing windows are the same, a missing and a present one are not. Corners are compared as
// given, so one rectangle named from opposite corners counts as two, which costs only an extra
// group.
bool SameWindow(const std::optional<HpglWindow>& a, const std::optional<HpglWindow>& b) {
  if (!a || !b) return !a && !b;
  return a->x1 == b->x1 && a->y1 == b->y1 && a->x2 == b->x2 && a->y2 == b->y2;
}

bool SamePen(const HpglPen& a, const HpglPen& b) {
  return a.pen == b.pen && a.lineType == b.lineType && a.widthMm == b.widthMm &&
         SameWindow(a.window, b.window);
}

// The page's content: strokes grouped by pen, each group in its own
// graphics state (its clip window, colour, width and dashes).
class Content {
 public:
  // Needs at least one point, since the first is read unchecked; PdfOfDrawing skips empty strokes.
  // The path stays open, so further strokes of the same pen join it and a single S paints them
  // together.
  void Stroke(const HpglStroke& stroke) {
    Select(stroke.pen);
    const HpglPoint& first = stroke.points.front();
    Put(out_, first.x), Put(out_, first.y), out_ += "m\n";
    // A lone point becomes a line to itself, which the round caps set in PdfOfDrawing show as a
    // dot.
    if (stroke.points.size() == 1) Put(out_, first.x), Put(out_, first.y), out_ += "l\n";
    for (size_t i = 1; i < stroke.points.size(); ++i)
      Put(out_, stroke.points[i].x), Put(out_, stroke.points[i].y), out_ += "l\n";
    pathOpen_ = true;
  }

  void Label(const HpglText& label);

  std::string Finish() {
    Close();
    return std::move(out_);
  }

 private:
  // S has to come before Q: painting must happen while the pen's own colour, width and clip are
  // still in force.
  void Close() {
    if (pathOpen_) out_ += "S\n";
    pathOpen_ = false;
    if (selected_) out_ += "Q\n";
    selected_.reset();
  }

  void Select(const HpglPen& pen) {
    if (selected_ && SamePen(*selected_, pen)) return;
    // A clip window can only shrink within a graphics state, so the old state is ended before the
    // next pen sets its own.
    Close();
    selected_ = pen;
    out_ += "q\n";
    if (pen.window) {
      const HpglWindow& w = *pen.window;
      // The re operator takes a corner and a size. Corners (400,300) and (100,100) give 100 100
      // 300 200, whichever comes first.
      Put(out_, std::min(w.x1, w.x2)), Put(out_, std::min(w.y1, w.y2));
      Put(out_, std::fabs(w.x2 - w.x1)), Put(out_, std::fabs(w.y2 - w.y1));
      out_ += "re W n\n";
    }
    const PenColour c = ColourOfPen(pen.pen);
    // Strokes use the RG colour, text the rg colour, so both are set to the pen's.
    Put(out_, c.r), Put(out_, c.g), Put(out_, c.b), out_ += "RG ";
    Put(out_, c.r), Put(out_, c.g), Put(out_, c.b), out_ += "rg ";
    Put(out_, PenWidthMm(pen) * kUnitsPerMm), out_ += "w [";
    for (double d : DashesOf(pen.lineType)) Put(out_, d * kUnitsPerMm);
    out_ += "] 0 d\n";
  }

  std::string out_;
  // Holds a pen exactly while its q still waits for a Q.
  std::optional<HpglPen> selected_;
  bool pathOpen_ = false;
};

// The byte of a character in the font's encoding; what it cannot show is a
// blank.
char PdfByte(unsigned char c) {
  return (c >= 32 && c < 127) ? static_cast<char>(c) : ' ';
}

void Content::Label(const HpglText& label) {
  // A text object may not begin inside a path, so waiting strokes are painted first, even when the
  // label has their pen.
  if (pathOpen_) out_ += "S\n";
  pathOpen_ = false;
  Select(label.pen);
  const double angle = std::atan2(label.runY, label.runX);
  // The font is set at size 1 and the matrix carries the real size: a charWidth of 60 gives sx
  // 100, and a glyph's 0.6 em is 60 units again.
  const double sx = label.charWidth / kCourierAdvance, sy = label.charHeight / kCourierCapHeight;
  out_ += "BT /F1 1 Tf ";
  // The cells stand 1.5 character widths apart: half a width more than
  // the glyph's own advance.
  Put(out_, 0.5 * kCourierAdvance), out_ += "Tc ";
  Put(out_, sx * std::cos(angle)), Put(out_, sx * std::sin(angle));
  Put(out_, -sy * std::sin(angle)), Put(out_, sy * std::cos(angle));
  Put(out_, label.at.x), Put(out_, label.at.y), out_ += "Tm (";
  for (unsigned char c : label.text) {
    const char b = PdfByte(c);
    // These three would end, nest or escape the PDF string if written bare.
    if (b == '(' || b == ')' || b == '\\') out_ += '\\';
    out_ += b;
  }
  out_ += ") Tj ET\n";
}

std::string Deflated(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                Z_BEST_SPEED) != Z_OK) {
    return {};
  }
  // compress2 has replaced the bound in size by the length really written.
  out.resize(size);
  return out;
}

class PdfFile {
 public:
  void Object(const std::string& body) {
    // The offset is noted before the object is written, and the new count is its number, starting
    // at 1.
    offsets_.push_back(out_.size());
    out_ += std::to_string(offsets_.size()) + " 0 obj\n" + body + "\nendobj\n";
  }
  std::string Finish() {
    const size_t xref = out_.size();
    out_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t at : offsets_) {
      std::string n = std::to_string(at);
      // Every table entry must be exactly 20 bytes, so offsets are padded to ten digits: 15
      // becomes 0000000015.
      out_ += std::string(10 - std::min<size_t>(10, n.size()), '0') + n + " 00000 n \n";
    }
    out_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
            " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(out_);
  }

 private:
  std::string out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets_;
};

}  // namespace

std::string PdfOfDrawing(const HpglDrawing& drawing, double widthPoints, double heightPoints) {
  Content content;
  for (const HpglStroke& stroke : drawing.strokes)
    if (!stroke.points.empty()) content.Stroke(stroke);
  for (const HpglText& label : drawing.labels) content.Label(label);
  std::string page;
  const double scale = 72.0 / kUnitsPerInch;  // points per plotter unit
  Put(page, scale), page += "0 0 ", Put(page, scale), page += "0 0 cm 1 J 1 j\n";
  page += content.Finish();
  const std::string stream = Deflated(page);
  if (stream.empty()) return {};
  PdfFile file;
  // The references inside the bodies are fixed numbers, so this order must stay: 1 catalog, 2 page
  // tree, 3 page, 4 contents, 5 font.
  file.Object("<< /Type /Catalog /Pages 2 0 R >>");
  file.Object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string box;
  Put(box, widthPoints), Put(box, heightPoints);
  file.Object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + box +
              "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>");
  file.Object("<< /Length " + std::to_string(stream.size()) + " /Filter /FlateDecode >>\nstream\n" +
              stream + "\nendstream");
  file.Object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  return file.Finish();
}

}  // namespace vel
