// The per-line answers of the contour subcommand, read from their texts.

#include <gtest/gtest.h>

#include "cli/contour_command.h"

namespace vel::cli {
namespace {

TEST(ParseLineAnswer, TakesTheFormsOfEachGeometry) {
  struct Case {
    const char* text;
    int geometry;
    bool ok;
    std::string name;
    std::optional<float> coordinate;
    std::array<float, 4> points;
    std::optional<float> number;
  };
  const Case kCases[] = {
      {"100=40", 2, true, "100", 40.0f, {}, {}},
      {"L 7=-12.5", 4, true, "L 7", -12.5f, {}, {}},
      {"A=0,0,0,100", 5, true, "A", {}, {0, 0, 0, 100}, {}},
      {"A=1.5,2,3,-4,7", 5, true, "A", {}, {1.5f, 2, 3, -4}, 7.0f},
      {"=40", 2, false, "", {}, {}, {}},            // no name
      {"100", 2, false, "", {}, {}, {}},            // no value
      {"100=", 2, false, "", {}, {}, {}},           // empty value
      {"100=4x", 2, false, "", {}, {}, {}},         // not a number
      {"100=4,5", 4, false, "", {}, {}, {}},        // two values
      {"A=0,0,0", 5, false, "", {}, {}, {}},        // three values
      {"A=0,0,0,1,2,3", 5, false, "", {}, {}, {}},  // six values
      {"A=0,0,,1", 5, false, "", {}, {}, {}},       // an empty one
      {"A=0,0,0,1,", 5, false, "", {}, {}, {}},     // a trailing comma
      {"100=40", 1, false, "", {}, {}, {}},         // geometry 1 asks nothing
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string name;
    LineAnswers answers;
    ASSERT_EQ(ParseLineAnswer(c.text, c.geometry, name, answers), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(answers.lineCoordinate, c.coordinate);
    if (c.geometry == 5) {
      EXPECT_EQ((std::array<float, 4>{answers.x0, answers.y0, answers.x1, answers.y1}), c.points);
    }
    EXPECT_EQ(answers.lineNumber, c.number);
  }
}

}  // namespace
}  // namespace vel::cli
