#include "hardcopy/vector_file.h"

#include <gtest/gtest.h>

namespace vel::testing {
namespace {

TEST(VectorFileTest, EveryFormatPaintsAFile) {
  const HpglDrawing drawing =
      ReadHpglDrawing("IN;SP1;PA 100,100,PD,1000,1000,PU;PA 50,50;LBAB\x03");
  for (VectorFormat f : {VectorFormat::kSvg, VectorFormat::kPdf, VectorFormat::kPng}) {
    Result<std::string> bytes = PaintVectorFile(drawing, f);
    EXPECT_TRUE(bytes.ok()) << static_cast<int>(f) << " code " << bytes.code();
  }
}

}  // namespace
}  // namespace vel::testing
