#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace vel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr double kLargestSingle = std::numeric_limits<float>::max();

struct FloatCase {
  float value;
  const char* expected;
};

TEST(NumberOutputTest, PrintsTheClassicPlainForm) {
  const FloatCase kCases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {-1.234f, "-1.234 "},
      {1.0f / 3.0f, " .3333333 "},
      {100.0f, " 100 "},
      {12.5f, " 12.5 "},
      {7000.5f, " 7000.5 "},
      {-3.0f, "-3 "},
      // Float artefacts must not show: rounded to 7 digits in decimal.
      {0.1f, " .1 "},
      {3.3f, " 3.3 "},
      {515.7f, " 515.7 "},
      {-0.7f, "-.7 "},
      // Largest fixed forms and the first exponent forms.
      {1234567.0f, " 1234567 "},
      {9999999.0f, " 9999999 "},
      {12345678.0f, " 1.234568E+07 "},
      {1e7f, " 1E+07 "},
      {15000000.0f, " 1.5E+07 "},
      {1e20f, " 1E+20 "},
      {-1e20f, "-1E+20 "},
      // Zeros after the point count as digit positions.
      {0.001f, " .001 "},
      {0.0012345f, " .0012345 "},
      {0.00012345f, " 1.2345E-04 "},
      {-0.00012345f, "-1.2345E-04 "},
      {1e-7f, " .0000001 "},
      {1e-8f, " 1E-08 "},
      {1.234568e-05f, " 1.234568E-05 "},
      // Rounding to 7 digits may carry into a new leading digit.
      {0.99999994f, " .9999999 "},
      {1.9999999f, " 2 "},
      {-0.00999999977f, "-.01 "},
      {99999992.0f, " 9.999999E+07 "},
      // Range ends of single precision.
      {std::numeric_limits<float>::max(), " 3.402823E+38 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
      {kInf, " INF "},
      {-kInf, "-INF "},
      {kNan, " NAN "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NumberOutput(c.value), c.expected) << "value " << c.value;
  }
}

TEST(NumberOutputTest, TextFormsDropTheBlanks) {
  const struct {
    float value;
    const char* text;
    const char* trimmed;
  } kCases[] = {
      {0.5f, " .5", ".5"},
      {-3.0f, "-3", "-3"},
      {12.5f, " 12.5", "12.5"},
      {0.0f, " 0", "0"},
      {-1.5e7f, "-1.5E+07", "-1.5E+07"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NumberText(c.value), c.text);
    EXPECT_EQ(TrimmedNumberText(c.value), c.trimmed);
  }
}

// What the number text says must read back to the same text: the listing
// and the readers of written files meet through these two functions.
TEST(NumberOutputTest, TextReadsBackToTheSameText) {
  float value = 1.2345679e-12f;
  for (int i = 0; i < 2000; ++i) {
    for (float signedValue : {value, -value}) {
      const std::string text = NumberText(signedValue);
      const auto back = static_cast<float>(LeadingNumber(text));
      ASSERT_EQ(NumberText(back), text) << "value " << signedValue;
    }
    value *= 1.0371f;
  }
}

struct PictureCase {
  double value;
  const char* picture;
  const char* expected;
};

// The seven digits of the C library's correctly rounded scientific form
// ("%.6e", halves to even), in the plain form's layout for 0.1 <= |v| < 1E7.
std::string ReferenceText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  std::string digits;
  const char* p = buf + (buf[0] == '-' ? 1 : 0);
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text = value < 0 ? "-" : " ";
  if (exponent >= 7 || exponent < -1) return text;  // not compared: other forms
  if (exponent < 0) return text + "." + digits;
  while (static_cast<int>(digits.size()) <= exponent) digits += '0';
  text += digits.substr(0, static_cast<size_t>(exponent) + 1);
  if (digits.size() > static_cast<size_t>(exponent) + 1) {
    text += "." + digits.substr(static_cast<size_t>(exponent) + 1);
  }
  return text;
}

