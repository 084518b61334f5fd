#include "platform/support/serial_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel {
namespace {

// Takes items (or lines) one after another until none is complete.
std::vector<std::string> TakeEach(ReceivedText& r, bool lines) {
  std::vector<std::string> taken;
  while (auto next = lines ? TakeLine(r) : TakeItem(r)) taken.push_back(*next);
  return taken;
}

TEST(TakeItem, BlanksSkippedUpToCrOrComma) {
  const struct {
    const char* text;
    std::vector<std::string> items;
    const char* left;
  } kCases[] = {
      {"  12, 34\r", {"12", "34"}, ""},
      {"a,,b\r\n", {"a", "", "b"}, ""},  // the LF of CR LF is skipped
      {"\r\r", {"", ""}, ""},
      {"12 34\r", {"12 34"}, ""},  // inner blanks stay
      {"-1\r\n  ", {"-1"}, "  "},  // blanks alone are not an item yet
      {"abc", {}, "abc"},          // incomplete: nothing taken
      {"x\ry", {"x"}, "y"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ReceivedText r{c.text};
    EXPECT_EQ(TakeEach(r, false), c.items);
    EXPECT_EQ(r.pending, c.left);
  }
}

TEST(TakeLine, UpToCrWithTheFollowingLfSkipped) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
    const char* left;
  } kCases[] = {
      {"a, b\r\nc\r", {"a, b", "c"}, ""},  // commas belong to the line
      {"\r\n\r\n", {"", ""}, ""},
      {"  lead\rtail", {"  lead"}, "tail"},  // blanks are kept
      {"a\nb\r", {"a\nb"}, ""},              // an LF not after a CR is kept
      {"open", {}, "open"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    ReceivedText r{c.text};
    EXPECT_EQ(TakeEach(r, true), c.lines);
    EXPECT_EQ(r.pending, c.left);
  }
}

TEST(TakeLine, LfArrivingAfterTheCrIsStillSkipped) {
  ReceivedText r{"one\r"};
  EXPECT_EQ(TakeLine(r), "one");
  r.pending += "\ntwo\r";
  EXPECT_EQ(TakeLine(r), "two");
  r.pending += "\nthree";
  EXPECT_EQ(TakeAll(r), "three");
}

}  // namespace
}  // namespace vel
