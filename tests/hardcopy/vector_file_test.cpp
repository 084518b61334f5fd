#include "hardcopy/vector_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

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

// The PDF's page is written in plotter units: the strokes and the label
// are found with the stream's own numbers, and every object stands where
// the cross-reference table says.
TEST(VectorFileTest, PdfPageIsInPlotterUnitsAndItsTableIsRight) {
  const std::string pdf = *PaintVectorFile(ReadHpglDrawing(kStream), VectorFormat::kPdf);
  EXPECT_NE(pdf.find("/MediaBox [0 0 792 612 ]"), std::string::npos);
  const size_t begin = pdf.find("stream\n") + 7, end = pdf.find("\nendstream");
  const std::string packed = pdf.substr(begin, end - begin);
  uLongf size = 1 << 20;
  std::string page(size, '\0');
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(page.data()), &size,
                       reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
            Z_OK);
  page.resize(size);
  EXPECT_NE(page.find("1016 1016 m\n2032 1016 l\n"), std::string::npos) << page;
  EXPECT_NE(page.find("1016 3048 m\n5080 3048 l\n"), std::string::npos);
  EXPECT_NE(page.find("[60 60 ] 0 d"), std::string::npos) << "line type 2: 1.5 mm dashes";
  EXPECT_NE(page.find("3048 5080 Tm (AB) Tj"), std::string::npos);
  const size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
  ASSERT_EQ(pdf.compare(xref, 4, "xref"), 0);
  for (int object = 1; object <= 5; ++object) {
    const size_t entry = pdf.find("\n", pdf.find("65535 f", xref)) + 1 + (object - 1) * 20;
    const size_t offset = std::stoul(pdf.substr(entry, 10));
    const std::string head = std::to_string(object) + " 0 obj";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << object;
  }
}

}  // namespace
}  // namespace vel::testing