TEST(NumberOutputTest, SevenDigitsRoundLikeTheCorrectlyRoundedForm) {
  std::vector<float> values;
  // Halves in every decade (ties go to the even digit), the ends of the
  // decades, and a spread of values in between.
  for (double power = 1e-1; power < 1e7; power *= 10) {
    const float p = static_cast<float>(power);
    for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e9f)}) values.push_back(v);
    for (int k = 0; k < 400; ++k) {
      values.push_back(static_cast<float>((1e6 + k * 1234.5 + 0.5) * power / 1e6));
    }
  }
  for (float v = 1e6f; v < 1e6f + 50; v += 0.5f) values.push_back(v);
  for (float v : {9999999.0f, 9999999.5f, 999999.95f, 0.99999995f, 1234567.5f, 1234568.5f}) {
    values.push_back(v);
  }
  uint32_t bits = 0x3dcccccd;  // 0.1f, then a walk over the bit patterns up to 1E7
  while (bits < 0x4b189680) {
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    bits += 977;
  }
  int compared = 0;
  for (float v : values) {
    for (float signed_v : {v, -v}) {
      const std::string reference = ReferenceText(signed_v);
      if (reference.size() <= 1) continue;
      ++compared;
      ASSERT_EQ(NumberText(signed_v), reference) << static_cast<double>(signed_v);
    }
  }
  EXPECT_GT(compared, 100000);
}

TEST(FormatPictureTest, RightJustifiesRoundedDigits) {
  const PictureCase kCases[] = {
      // The data file's reading fields.
      {12.5, "######.###", "    12.500"},
      {-3.25, "######.###", "    -3.250"},
      {8000, "######.###", "  8000.000"},
      {0.5, "######.###", "     0.500"},
      {0.0, "######.###", "     0.000"},
      {100, "##########.###", "       100.000"},
      // Whole-number pictures round halves away from zero.
      {12.5, "####", "  13"},
      {-12.5, "####", " -13"},
      {2.5, "#", "3"},
      {12.4, "###", " 12"},
      {5, "######", "     5"},
      {2.5, "###.#", "  2.5"},
      {123.456, "####.#", " 123.5"},
      {0.125, "#.##", "0.13"},
      {-0.125, "##.##", "-0.13"},
      // A value that is exactly a float rounds as its float text reads.
      {static_cast<double>(2.675f), "#.##", "2.68"},
      {static_cast<double>(0.1f), "#.###", "0.100"},
      // A "0" before the point only where a digit position is free.
      {0.5, "##.##", " 0.50"},
      {0.5, ".##", ".50"},
      {-0.5, "##.##", "-0.50"},
      {-0.5, "#.##", "-.50"},
      {0.004, "#.##", "0.00"},
      // A value that rounds to zero shows no sign.
      {-0.001, "##.##", " 0.00"},
      // Picture with a point but no decimals.
      {12.6, "###.", " 13."},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.expected)
        << "value " << c.value << " picture " << c.picture;
  }
}

TEST(FormatPictureTest, OverflowWritesTheWholeNumberAfterPercent) {
  const PictureCase kCases[] = {
      {1234567.5, "######.###", "%1234567.500"},
      {99.996, "##.##", "%100.00"},
      {-999, "###", "%-999"},
      {999, "###", "999"},
      {12.5, ".##", "%12.50"},
      {-0.5, ".##", "%-0.50"},
      {1e10, "##########.###", "%10000000000.000"},
      {-12345.0, "#####.#", "%-12345.0"},
      {kInf, "####", "%INF"},
      {-kInf, "####", "%-INF"},
      {kNan, "####", "%NAN"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.expected)
        << "value " << c.value << " picture " << c.picture;
  }
}

TEST(FormatPictureTest, HugeValuesOverflowWithAllTheirDigits) {
  const std::string text = FormatPicture(1e300, "####.#");
  ASSERT_EQ(text.size(), 1u + 301u + 2u);
  EXPECT_EQ(text.substr(0, 3), "%10");
  EXPECT_EQ(text.substr(text.size() - 4), "00.0");
}

