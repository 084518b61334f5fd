#include "hardcopy/print_preview.h"

#include <algorithm>

#include "platform/support/font.h"
#include "platform/support/png_image.h"

namespace vel {

PreviewPage::PreviewPage(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::clamp(rows, 1, kPreviewMaxRows)),
      dots_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), false) {}

bool PreviewPage::DotAt(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
  return dots_[static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column - 1)];
}

void PreviewPage::SetDot(int row, int column) {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  dots_[static_cast<size_t>(row - 1) * static_cast<size_t>(columns_) +
        static_cast<size_t>(column - 1)] = true;
  lastUsed_ = std::max(lastUsed_, row);
}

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
    const int column = static_cast<int>(x_) + 1;
    for (int pin = 0; pin < 8; ++pin) {
      if (!((byte >> (7 - pin)) & 1)) continue;
      lowest_ = std::max(lowest_, y_ + pin + 1);
      if (page == nullptr) continue;
      for (int w = 0; w < widthPerColumn; ++w) page->SetDot(y_ + pin + 1, column + w);
    }
    x_ += widthPerColumn;
  }
}

void Head::Character(PreviewPage* page, unsigned char c) {
  const double pitch = condensed_ ? kCondensedPitch : kNormalPitch;
  if (page != nullptr) {
    if (c != ' ') {
      const auto& glyph = Font8x8().glyphs[c];
      for (int row = 0; row < 8; ++row)
        for (int px = 0; px < 8; ++px)
          if ((glyph[static_cast<size_t>(row)] >> (7 - px)) & 1)
            page->SetDot(y_ + row + 1, static_cast<int>(x_ + px * pitch / 8) + 1);
    }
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
