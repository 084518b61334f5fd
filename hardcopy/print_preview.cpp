#include "hardcopy/print_preview.h"

#include <algorithm>
#include <bit>

#include "platform/support/png_image.h"

namespace vel {

namespace {

constexpr char kEsc = 27;
constexpr double kNormalPitch = 12.0;           // dots per character at 10 per inch
constexpr double kCondensedPitch = 120 / 17.1;  // at 17.1 per inch

// The print head over the paper while the stream is read.
class Head {
 public:
  Head(std::string_view bytes, char printerClass) : bytes_(bytes), ibm_(printerClass == 'I') {}

  // Runs the stream; `page` null measures only (the rows it needs).
  int Run(PreviewPage* page);

 private:
  int Next() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : -1; }
  void Escape(PreviewPage* page);
  void Graphics(PreviewPage* page, int widthPerColumn);
  void Character(PreviewPage* page, unsigned char c);

  std::string_view bytes_;
  size_t at_ = 0;
  bool ibm_;
  double x_ = 0;  // dots from the left edge
  int y_ = 0;     // dot rows from the top
  int spacing_ = 12, pending_ = 12;
  bool condensed_ = false;
  int lowest_ = 0;       // rows down to the last printed one
  bool inText_ = false;  // characters are joining the last text
};

int Head::Run(PreviewPage* page) {
  for (int c = Next(); c >= 0; c = Next()) {
    if (c < 32) inText_ = false;
    switch (c) {
      case kEsc:
        Escape(page);
        break;
      case '\r':
        x_ = 0;
        break;
      case '\n':
        y_ = std::min(y_ + spacing_, kPreviewMaxRows);
        break;
      case '\f':
        y_ = std::min((y_ / kPreviewPageRows + 1) * kPreviewPageRows, kPreviewMaxRows);
        break;
      case 15:
        condensed_ = true;
        break;
      case 18:
        condensed_ = false;
        break;
      default:
        if (c >= 32) Character(page, static_cast<unsigned char>(c));
    }
  }
  return lowest_;
}

void Head::Escape(PreviewPage* page) {
  switch (Next()) {
    case 'A':
      pending_ = std::max(Next(), 0);
      if (!ibm_) spacing_ = pending_;
      break;
    case '2':
      spacing_ = ibm_ ? pending_ : 12;
      break;
    case 'L':
      Graphics(page, 1);
      break;
    case 'K':
      Graphics(page, 2);
      break;
    case '@':
      spacing_ = pending_ = 12, condensed_ = false;
      break;
    default:
      break;  // ESC "O" and the like: nothing to show
  }
}

void Head::Graphics(PreviewPage* page, int widthPerColumn) {
  const int low = Next(), high = Next();
  if (low < 0 || high < 0) return;
  const int count = low + 256 * high;
  for (int i = 0; i < count; ++i) {
    const int byte = Next();
    if (byte < 0) return;
    if (byte != 0) {
      // The lowest pin is the byte's lowest bit that is set.
      lowest_ = std::max(lowest_, y_ + 8 - std::countr_zero(static_cast<unsigned>(byte)));
      if (page != nullptr) page->SetPins(y_ + 1, static_cast<int>(x_) + 1, byte, widthPerColumn);
    }
    x_ += widthPerColumn;
  }
}

void Head::Character(PreviewPage* page, unsigned char c) {
  const double pitch = condensed_ ? kCondensedPitch : kNormalPitch;
  if (page != nullptr) {
    if (c != ' ') page->SetGlyph(y_ + 1, x_, c, pitch);
    // A text starts at its first character that is no blank.
    if (!inText_ && c != ' ')
      page->texts.push_back({y_ + 1, static_cast<int>(x_) + 1, "", condensed_});
    if (!inText_ && c != ' ') inText_ = true;
    if (inText_) page->texts.back().text += static_cast<char>(c);
  }
  if (c != ' ') lowest_ = std::max(lowest_, y_ + 8);
  x_ += pitch;
}

}  // namespace

PreviewPage DecodePrinterStream(std::string_view bytes, int columns, char printerClass) {
  const int needed = Head(bytes, printerClass).Run(nullptr);
  PreviewPage page(columns, std::max(needed, kPreviewPageRows));
  Head(bytes, printerClass).Run(&page);
  return page;
}

bool WritePreviewPng(const PreviewPage& page, const std::string& path) {
  const int width = page.columns();
  const int height = page.rows() * 5 / 3;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int py = 0; py < height; ++py) {
    const int row = py * 3 / 5 + 1;
    for (int column = 1; column <= width; ++column)
      if (page.DotAt(row, column))
        pixels[static_cast<size_t>(py) * static_cast<size_t>(width) +
               static_cast<size_t>(column - 1)] = 1;
  }
  return WritePngIndexed(path, pixels, {0xFFFFFF, 0x000000}, width, height);
}

}  // namespace vel
