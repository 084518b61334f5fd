// The exports' fixed-decimal number texts: byte for byte what
// std::to_chars(fixed, decimals) makes, at the edges of the integer path
// (ties, carries, the limit of the fast range, signs, subnormals) and over
// randomized tables of values and decimal counts.

#include "textout/fixed_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vel {
namespace {

std::string Expected(double value, int decimals) {
  char buffer[kFixedDecimalBuffer];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

std::string Written(double value, int decimals) {
  std::string text = "kept:";
  AppendFixedDecimal(text, value, decimals);
  EXPECT_EQ(text.compare(0, 5, "kept:"), 0);
  return text.substr(5);
}

TEST(FixedDecimalTest, EdgesOfTheIntegerPath) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  const struct {
    double value;
    int decimals;
    const char* text;
  } kCases[] = {
      {0.0, 3, "0.000"},
      {-0.0, 3, "-0.000"},  // the sign kept, as to_chars does; the exports drop it
      {-1e-10, 3, "-0.000"},
      {0.0625, 3, "0.062"},  // exact ties go to the even digit
      {0.1875, 3, "0.188"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {-0.125, 2, "-0.12"},
      {0.0005, 3, "0.001"},   // the double is a little above the tie
      {1.0005, 3, "1.000"},   // and this one a little below
      {9.9996, 3, "10.000"},  // carry through every digit
      {999999999.9996, 3, "1000000000.000"},
      {999999999.99999988, 9, "999999999.999999881"},
      {1e9, 3, "1000000000.000"},  // past the integer path
      {-123456789012.345, 3, "-123456789012.345"},
      {12.199f, 3, "12.199"},
      {-3.25f, 9, "-3.250000000"},
      {7530.5678, 7, "7530.5678000"},
      {45.502056666666, 8, "45.50205667"},
      {kSmallest, 9, "0.000000000"},
      {-kSmallest, 0, "-0"},
      {0.5, 0, "0"},
      {1.5, 0, "2"},
      {0.999999999, 8, "1.00000000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
    EXPECT_EQ(Written(c.value, c.decimals), c.text);
    EXPECT_EQ(Written(c.value, c.decimals), Expected(c.value, c.decimals));
  }
  // Huge values take every digit.
  EXPECT_EQ(Written(kMax, 3), Expected(kMax, 3));
  EXPECT_EQ(Written(-kMax, kMaxFixedDecimals), Expected(-kMax, kMaxFixedDecimals));
  EXPECT_EQ(Written(1e300, 0), Expected(1e300, 0));
}

// Values of every magnitude a survey, a grid or a receiver gives, and the
// doubles on both sides of decimal ties, against to_chars.
TEST(FixedDecimalTest, RandomizedTableMatchesToChars) {
  std::mt19937_64 random(19);
  std::uniform_int_distribution<int> decimals(0, kMaxFixedDecimals);
  std::uniform_real_distribution<double> exponent(-12, 11);
  std::uniform_int_distribution<int64_t> units(-2000000000, 2000000000);
  int mismatches = 0;
  for (int i = 0; i < 200000 && mismatches < 10; ++i) {
    const int places = decimals(random);
    double value = 0;
    switch (i % 4) {
      case 0:  // any magnitude
        value = std::pow(10.0, exponent(random)) * (units(random) < 0 ? -1 : 1);
        break;
      case 1:  // a decimal text of a few places, as read from a file
        value = static_cast<double>(units(random)) / std::pow(10.0, i % 7);
        break;
      case 2:  // a float reading
        value = static_cast<float>(static_cast<double>(units(random)) / 1e6);
        break;
      default: {  // next to a tie of the last written decimal
        const double tie =
            (static_cast<double>(units(random) % 100000000) + 0.5) / std::pow(10.0, places);
        const double direction = (i & 4) ? std::numeric_limits<double>::infinity() : 0.0;
        value = (i & 8) ? tie : std::nextafter(tie, direction);
      }
    }
    const std::string written = Written(value, places);
    const std::string expected = Expected(value, places);
    if (written != expected) {
      ++mismatches;
      ADD_FAILURE() << std::hexfloat << value << " with " << places << ": " << written
                    << " against " << expected;
    }
  }
}

TEST(FixedDecimalTest, WritesAtTheGivenPlaceAndReturnsTheEnd) {
  char buffer[kFixedDecimalBuffer + 2] = {};
  buffer[0] = '[';
  char* const end = WriteFixedDecimal(buffer + 1, -42.5, 1);
  *end = ']';
  EXPECT_EQ(std::string(buffer, end + 1), "[-42.5]");
}

}  // namespace
}  // namespace vel
