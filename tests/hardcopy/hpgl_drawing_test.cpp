#include "hardcopy/hpgl_drawing.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vel::testing {
namespace {

TEST(HpglDrawingTest, StrokesFollowThePenAndItsAttributes) {
  const HpglDrawing d = ReadHpglDrawing(
      "\x1b&l1O\r\n\x1b%1B\r\nIN;SI .12 , .18 ;\r\n"
      "SP 2;\r\nPW 0.5;\r\nLT 4.0;\r\nIW 10 , 20 , 30 , 40 ;\r\n"
      "PA 100 , 200 ,PD,\r\nPA 300 , 400 ,\r\nPA 500 , 600 ,\r\nPU;LT;IW;\r\n"
      "SP1;\r\nPA 0 , 0 ,PD, 50 , 0 ,PU;PA 50 , 10 ,PD, 0 , 10 PU;\r\n"
      "PA 0,0; SP0;\r\nPA 9,9,PD,99,99;\r\n\x1b%1A\r\n");
  ASSERT_EQ(d.strokes.size(), 3u) << "nothing is drawn without a pen";
  const HpglStroke& curve = d.strokes[0];
  EXPECT_EQ(curve.points.size(), 3u);
  EXPECT_FLOAT_EQ(curve.points[2].x, 500);
  EXPECT_EQ(curve.pen.pen, 2);
  EXPECT_EQ(curve.pen.lineType, 4);
  EXPECT_FLOAT_EQ(curve.pen.widthMm, 0.5f);
  ASSERT_TRUE(curve.pen.window);
  EXPECT_FLOAT_EQ(curve.pen.window->y2, 40);
  // After "PU;LT;IW;" the pen is solid and unclipped.
  EXPECT_EQ(d.strokes[1].pen.lineType, 0);
  EXPECT_FALSE(d.strokes[1].pen.window);
  EXPECT_FLOAT_EQ(d.strokes[2].points[0].y, 10);
  EXPECT_FLOAT_EQ(d.strokes[2].points[1].x, 0);
}

TEST(HpglDrawingTest, LabelsTakeTheSizeDirectionAndPosition) {
  const HpglDrawing d = ReadHpglDrawing(
      "IN;SP1;SI .1 , .2 ;PA 100 , 200 ;LB12\x03LB3\x03"
      "DI 0,1;PA 10 , 20 ;LBup\x03;DI;SI;PA 0,0;LBx\x03");
  ASSERT_EQ(d.labels.size(), 4u);
  EXPECT_EQ(d.labels[0].text, "12");
  EXPECT_FLOAT_EQ(d.labels[0].charWidth, 40);
  EXPECT_FLOAT_EQ(d.labels[0].charHeight, 80);
  // A label moves the pen on by one and a half character widths a character.
  EXPECT_FLOAT_EQ(d.labels[1].at.x, 100 + 2 * 1.5f * 40);
  EXPECT_FLOAT_EQ(d.labels[2].runX, 0);
  EXPECT_FLOAT_EQ(d.labels[2].runY, 1);
  EXPECT_FLOAT_EQ(d.labels[3].runX, 1);
  EXPECT_FLOAT_EQ(d.labels[3].charHeight, kDefaultCharHeightCm * 400);
}

TEST(HpglDrawingTest, DamagedStreamsNeverStall) {
  for (const char* stream : {"PA", "PA -", "PA +", "LBno end", "\x1b", "PA 1e99,5,PD,3,4",
                             "PD;PA 1,2,3", ";;;,,,", "SP9;PA 1..2,3"}) {
    SCOPED_TRACE(stream);
    const HpglDrawing d = ReadHpglDrawing(stream);
    for (const HpglStroke& s : d.strokes) EXPECT_FALSE(s.points.empty());
  }
}

// Pen and line-type numbers past the whole numbers an int holds (found by
// the fuzzer in "SP" and "LT") are kept at the end of the range, not cast
// into undefined behaviour.
TEST(HpglDrawingTest, HugePenAndLineTypeNumbersStayAtTheEndOfTheRange) {
  struct Case {
    const char* stream;
    int pen, lineType;
  };
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const Case cases[] = {{"SP 55555555555555;LT 1000000000000000000000000000000000000;", kMax, kMax},
                        {"SP 3;LT -5555555555555555555555555;", 3, kMin},
                        {"SP 2147483520;LT -2147483648;", 2147483520, kMin},
                        {"SP 7.9;LT -3.5;", 7, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    const HpglDrawing d = ReadHpglDrawing(std::string("IN;") + c.stream + "PA 0,0,PD,10,10;");
    ASSERT_EQ(d.strokes.size(), 1u);
    EXPECT_EQ(d.strokes[0].pen.pen, c.pen);
    EXPECT_EQ(d.strokes[0].pen.lineType, c.lineType);
  }
  // A pen far below zero is no pen: nothing is drawn.
  EXPECT_TRUE(ReadHpglDrawing("IN;SP -22222222222222;PA 0,0,PD,10,10;").strokes.empty());
}

}  // namespace
}  // namespace vel::testing