TEST(FormatPictureTest, RoundsTheDecimalTheSingleShows) {
  const PictureCase kCases[] = {
      // Near a whole thousandth the single's own decimal decides, not its
      // binary value: 80000.0078125 shows as 80000.01.
      {static_cast<double>(80000.0078125f), "#######.###", "  80000.010"},
      {static_cast<double>(std::nextafter(80000.0f, 0.0f)), "#######.###", "  79999.990"},
      {static_cast<double>(1.0005f), "#.###", "1.001"},
      {static_cast<double>(-1.0005f), "##.###", "-1.001"},
      {static_cast<double>(0.0005f), "#.###", "0.001"},
      {static_cast<double>(0.00049999f), "#.###", "0.000"},
      {static_cast<double>(2.5f), "##", " 3"},
      {static_cast<double>(-2.5f), "###", " -3"},
      {static_cast<double>(1048575.5f), "#######", "1048576"},
      // Negative zero and values that round to zero have no sign.
      {-0.0, "##.##", " 0.00"},
      {static_cast<double>(-0.0004f), "#.###", "0.000"},
      // The store's markers.
      {static_cast<double>(7001.0f), "#######.###", "   7001.000"},
      {static_cast<double>(9999.0f), "#######.###", "   9999.000"},
      {static_cast<double>(10017.0f), "#######.###", "  10017.000"},
      // A carry that overflows the picture, and huge values.
      {static_cast<double>(9999.9996f), "####.###", "%10000.000"},
      {static_cast<double>(12345678.0f), "#######.###", "%12345678.000"},
      {static_cast<double>(-1234567.0f), "#######.###", "%-1234567.000"},
      {static_cast<double>(3e38f), "####", "%300000000000000000000000000000000000000"},
      // Tiny values, subnormal ones too.
      {static_cast<double>(1e-30f), "#.###", "0.000"},
      {static_cast<double>(std::numeric_limits<float>::denorm_min()), "#.###", "0.000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatPicture(c.value, c.picture), c.expected)
        << "value " << c.value << " picture " << c.picture;
  }
}

// The picture text the slow way, from the rules alone: the shortest
// scientific text of the single, its digits rounded half away from zero as
// a string, then laid out in the picture.
std::string ReferencePicture(float value, std::string_view picture) {
  int wholePositions = 0, decimals = 0;
  bool point = false;
  for (char c : picture) {
    if (c == '.' && !point) {
      point = true;
    } else {
      ++(point ? decimals : wholePositions);
    }
  }
  char buf[48];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string text(buf, r.ptr);
  const size_t e = text.find('e');
  std::string digits = text.substr(0, e);
  std::erase(digits, '.');
  const int exponent = std::atoi(text.c_str() + e + 1);
  // The digits from the highest whole power (at least the units) down to
  // one place past the picture's last.
  std::string fixed;
  for (int power = std::max(exponent, 0); power >= -(decimals + 1); --power) {
    const int i = exponent - power;
    fixed += i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
  }
  const bool up = fixed.back() >= '5';
  fixed.pop_back();
  if (up) {
    int i = static_cast<int>(fixed.size()) - 1;
    while (i >= 0 && fixed[static_cast<size_t>(i)] == '9') fixed[static_cast<size_t>(i--)] = '0';
    if (i < 0) {
      fixed.insert(0, "1");
    } else {
      ++fixed[static_cast<size_t>(i)];
    }
  }
  std::string whole = fixed.substr(0, fixed.size() - static_cast<size_t>(decimals));
  const std::string fraction = fixed.substr(whole.size());
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  const std::string sign = value < 0 && !zero ? "-" : "";
  const std::string tail = point ? "." + fraction : "";
  const size_t needed = sign.size() + whole.size();
  if (needed > static_cast<size_t>(wholePositions)) {
    return "%" + sign + (whole.empty() ? "0" : whole) + tail;
  }
  const bool zeroFits = whole.empty() && needed < static_cast<size_t>(wholePositions);
  const std::string body = sign + whole + (zeroFits ? "0" : "") + tail;
  const size_t width = static_cast<size_t>(wholePositions) + (point ? 1 : 0) + decimals;
  return std::string(width - body.size(), ' ') + body;
}

// Readings, stations and coordinates of every size and decimal, their
// float neighbours, exact halves of the pictures' last places and random bit
// patterns: the picture text must be the slow reference's for each.
TEST(FormatPictureTest, MatchesTheSlowReference) {
  std::mt19937 random(19);
  std::vector<float> values = {0.0f,    -0.0f,    7001.0f, 8000.0f,
                               9999.0f, 10001.0f, 0x1p22f, std::nextafter(0x1p22f, 0.0f)};
  // Just above a power of two the singles below are twice as dense.
  for (int e = -30; e < 24; ++e) {
    const float power = std::ldexp(1.0f, e);
    for (float v : {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e30f)}) {
      values.push_back(v);
    }
  }
  for (int n = 0; n < 6000; ++n) {
    const int places = static_cast<int>(random() % 6);
    const double unit = std::pow(10.0, -places);
    const double magnitude = std::pow(10.0, static_cast<int>(random() % 11) - 3);
    const double whole = std::floor(magnitude * (random() % 1000000) / 1000000.0 / unit);
    // A decimal of `places` places, or a half of its last place.
    const double decimal = (whole + (random() % 4 == 0 ? 0.5 : 0.0)) * unit;
    const auto v = static_cast<float>(decimal);
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0f));
    values.push_back(std::nextafter(v, 1e30f));
    uint32_t bits = random();
    float any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
  }
  const char* kPictures[] = {"#######.###", "##########.###", "######.###",  "####", "##.##", "#.#",
                             ".##",         "###.#####",      "##.#########"};
  for (float v : values) {
    for (float signedValue : {v, -v}) {
      for (const char* picture : kPictures) {
        ASSERT_EQ(FormatPicture(signedValue, picture), ReferencePicture(signedValue, picture))
            << "value " << std::hexfloat << signedValue << " picture " << picture;
      }
    }
  }
}

