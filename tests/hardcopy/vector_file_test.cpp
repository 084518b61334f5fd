#include "hardcopy/vector_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/support/png_image.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

// A stroke from (1016, 1016) to (2032, 1016): one inch long, one inch above
// and one inch right of the page's lower left corner; a label further up.
constexpr const char* kStream =
    "IN;SP1;PA 1016,1016,PD,2032,1016,PU;SP2;LT2;PA 1016,3048,PD,5080,3048,PU;"
    "SP1;LT;SI .3,.4;PA 3048,5080;LBAB\x03";

TEST(VectorFileTest, EveryFormatPaintsItsFile) {
  const HpglDrawing drawing = ReadHpglDrawing(kStream);
  struct Case {
    VectorFormat format;
    std::string start;
  };
  for (const Case& c : {Case{VectorFormat::kSvg, "<?xml"}, Case{VectorFormat::kPdf, "%PDF-"},
                        Case{VectorFormat::kPng, "\x89PNG"}}) {
    Result<std::string> bytes = PaintVectorFile(drawing, c.format);
    ASSERT_TRUE(bytes.ok()) << c.start;
    EXPECT_EQ(bytes->substr(0, c.start.size()), c.start);
  }
  const std::string svg = *PaintVectorFile(drawing, VectorFormat::kSvg);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos) << "line type 2 is dashed";
  EXPECT_NE(svg.find("width=\"792pt\" height=\"612pt\""), std::string::npos) << "11 x 8.5 in";
}

TEST(VectorFileTest, PictureStandsWhereThePlotterWouldDraw) {
  Result<std::string> png = PaintVectorFile(ReadHpglDrawing(kStream), VectorFormat::kPng);
  ASSERT_TRUE(png.ok());
  TempDir dir;
  {
    std::ofstream out(dir.file("p.png"), std::ios::binary);
    out << *png;
  }
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPngRgb(dir.file("p.png"), rgb, width, height));
  EXPECT_EQ(width, 1650);  // 11 in at 150 dpi
  EXPECT_EQ(height, 1275);
  auto at = [&](double xInches, double yInches) {
    const int x = static_cast<int>(xInches * 150), y = height - static_cast<int>(yInches * 150);
    return rgb[static_cast<size_t>(y) * width + x];
  };
  EXPECT_EQ(at(1.5, 1.0), 0x000000u) << "pen 1 draws black one inch up";
  EXPECT_EQ(at(1.5, 1.2), 0xffffffu);
  EXPECT_EQ(at(2.2, 1.0), 0xffffffu) << "the stroke ends at two inches";
  EXPECT_EQ(at(0.5, 0.5), 0xffffffu);
  // The label's glyphs lie in its character cells above (3, 5) in.
  bool glyph = false;
  for (double x = 3.0; x < 3.4 && !glyph; x += 0.01)
    for (double y = 5.0; y < 5.15 && !glyph; y += 0.01) glyph = at(x, y) != 0xffffffu;
  EXPECT_TRUE(glyph);
}

}  // namespace
}  // namespace vel::testing
