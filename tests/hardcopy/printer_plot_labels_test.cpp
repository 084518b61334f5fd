// Where the axis labels go: the tic values, the drops and moves of the
// vertical-axis labels for every label position, and the horizontal-axis
// labels at the panel's edges.

#include "hardcopy/printer_plot_labels.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel {
namespace {

std::vector<std::string> Texts(const std::vector<DotLabel>& labels) {
  std::vector<std::string> texts;
  for (const DotLabel& label : labels) texts.push_back(label.text);
  return texts;
}
std::vector<int> Positions(const std::vector<DotLabel>& labels) {
  std::vector<int> positions;
  for (const DotLabel& label : labels) positions.push_back(label.position);
  return positions;
}

TEST(TicValues, UpFromZeroThenDownAndNeverBelowTheMinimum) {
  const struct {
    float tic, maximum, minimum;
    int limit;
    std::vector<float> values;
  } kCases[] = {
      {5, 20, 0, 25, {0, 5, 10, 15, 20}},
      {5, 12, -11, 25, {0, 5, 10, -5, -10}},
      {5, 40, 12, 25, {15, 20, 25, 30, 35, 40}},
      {5, -12, -30, 25, {-15, -20, -25, -30}},
      {1, 100, 0, 25, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      {0, 10, 0, 25, {0}},
      {-2, 10, 0, 25, {0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.tic << " " << c.maximum << " " << c.minimum);
    const std::vector<float> values = TicValues(c.tic, c.maximum, c.minimum, c.limit);
    ASSERT_EQ(values.size(), c.values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], c.values[i]);
  }
}

TEST(TicValues, ATinyTicFarFromZeroIsNotWalkedUpTo) {
  const std::vector<float> values = TicValues(1e-6f, 1e6f, 999999, 25);
  ASSERT_EQ(values.size(), 25u);
  for (float value : values) EXPECT_GE(value, 999999);
}

TEST(DotLabelText, TrimmedTextOfAtMostSixCharacters) {
  EXPECT_EQ(DotLabelText(-12.5f), "-12.5");
  EXPECT_EQ(DotLabelText(0.5f), ".5");
  EXPECT_EQ(DotLabelText(123456.7f), "123456");
  EXPECT_EQ(DotLabelText(1.5e7f), "1.5E+0");
}

// A conductivity axis of 0..20 over 1 inch (3.6 rows per mS/m): tic rows
// 73 (0), 55 (5), 37 (10), 19 (15) and 1 (20), bottom row 73.
struct Vertical {
  char position;
  int axisRow;
  std::vector<std::string> texts;
  std::vector<int> tops;
};

TEST(PlaceVerticalLabels, DropsAndMovesForEveryLabelPosition) {
  const float scale = 1.0f / 20;
  const Vertical kCases[] = {
      // The label of 0 would reach below the bottom row: moved up to 67.
      // The label of 20 would reach above row 1: it starts there, 15 rows
      // from the label before it.
      {'O', 73, {"0", "5", "10", "15", "20"}, {67, 52, 34, 16, 1}},
      {'V', 73, {"0", "5", "10", "15", "20"}, {67, 52, 34, 16, 1}},
      // Inside, the label at the axis (row 37, the value 10) is dropped
      // with "I" and moved just above the axis with "H"; so is the label
      // at the top next to the unit text.
      {'I', 37, {"0", "5", "15"}, {67, 52, 16}},
      {'H', 37, {"0", "5", "10", "15"}, {67, 52, 29, 16}},
      // Six rows above the axis is already clear of it.
      {'H', 73, {"0", "5", "10", "15"}, {67, 52, 34, 16}},
  };
  for (const Vertical& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.position << " axis " << c.axisRow);
    int panelRows = 10;
    const auto labels = placeVerticalLabels(5, 20, 0, scale, c.position, 73, c.axisRow, panelRows);
    EXPECT_EQ(Texts(labels), c.texts);
    EXPECT_EQ(Positions(labels), c.tops);
    EXPECT_EQ(panelRows, 73);
  }
}

TEST(PlaceVerticalLabels, AFirstLabelAboveTheTopIsAlwaysDropped) {
  int panelRows = 0;
  // 0..-20 upside down: the value 0 is at row 1.
  const auto labels = placeVerticalLabels(5, 0, -20, 1.0f / 20, 'O', 73, 73, panelRows);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"-5", "-10", "-15", "-20"}));
  EXPECT_EQ(Positions(labels), (std::vector<int>{16, 34, 52, 67}));
}

class HorizontalLabelsTest : public ::testing::Test {
 protected:
  HorizontalLabelsTest() {
    plot.lengthMin = 0, plot.lengthMax = 200, plot.lengthTicLarge = 50;
    // Left margin 0.5 inch, 8 inches wide on 10-inch paper.
    g.left = 61, g.right = 1021, g.lineLength = 1059, g.labelLeftLimit = 23;
    g.sx = 960.0f / 200, g.axisRow = 73, g.bottomRow = 73, g.panelRows = 73;
  }
  ScreenPlotSettings plot;
  DotPlotGeometry g;
};

TEST_F(HorizontalLabelsTest, OutsideLabelsAreCentredUnderTheirTics) {
  const auto labels = HorizontalLabels(plot, 'O', g);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0", "50", "100", "150", "200"}));
  EXPECT_EQ(Positions(labels), (std::vector<int>{58, 295, 532, 772, 1012}));
  EXPECT_EQ(g.panelRows, 73 + 2 + 6);
}

TEST_F(HorizontalLabelsTest, LabelsThatWouldLeaveThePaperAreDropped) {
  g.left = 1, g.right = 961, g.lineLength = 960, g.labelLeftLimit = 1;
  const auto labels = HorizontalLabels(plot, 'O', g);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"50", "100", "150"}));
}

TEST_F(HorizontalLabelsTest, AnAxisInsideThePanelKeepsItsLabelsInside) {
  g.axisRow = 40;
  const auto labels = HorizontalLabels(plot, 'I', g);
  EXPECT_EQ(Positions(labels).front(), 61 + 5);
  EXPECT_EQ(Positions(labels).back(), 1021 - 1 - 18 - 4);
  EXPECT_EQ(g.panelRows, 73) << "labels above the axis need no more rows";
}

}  // namespace
}  // namespace vel