TEST(FormatPictureTest, AppendPictureAddsTheSameTextAfterWhatIsThere) {
  const PictureCase kCases[] = {
      {12.5, "######.###", ""}, {-0.5, ".##", ""},
      {1e10, "####.#", ""},     {static_cast<double>(80000.0078125f), "##########.###", ""},
      {kInf, "####", ""},       {static_cast<double>(-kNan), "##.#", ""},
      {0.0, "####", ""},
  };
  for (const auto& c : kCases) {
    std::string text = "LINE 1 ";
    AppendPicture(text, c.value, c.picture);
    EXPECT_EQ(text, "LINE 1 " + FormatPicture(c.value, c.picture)) << c.value << " " << c.picture;
  }
}

struct FixedCase {
  float value;
  int width;
  int decimals;
  const char* expected;
};

TEST(FormatFixedTest, RoundsPadsAndJustifies) {
  const FixedCase kCases[] = {
      {12.3456f, 10, 3, "    12.346"},
      {0.5f, 6, 2, "   .50"},
      {-1.234f, 6, 2, " -1.23"},
      // Zero keeps its "0"; other values below 1 have none.
      {0.0f, 8, 2, "    0.00"},
      {0.25f, 8, 2, "     .25"},
      {-0.25f, 8, 2, "    -.25"},
      // The data file's number fields.
      {8000.0f, 10, 3, "  8000.000"},
      {0.5f, 10, 3, "      .500"},
      {-3.25f, 10, 3, "    -3.250"},
      {100.0f, 10, 3, "   100.000"},
      // Rounding carries through all digits.
      {9.9996f, 6, 3, "10.000"},
      {-9.9996f, 7, 3, "-10.000"},
      {0.135f, 5, 2, "  .14"},
      // Exact halves are cut toward zero.
      {0.125f, 8, 2, "     .12"},
      {-0.125f, 8, 2, "    -.12"},
      {2.5f, 6, 1, "   2.5"},
      {0.25f, 6, 1, "    .2"},
      // Seven significant digits: the rest are zeros appended.
      {123456.7f, 12, 3, "  123456.700"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected)
        << "value " << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatFixedTest, WritesExponentFormsOut) {
  const FixedCase kCases[] = {
      {1.234568e-05f, 12, 0, ".00001234568"},
      {1.234568e-05f, 8, 0, ".0000123"},
      {-1.234568e-05f, 13, 0, "-.00001234568"},
      {1.234568e-05f, 10, 3, "      .000"},
      {1.5e7f, 10, 0, "  15000000"},
      {1.5e7f, 12, 2, " 15000000.00"},
      {-1.5e7f, 9, 0, "-15000000"},
      {1e20f, 10, 3, "1000000000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected)
        << "value " << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatFixedTest, NoDecimalsShowsTheNumberAsItIs) {
  const FixedCase kCases[] = {
      {12.7f, 5, 0, " 12.7"},    {2.5f, 4, 0, " 2.5"},  {-12.7f, 5, 0, "-12.7"},
      {-12.7f, 6, -1, " -12.7"}, {42.0f, 4, 0, "  42"}, {0.0f, 3, 0, "  0"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected)
        << "value " << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatFixedTest, CutsToTheWidth) {
  const FixedCase kCases[] = {
      {123456.7f, 5, 2, "12345"}, {-1.234f, 3, 2, "-1."}, {12.5f, 2, 3, "12"},
      {0.5f, 1, 2, "."},          {12.5f, 0, 3, ""},      {12.5f, -4, 3, ""},
      {kInf, 6, 2, "   INF"},     {-kInf, 3, 2, "-IN"},   {kNan, 4, 2, " NAN"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected)
        << "value " << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatFixedTest, ManyDecimalsStayWithinTheWidth) {
  EXPECT_EQ(FormatFixed(0.5f, 20, 15), "    .500000000000000");
  EXPECT_EQ(FormatFixed(0.5f, 8, 400), ".5000000");
}

TEST(FormatTimeOfDayTest, ShowsHoursMinutesSeconds) {
  const FloatCase kCases[] = {
      {50709.25f, "  14:05:09.25"},
      {0.0f, "  00:00:00.00"},
      {9.25f, "  00:00:09.25"},
      {0.5f, "  00:00:00.50"},
      {3661.0f, "  01:01:01.00"},
      {86399.99f, "  23:59:59.99"},
      // Same rounding as FormatFixed: halves cut, more than half up.
      {0.125f, "  00:00:00.12"},
      {0.135f, "  00:00:00.14"},
      // The rounding carries into minutes and hours.
      {59.996f, "  00:01:00.00"},
      {3599.999f, "  01:00:00.00"},
      // Outside one day the time wraps around midnight.
      {86400.0f, "  00:00:00.00"},
      {90000.0f, "  01:00:00.00"},
      {-1.0f, "  23:59:59.00"},
      {kInf, "  00:00:00.00"},
      {kNan, "  00:00:00.00"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatTimeOfDay(c.value), c.expected) << "seconds " << c.value;
  }
}

TEST(FormatTimeOfDayTest, HugeValuesKeepTheShape) {
  for (float seconds : {1e30f, -1e30f, 3.4e38f, 1e7f}) {
    const std::string text = FormatTimeOfDay(seconds);
    ASSERT_EQ(text.size(), 13u) << seconds;
    EXPECT_EQ(text.substr(0, 2), "  ");
    EXPECT_EQ(text[4], ':');
    EXPECT_EQ(text[7], ':');
    EXPECT_EQ(text[10], '.');
    EXPECT_LT(text.substr(2, 2), "24");
  }
}

// The seconds must read as the console kit's fixed-point text of the rest,
// over the clock's real tick times through a whole day.
TEST(FormatTimeOfDayTest, SecondsMatchTheFixedPointText) {
  for (int tick = 0; tick < 1572480; tick += 7) {
    const float seconds = static_cast<float>(tick) / 18.2f;
    const float hours = std::floor(seconds / 3600.0f);
    const float minutes = std::floor((seconds - hours * 3600.0f) / 60.0f);
    const float rest = seconds - hours * 3600.0f - minutes * 60.0f;
    std::string ss = FormatFixed(rest, 5, 2);
    std::erase(ss, ' ');
    if (ss == "60.00") continue;  // carried into the minute instead
    ss.insert(0, 5 - ss.size(), '0');
    ASSERT_EQ(FormatTimeOfDay(seconds).substr(8), ss) << "tick " << tick;
  }
}

TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  const struct {
    std::string_view text;
    double expected;
  } kCases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-.5", -0.5},
      {"1E3", 1000},
      {"1E", 1},
      {"1E+", 1},
      {"1Ex", 1},
      {"  +7", 7},
      {"\t 3.5", 3.5},
      {"1.2.3", 1.2},
      {"&H10", 0},
      {"1D2", 100},
      {"2.5e-1", 0.25},
      {"1e+2x", 100},
      {"1.e2", 100},
      {".5E1", 5},
      {"007", 7},
      {"-", 0},
      {".", 0},
      {"+.e5", 0},
      {"0.000", 0},
      {"1 2", 1},
      {"12,5", 12},
      {"  -12.5  ", -12.5},
      {"nan", 0},
      {"inf", 0},
      {"1e38", 1e38},
      // Clamped to the single range.
      {"1e39", kLargestSingle},
      {"1E999", kLargestSingle},
      {"-1E999", -kLargestSingle},
      {"1E99999999999999999999", kLargestSingle},
      {"0.0001E999999999999", kLargestSingle},
      {"1E-999", 0},
      {"123456789E-99999999999", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(LeadingNumberTest, ZeroHasNoSign) {
  for (std::string_view text : {"-0", "-0.000", "  -.0", "-", "-0E5", "-00000000000000000000"}) {
    const double value = LeadingNumber(text);
    EXPECT_EQ(value, 0.0) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
}

// Fields of 15 digits and of 16 (past the one-pass form) read the same as
// the full conversion, with the point anywhere.
TEST(LeadingNumberTest, FifteenAndSixteenDigits) {
  for (std::string text : {"123456789012345", "1234567890123456", "999999999999999",
                           "9999999999999999", "000000000000001", "0000000000000001"}) {
    for (size_t point = 0; point <= text.size(); point += 3) {
      std::string withPoint = text;
      withPoint.insert(point, ".");
      EXPECT_EQ(LeadingNumber(withPoint), std::strtod(withPoint.c_str(), nullptr)) << withPoint;
      EXPECT_EQ(LeadingNumber(" -" + withPoint + "x"), -std::strtod(withPoint.c_str(), nullptr))
          << withPoint;
    }
  }
}

// The number at the start of a text without an exponent, by the rules
// alone: blanks and tabs, a sign, digits and one point, read by strtod; an
// unsigned 0 where there is no digit or the number is zero.
double ReferenceLeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0.0;
  const size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      digit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0.0;
  const double value = std::strtod(text.substr(start, i - start).c_str(), nullptr);
  return value == 0 ? 0.0 : value;
}

// Short fields of every layout, the data files' columns among them: blanks
// before and inside, signs, points, stray characters, up to 17 characters.
TEST(LeadingNumberTest, ShortFieldsOfAnyLayout) {
  std::mt19937 random(21);
  const char kAlphabet[] = "          0123456789012345678901234567890123456789..--+\tx";
  for (int n = 0; n < 200000; ++n) {
    std::string text(1 + random() % 17, ' ');
    for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    if (n % 2 == 0) {
      // The writers' layout: blanks, perhaps a sign, digits and a point
      // anywhere among them.
      const size_t digits = 1 + random() % std::min<size_t>(text.size(), 15);
      std::string number;
      for (size_t i = 0; i < digits; ++i) number += static_cast<char>('0' + random() % 10);
      if (random() % 4 != 0) number.insert(random() % (number.size() + 1), ".");
      if (random() % 3 == 0) number.insert(0, random() % 2 ? "-" : "+");
      if (number.size() <= text.size()) {
        text = std::string(text.size() - number.size(), ' ') + number;
      }
    }
    const double expected = ReferenceLeadingNumber(text);
    const double got = LeadingNumber(text);
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
        << "text \"" << text << "\": " << got << " against " << expected;
  }
}

// Whether a field holds nothing but its number, by the rules alone:
// blanks, at most one sign, then 1 to 15 digits with at most one point.
bool ReferenceWholeField(const std::string& text) {
  if (text.empty() || text.size() > 16) return false;
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  int digits = 0;
  int points = 0;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++digits;
    } else if (text[i] == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits >= 1 && digits <= 15 && points <= 1;
}

// The writers' ten-character value field "######.###" and fields a byte
// away from it (a stray sign, blank, tab or letter anywhere, the point
// moved, a digit missing), one at a time and three side by side: a field is
// taken exactly when the rules say it holds nothing but its number, and then
// gives the leading number bit for bit.
TEST(LeadingNumberTest, WritersFieldsAndTheirNearMisses) {
  std::mt19937 random(22);
  const char kOdd[] = " -+.x\t0";
  const auto field = [&]() {
    std::string number = std::to_string(random() % 1000000) + "." + std::to_string(random() % 10) +
                         std::to_string(random() % 10) + std::to_string(random() % 10);
    if (random() % 3 == 0) number.insert(0, random() % 4 ? "-" : "+");
    std::string text = std::string(10 - std::min<size_t>(number.size(), 10), ' ') + number;
    text.resize(10, ' ');
    if (random() % 2 == 0) text[random() % 10] = kOdd[random() % (sizeof kOdd - 1)];
    if (random() % 8 == 0) text[random() % 10] = kOdd[random() % (sizeof kOdd - 1)];
    return text;
  };
  for (int n = 0; n < 100000; ++n) {
    const std::array<std::string, 3> texts = {field(), field(), field()};
    const std::array<std::string_view, 3> views = {texts[0], texts[1], texts[2]};
    std::array<double, 3> values{};
    std::array<bool, 3> read{};
    WholeFieldNumbers(views, values, read);
    for (size_t i = 0; i < 3; ++i) {
      const bool whole = ReferenceWholeField(texts[i]);
      double single = -1;
      ASSERT_EQ(WholeFieldNumber(texts[i], single), whole) << "\"" << texts[i] << "\"";
      ASSERT_EQ(read[i], whole) << "\"" << texts[i] << "\"";
      if (!whole) continue;
      const double expected = ReferenceLeadingNumber(texts[i]);
      ASSERT_EQ(std::memcmp(&single, &expected, sizeof single), 0) << "\"" << texts[i] << "\"";
      ASSERT_EQ(std::memcmp(&values[i], &expected, sizeof expected), 0) << "\"" << texts[i] << "\"";
    }
  }
}

TEST(LeadingNumberTest, LongDigitRunsAreClamped) {
  EXPECT_DOUBLE_EQ(LeadingNumber("1" + std::string(400, '0')), kLargestSingle);
  EXPECT_DOUBLE_EQ(LeadingNumber("." + std::string(400, '0') + "1"), 0.0);
  EXPECT_DOUBLE_EQ(LeadingNumber(std::string(400, '0') + "25"), 25.0);
}

// Every value is the correctly rounded one, bit for bit, whichever way it is
// computed: compared with the C library's conversion for texts of every
// length of digits, with and without a point and an exponent, around the
// limits where a short cut stops being exact (2^53, 10^22).
TEST(LeadingNumberTest, MatchesTheCorrectlyRoundedConversion) {
  std::mt19937_64 random(20);
  const auto digits = [&random](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random() % 10);
    return out;
  };
  std::vector<std::string> texts = {"9007199254740993",
                                    "9007199254740992.5",
                                    "1e22",
                                    "1e23",
                                    "123456789012345678e-22",
                                    "0.1",
                                    "4.35",
                                    "36000.5"};
  for (int n = 0; n < 20000; ++n) {
    std::string text = digits(1 + static_cast<int>(random() % 20));
    if (random() % 2) text.insert(random() % (text.size() + 1), ".");
    if (random() % 3 == 0) text += "E" + std::to_string(static_cast<int>(random() % 61) - 30);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double expected = std::min(std::strtod(text.c_str(), nullptr), kLargestSingle);
    const double got = LeadingNumber(text);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
        << "text \"" << text << "\": " << got << " against " << expected;
    EXPECT_EQ(LeadingNumber("-" + text), -expected) << "text \"-" << text << "\"";
  }
}

TEST(RoundingTest, RoundHalfEvenTakesTheEvenNeighbour) {
  const struct {
    double value;
    int64_t expected;
  } kCases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {0.49, 0},
      {0.51, 1},
      {-0.51, -1},
      {7, 7},
      {-7.2, -7},
      {1e300, std::numeric_limits<int64_t>::max()},
      {-1e300, std::numeric_limits<int64_t>::min()},
      {std::nan(""), 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected) << "value " << c.value;
  }
}

// Against the library's rounding to nearest (halves to even in the default
// mode): halves and their neighbours at every size, around 2^51 and 2^52
// where the quick rounding hands over, and random values.
TEST(RoundingTest, RoundHalfEvenMatchesTheLibrarysNearestRounding) {
  std::vector<double> values = {0.0, -0.0, 0.5 - 0x1p-54, 0x1p-1074};
  for (int bits = 0; bits <= 62; ++bits) {
    const double big = std::ldexp(1.0, bits);
    for (const double v : {big, big + 0.5, big - 0.5, big + 1.5, big - 1.5}) {
      for (const double near : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) {
        values.push_back(near);
        values.push_back(-near);
      }
    }
  }
  std::mt19937_64 random(20);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) values.push_back(spread(random));
  for (const double v : values) {
    EXPECT_EQ(RoundHalfEven(v), static_cast<int64_t>(std::nearbyint(v))) << std::hexfloat << v;
  }
}

TEST(RoundingTest, RoundToInt16ClampsToTheClassicRange) {
  const struct {
    double value;
    int16_t expected;
  } kCases[] = {
      {1234.5, 1234},     {-1235.5, -1236}, {32767.4, 32767},  {32767.5, 32767}, {40000, 32767},
      {-32768.5, -32768}, {-40000, -32768}, {std::nan(""), 0}, {kInf, 32767},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(RoundToInt16(c.value), c.expected) << "value " << c.value;
  }
}

TEST(PadToNextZoneTest, MovesToTheNextFourteenColumnZone) {
  const struct {
    size_t length;
    size_t expected;
  } kCases[] = {{0, 14}, {2, 14}, {13, 14}, {14, 28}, {15, 28}, {27, 28}, {28, 42}};
  for (const auto& c : kCases) {
    std::string line(c.length, 'x');
    PadToNextZone(line);
    ASSERT_EQ(line.size(), c.expected) << "length " << c.length;
    EXPECT_EQ(line.substr(0, c.length), std::string(c.length, 'x'));
    EXPECT_EQ(line.find_first_not_of(' ', c.length), std::string::npos);
  }
}

}  // namespace
}  // namespace vel
