#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "core/eight_digits.h"
#include "core/whole_rounding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel {
namespace {

// Significant digits of the single-precision number forms.
constexpr int kSingleDigits = 7;
constexpr int kZoneWidth = 14;
constexpr double kLargestSingle = std::numeric_limits<float>::max();

// A decimal number: sign, significant digits d1 d2 ... and the power of ten
// of d1, so that the magnitude is d1.d2d3... x 10^exponent. No digits is 0.
struct Decimal {
  bool negative = false;
  std::array<char, 24> digits{};
  int count = 0;
  int exponent = 0;
};

// Reads to_chars' scientific output ("-1.234500e+07") into a Decimal and
// drops trailing zeros.
Decimal ParseScientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  if (p != last && *p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.' && d.count < static_cast<int>(d.digits.size())) d.digits[d.count++] = *p;
  }
  if (p != last && ++p != last) std::from_chars(p + (*p == '+'), last, d.exponent);
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.exponent = 0;
  return d;
}

// Magnitudes from 0.1 to below 10^7 (most coordinates, stations and
// readings) are rounded without the text round trip: the magnitude times a
// power of ten of at most 10^7 is exact in double (24 significant bits of
// the single and 17 of the power), so rounding it to a whole number, halves
// to even, gives the seven digits to_chars gives.
bool SevenDigitsDirect(float value, Decimal& d) {
  static constexpr std::array<double, 9> kPowers{1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  const double magnitude = std::fabs(static_cast<double>(value));
  if (!(magnitude >= static_cast<double>(0.1f) && magnitude < 1e7)) return false;
  int exponent = -1;
  while (magnitude >= kPowers[static_cast<size_t>(exponent + 2)]) ++exponent;
  // Below 2^53, so the whole part and the fraction are exact.
  const double exact = magnitude * kPowers[static_cast<size_t>(7 - exponent)];
  auto scaled = static_cast<long long>(exact);
  const double fraction = exact - static_cast<double>(scaled);
  if (fraction > 0.5 || (fraction == 0.5 && scaled % 2 != 0)) ++scaled;
  if (scaled >= 10000000) {  // 9999999.5 and up round to the next power
    scaled /= 10;
    ++exponent;
  }
  d.negative = value < 0;
  d.exponent = exponent;
  d.count = kSingleDigits;
  for (int i = kSingleDigits - 1; i >= 0; --i, scaled /= 10) {
    d.digits[static_cast<size_t>(i)] = static_cast<char>('0' + scaled % 10);
  }
  while (d.count > 0 && d.digits[static_cast<size_t>(d.count - 1)] == '0') --d.count;
  return true;
}

// The value rounded to 7 significant digits from its exact binary value.
Decimal SevenDigits(float value) {
  if (Decimal d; SevenDigitsDirect(value, d)) return d;
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::scientific, kSingleDigits - 1);
  return ParseScientific(buf.data(), end);
}

// The shortest decimal that reads back as the value. A value that is exactly
// a single-precision number takes that number's shortest decimal, so a
// reading of 2.675 rounds as the 2.675 the user sees, not as its binary
// neighbour 2.67499995...
Decimal ShortestDigits(double value) {
  std::array<char, 40> buf{};
  const auto single = static_cast<float>(value);
  std::to_chars_result r{};
  if (static_cast<double>(single) == value) {
    r = std::to_chars(buf.data(), buf.data() + buf.size(), single, std::chars_format::scientific);
  } else {
    r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  }
  return ParseScientific(buf.data(), r.ptr);
}

// The i-th significant digit, '0' past the last one.
char DigitAt(const Decimal& d, int i) {
  return i >= 0 && i < d.count ? d.digits[i] : '0';
}

// Plain decimal without exponent and without a "0" before the point:
// "1500", ".00001234568", "12.5"; zero is "0". No sign.
void AppendPlainDigits(std::string& out, const Decimal& d) {
  if (d.count == 0) {
    out += '0';
    return;
  }
  if (d.exponent < 0) {
    out += '.';
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out.append(d.digits.data(), static_cast<size_t>(d.count));
    return;
  }
  for (int i = 0; i <= d.exponent; ++i) out += DigitAt(d, i);
  if (d.count > d.exponent + 1) {
    out += '.';
    out.append(d.digits.data() + d.exponent + 1, static_cast<size_t>(d.count - d.exponent - 1));
  }
}

// Mantissa with one digit before the point, "E", sign and two digits.
void AppendExponentForm(std::string& out, const Decimal& d) {
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits.data() + 1, static_cast<size_t>(d.count - 1));
  }
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  std::array<char, 8> buf{};
  const int magnitude = std::abs(d.exponent);
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
  if (magnitude < 10) out += '0';
  out.append(buf.data(), end);
}

// Fixed notation is used while it takes at most 7 digit positions, the zeros
// between the point and the first digit included.
bool FitsFixed(const Decimal& d) {
  if (d.exponent >= 0) return d.exponent < kSingleDigits;
  return -d.exponent - 1 + d.count <= kSingleDigits;
}

// Infinities and NaN have no digits; they are named instead, which keeps
// every caller's width rules working and shows the fault plainly.
const char* NonFiniteName(double value) {
  return std::isnan(value) ? "NAN" : "INF";
}

// The number text with its sign position: " 12.5", "-.25", " 1.5E+07".
void AppendNumberText(std::string& out, float value) {
  out += value < 0 ? '-' : ' ';
  if (!std::isfinite(value)) {
    out += NonFiniteName(value);
    return;
  }
  const Decimal d = SevenDigits(value);
  if (d.count == 0 || FitsFixed(d)) {
    AppendPlainDigits(out, d);
  } else {
    AppendExponentForm(out, d);
  }
}

std::string RightJustified(std::string text, int width) {
  const auto w = static_cast<size_t>(std::max(width, 0));
  if (text.size() >= w) {
    text.resize(w);
    return text;
  }
  text.insert(0, w - text.size(), ' ');
  return text;
}

// The fixed-point rounding of the console kit: a fractional part of the
// scaled magnitude above one half raises the magnitude by one half, so the
// later cut rounds to the nearest and an exact half is cut toward zero.
float RaisedForCut(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double t = std::fabs(static_cast<double>(value)) * scale;
  if (!(t - std::floor(t) > 0.5)) return value;
  // Only values below 2^23 have a fraction here, so the result fits a float.
  return static_cast<float>(std::copysign((t + 0.5) / scale, static_cast<double>(value)));
}

// Brings the digits after the point to exactly `decimals`.
void FitDecimals(std::string& s, int decimals) {
  const size_t point = s.find('.');
  const auto wanted = static_cast<size_t>(decimals);
  if (point == std::string::npos) {
    s += '.';
    s.append(wanted, '0');
    return;
  }
  const size_t have = s.size() - point - 1;
  if (have < wanted) {
    s.append(wanted - have, '0');
  } else {
    s.resize(point + 1 + wanted);
  }
}

// The shape of a print picture: digit positions before the point, whether
// it has a point, and the digit positions after it.
struct Picture {
  int whole = 0;
  bool point = false;
  int decimals = 0;
};

Picture ParsePicture(std::string_view picture) {
  const size_t point = picture.find('.');
  if (point == std::string_view::npos) return {static_cast<int>(picture.size()), false, 0};
  return {static_cast<int>(point), true, static_cast<int>(picture.size() - point - 1)};
}

// Whole-number digits and `decimals` fraction digits of a decimal, rounded
// half away from zero at the last kept digit. Whole is empty below 1.
struct FixedDigits {
  std::string whole;
  std::string fraction;
};

FixedDigits RoundToDecimals(const Decimal& d, int decimals) {
  // Digit i of the decimal stands at power exponent - i; the kept digits run
  // from the highest whole power (at least the units) down to -decimals.
  FixedDigits f;
  const int wholeCount = d.count == 0 ? 0 : std::max(d.exponent + 1, 0);
  std::string all;
  all.reserve(static_cast<size_t>(wholeCount + decimals + 2));
  const int firstPower = std::max(d.exponent, 0);
  for (int power = firstPower; power >= -decimals; --power) {
    all += d.count == 0 ? '0' : DigitAt(d, d.exponent - power);
  }
  const bool roundUp = d.count > 0 && DigitAt(d, d.exponent + decimals + 1) >= '5';
  if (roundUp) {
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0 && all[static_cast<size_t>(i)] == '9'; --i) all[static_cast<size_t>(i)] = '0';
    if (i >= 0) {
      ++all[static_cast<size_t>(i)];
    } else {
      all.insert(all.begin(), '1');
    }
  }
  const size_t split = all.size() - static_cast<size_t>(decimals);
  f.whole = all.substr(0, split);
  f.fraction = all.substr(split);
  // Leading zeros of the whole part are not digits of the number.
  const size_t firstNonZero = f.whole.find_first_not_of('0');
  f.whole.erase(0, firstNonZero == std::string::npos ? f.whole.size() : firstNonZero);
  return f;
}

// ---- the picture rounding of a single without its decimal text ----
//
// The picture rounds the shortest decimal S that reads back as the value.
// For a single below 2^22 with at most 8 decimals that decision needs no
// text: the decimals that read back as the single fill an interval around
// it, and every product below is exact in double (a 26-bit interval end
// times 5^9 stays under 2^53). S has the fewest decimals of any number in
// the interval and is the one of them nearest the single; when no number
// of at most `decimals` places is in it, S lies strictly between two
// neighbouring whole numbers of the scaled interval and rounds as the
// single does, unless the half between them is in the interval too, when
// S has one place more. Two equally near candidates are left to the text
// route.

constexpr std::array<uint64_t, 10> kPowersOfTen{1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kMaxDirectDecimals = 8;  // one place more is looked at

// The decimals that read back as the single `magnitude` (positive, normal).
struct ReadBackInterval {
  double low = 0;
  double high = 0;
  bool endsIncluded = false;  // an end reads back as the single when its mantissa is even
};

ReadBackInterval IntervalOf(float magnitude) {
  const auto bits = std::bit_cast<uint32_t>(magnitude);
  // The spacing of the singles from the magnitude up: 2^(exponent - 23).
  const auto biased = static_cast<uint64_t>(bits >> 23);
  const double spacing = std::bit_cast<double>((biased - 127 - 23 + 1023) << 52);
  // Just above a power of two the singles below are twice as dense.
  const bool powerOfTwo = (bits & 0x7fffffu) == 0;
  const auto x = static_cast<double>(magnitude);
  return {x - (powerOfTwo ? spacing / 4 : spacing / 2), x + spacing / 2, (bits & 1u) == 0};
}

bool Inside(const ReadBackInterval& in, double scale, double candidate) {
  const double low = in.low * scale;
  const double high = in.high * scale;
  return in.endsIncluded ? candidate >= low && candidate <= high
                         : candidate > low && candidate < high;
}

// The nearest number of `places` decimals to x in the interval, scaled by
// 10^places; false when none is, or two are equally near.
bool NearestInside(double x, const ReadBackInterval& in, int places, bool& tie, double& nearest) {
  const auto scale = static_cast<double>(kPowersOfTen[static_cast<size_t>(places)]);
  const double t = x * scale;
  const double below = std::floor(t);
  const bool belowInside = Inside(in, scale, below);
  const bool aboveInside = Inside(in, scale, below + 1);
  const double fraction = t - below;
  tie = belowInside && aboveInside && fraction == 0.5;
  nearest = !belowInside || (aboveInside && fraction > 0.5) ? below + 1 : below;
  return belowInside || aboveInside;
}

// The value times 10^decimals, rounded as the picture rounds it; false when
// the text route must decide.
bool RoundSingleScaled(double value, int decimals, uint64_t& scaled) {
  const double x = std::fabs(value);
  if (x == 0) {
    scaled = 0;
    return true;
  }
  const auto single = static_cast<float>(x);
  if (static_cast<double>(single) != x || decimals < 0 || decimals > kMaxDirectDecimals ||
      !(x < 0x1p22) || !(x > static_cast<double>(std::numeric_limits<float>::min()))) {
    return false;
  }
  const ReadBackInterval in = IntervalOf(single);
  bool tie = false;
  double nearest = 0;
  // A number of fewer decimals is one of `decimals` places too: when none of
  // those is in the interval, S has more places than the picture shows.
  if (NearestInside(x, in, decimals, tie, nearest)) {
    const auto scale = static_cast<double>(kPowersOfTen[static_cast<size_t>(decimals)]);
    // An interval narrower than one last place holds no other number of
    // as many places or fewer: S is that one.
    if ((in.high - in.low) * scale < 1) {
      scaled = static_cast<uint64_t>(nearest);
      return true;
    }
    int places = 0;
    while (!NearestInside(x, in, places, tie, nearest)) ++places;
    if (tie) return false;
    scaled = static_cast<uint64_t>(nearest) * kPowersOfTen[static_cast<size_t>(decimals - places)];
    return true;
  }
  const auto scale = static_cast<double>(kPowersOfTen[static_cast<size_t>(decimals)]);
  const double t = x * scale;
  const double below = std::floor(t);
  if (Inside(in, scale, below + 0.5)) {
    // A number of one place more is in the interval, so S has exactly that
    // many; its last digit rounds it.
    NearestInside(x, in, decimals + 1, tie, nearest);
    if (tie) return false;
    scaled = (static_cast<uint64_t>(nearest) + 5) / 10;
    return true;
  }
  scaled = static_cast<uint64_t>(t > below + 0.5 ? below + 1 : below);
  return true;
}

// Appends the text of a picture from the rounded digits: the whole part
// without leading zeros (empty below 1) and exactly the picture's decimals.
void AppendLaidOut(std::string& out, const Picture& p, bool negativeValue, std::string_view whole,
                   std::string_view fraction) {
  const bool zero = whole.empty() &&
                    std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
  // A value that rounds to zero shows no sign.
  const bool negative = negativeValue && !zero;
  const size_t needed = whole.size() + (negative ? 1 : 0);
  const auto wholePositions = static_cast<size_t>(p.whole);
  const bool overflow = needed > wholePositions;
  // A "0" before the point only where a digit position is left for it.
  const bool zeroBeforePoint = whole.empty() && (overflow || needed < wholePositions);
  const size_t length =
      (overflow ? 1 : 0) + needed + (zeroBeforePoint ? 1 : 0) + (p.point ? 1 + fraction.size() : 0);
  // Without an overflow the text fits the picture's width.
  const size_t width = wholePositions + (p.point ? 1 : 0) + static_cast<size_t>(p.decimals);
  const size_t start = out.size();
  out.resize(start + (overflow ? length : width), ' ');
  char* at = out.data() + (out.size() - length);
  if (overflow) *at++ = '%';
  if (negative) *at++ = '-';
  at = std::copy(whole.begin(), whole.end(), at);
  if (zeroBeforePoint) *at++ = '0';
  if (p.point) {
    *at++ = '.';
    std::copy(fraction.begin(), fraction.end(), at);
  }
}

// Appends the picture text of a value rounded and scaled by
// RoundSingleScaled.
void AppendScaled(std::string& out, const Picture& p, bool negativeValue, uint64_t scaled) {
  std::array<char, 32> digits{};
  char* const end = digits.data() + digits.size();
  char* first = end;
  do {
    *--first = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled != 0);
  while (end - first < p.decimals) *--first = '0';
  const char* split = end - p.decimals;
  std::string_view whole(first, static_cast<size_t>(split - first));
  if (whole == "0") whole = {};  // a whole part of 0 has no digits
  AppendLaidOut(out, p, negativeValue, whole,
                std::string_view(split, static_cast<size_t>(p.decimals)));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string NumberOutput(float value) {
  std::string out = NumberText(value);
  out += ' ';
  return out;
}

std::string NumberText(float value) {
  std::string out;
  AppendNumberText(out, value);
  return out;
}

std::string TrimmedNumberText(float value) {
  std::string out = NumberText(value);
  if (out[0] == ' ') out.erase(0, 1);
  return out;
}

std::string FormatPicture(double value, std::string_view picture) {
  std::string out;
  AppendPicture(out, value, picture);
  return out;
}

void AppendPicture(std::string& out, double value, std::string_view picture) {
  const Picture p = ParsePicture(picture);
  if (!std::isfinite(value)) {
    out += '%';
    if (value < 0) out += '-';
    out += NonFiniteName(value);
    return;
  }
  if (uint64_t scaled = 0; RoundSingleScaled(value, p.decimals, scaled)) {
    AppendScaled(out, p, value < 0, scaled);
    return;
  }
  const FixedDigits f = RoundToDecimals(ShortestDigits(std::fabs(value)), p.decimals);
  AppendLaidOut(out, p, value < 0, f.whole, f.fraction);
}

std::string FormatFixed(float value, int width, int decimals) {
  if (width <= 0) return {};
  if (!std::isfinite(value)) {
    return RightJustified(std::string(value < 0 ? "-" : "") + NonFiniteName(value), width);
  }
  if (decimals > 0) value = RaisedForCut(value, decimals);
  // The plain decimal of the 7-digit value; an exponent form is written out.
  std::string s;
  s.reserve(48);
  if (value < 0) s += '-';
  AppendPlainDigits(s, SevenDigits(value));
  if (s.size() > static_cast<size_t>(width)) s.resize(static_cast<size_t>(width));
  if (decimals > 0) FitDecimals(s, decimals);
  return RightJustified(std::move(s), width);
}

std::string FormatTimeOfDay(float seconds) {
  constexpr int64_t kDay = 86400 * 100;
  // Centiseconds with the fixed-point rounding of FormatFixed (2 decimals),
  // taken before the split so that 59.996 s carries into the next minute
  // instead of showing 60.00.
  int64_t centis = 0;
  if (std::isfinite(seconds)) {
    const double t = std::fabs(static_cast<double>(seconds)) * 100.0;
    // Reduced to one day first so that any float fits the integer.
    double whole = std::fmod(std::floor(t), static_cast<double>(kDay));
    if (t - std::floor(t) > 0.5) whole += 1;
    centis = static_cast<int64_t>(whole);
    if (seconds < 0) centis = -centis;
  }
  // Times outside one day wrap around midnight, as a clock does.
  centis = ((centis % kDay) + kDay) % kDay;
  const auto hh = static_cast<int>(centis / 360000);
  const auto mm = static_cast<int>(centis / 6000 % 60);
  const auto ss = static_cast<int>(centis / 100 % 60);
  const auto cc = static_cast<int>(centis % 100);
  std::string out = "  00:00:00.00";
  const auto put2 = [&out](size_t at, int v) {
    out[at] = static_cast<char>('0' + v / 10);
    out[at + 1] = static_cast<char>('0' + v % 10);
  };
  put2(2, hh);
  put2(5, mm);
  put2(8, ss);
  put2(11, cc);
  return out;
}

namespace {

// Reads "<mantissa>e<exponent>" as one text, so the value is rounded once.
// Most numbers fit a buffer on the stack; loading a file reads hundreds of
// thousands of them.
std::errc ReadScaled(std::string_view mantissa, int exponent, double& value) {
  std::array<char, 64> small{};
  std::string large;
  char* begin = small.data();
  const size_t room = mantissa.size() + 16;
  if (room > small.size()) {
    large.resize(room);
    begin = large.data();
  }
  char* end = std::copy(mantissa.begin(), mantissa.end(), begin);
  *end++ = 'e';
  end = std::to_chars(end, begin + room, exponent).ptr;
  return std::from_chars(begin, end, value).ec;
}

// The saturated exponent after a mantissa, from `i` on (E or D, as BASIC
// writes double precision); 0 when there is none.
int ExponentAt(std::string_view text, size_t i) {
  int exponent = 0;
  if (i + 1 < text.size() &&
      (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    // Saturated: anything this large is out of range either way.
    for (; j < text.size() && IsDigit(text[j]); ++j) {
      exponent = std::min(exponent * 10 + (text[j] - '0'), 100000);
    }
    if (expNegative) exponent = -exponent;
  }
  return exponent;
}

// The mantissa's digits as an integer, with the number of digits after the
// point; exact only while the integer stays below 2^53.
struct MantissaDigits {
  uint64_t value = 0;
  int fractionDigits = 0;
  bool exact = true;
};

void AddDigit(MantissaDigits& m, char c, bool inFraction) {
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  if (!m.exact) return;
  m.value = m.value * 10 + static_cast<uint64_t>(c - '0');
  if (inFraction) ++m.fractionDigits;
  if (m.value >= kExactLimit) m.exact = false;
}

// The correctly rounded value where one IEEE multiplication or division
// gives it: an exact integer times or over an exact power of ten (up to
// 10^22) is rounded once, as the full conversion rounds it.
std::optional<double> QuickValue(const MantissaDigits& m, int exponent) {
  static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!m.exact) return std::nullopt;
  const int scale = exponent - m.fractionDigits;
  if (scale < -22 || scale > 22) return std::nullopt;
  const auto value = static_cast<double>(m.value);
  return scale >= 0 ? value * kPowers[static_cast<size_t>(scale)]
                    : value / kPowers[static_cast<size_t>(-scale)];
}

// The common field, a sign and at most 15 digits with at most one point
// and no exponent, read in one pass: the digits are an exact integer and a
// single division by an exact power of ten rounds as the full conversion
// does. False when the text needs the full conversion.
bool PlainLeadingNumber(std::string_view text, double& value) {
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint64_t digits = 0;
  const char* const first = p;
  for (; p != end && static_cast<unsigned>(*p - '0') <= 9; ++p) {
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
  }
  size_t count = static_cast<size_t>(p - first);
  size_t fraction = 0;
  if (p != end && *p == '.') {
    const char* const afterPoint = ++p;
    for (; p != end && static_cast<unsigned>(*p - '0') <= 9; ++p) {
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
    fraction = static_cast<size_t>(p - afterPoint);
    count += fraction;
  }
  if (count > 15) return false;
  if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) return false;
  // No number, or zero: 0 without a sign.
  if (digits == 0) {
    value = 0.0;
    return true;
  }
  const double magnitude = static_cast<double>(digits) / kPowers[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

#if defined(__SSE2__)

// The field right-aligned in 16 bytes behind blanks, so its last character
// is always byte 15 and all 16 bytes are classified at once. A field of 8
// characters or more comes in two 8-byte loads that stay inside it.
__m128i RightAligned(std::string_view field) {
  constexpr uint64_t kBlanks = 0x2020202020202020;
  const size_t n = field.size();
  if (n < 8) {
    alignas(16) std::array<char, 16> bytes{};
    bytes.fill(' ');
    std::memcpy(bytes.data() + (16 - n), field.data(), n);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data()));
  }
  uint64_t first = 0;
  uint64_t last = 0;
  std::memcpy(&first, field.data(), 8);
  std::memcpy(&last, field.data() + (n - 8), 8);
  // Bytes 0-7: blanks, then the characters before the last eight.
  const size_t blanks = 16 - n;  // 0 to 8
  const uint64_t low =
      blanks == 8 ? kBlanks
                  : (first << (8 * blanks)) | (kBlanks & ((uint64_t{1} << (8 * blanks)) - 1));
  return _mm_set_epi64x(static_cast<long long>(last), static_cast<long long>(low));
}

constexpr std::array<double, 16> kFieldPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The digits of a right-aligned field, found without a branch so that the
// scans of several fields overlap: value = mantissa / 10^fraction, ok when
// the field is all number.
struct FieldScan {
  uint64_t mantissa = 0;
  int fraction = 0;
  bool negative = false;
  bool ok = false;
};

inline FieldScan ScanField(__m128i x) {
  const auto where = [&x](char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
  };
  const __m128i digitBytes = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                           _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
  const auto digits = static_cast<uint32_t>(_mm_movemask_epi8(digitBytes));
  const uint32_t blanks = where(' ');
  const uint32_t points = where('.');
  const uint32_t minus = where('-');
  const uint32_t signs = minus | where('+');
  FieldScan scan;
  // Blanks first, then at most one sign, then digits and at most one point;
  // at least one digit and at most 15.
  const uint32_t signAt = blanks + 1;
  scan.ok = ((blanks & signAt) == 0) & ((signs & ~signAt) == 0) & ((points & (points - 1)) == 0) &
            ((digits | points | blanks | signs) == 0xFFFF) & (digits != 0) & (digits != 0xFFFF);
  scan.negative = minus != 0;
  // The digit values, 0 elsewhere, as two words (the first digit lowest).
  const __m128i values = _mm_and_si128(_mm_sub_epi8(x, _mm_set1_epi8('0')), digitBytes);
  const auto w0 = static_cast<uint64_t>(_mm_cvtsi128_si64(values));
  const auto w1 = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(values, values)));
  // The point closed up: the bytes before it move one byte on.
  const int at = std::countr_zero(points | 0x10000u);  // 16: no point
  const uint64_t hasPoint = points != 0 ? ~uint64_t{0} : 0;
  const int bits = 8 * at;
  const uint64_t low0 = (bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << (bits & 63)) - 1) & hasPoint;
  const uint64_t low1 = (bits <= 64 ? 0 : (uint64_t{1} << ((bits - 64) & 63)) - 1) & hasPoint;
  const uint64_t l0 = w0 & low0;
  const uint64_t l1 = w1 & low1;
  const uint64_t c0 = (l0 << 8) | (w0 & ~low0);
  const uint64_t c1 = (l1 << 8) | (l0 >> 56) | (w1 & ~low1);
  scan.fraction = points != 0 ? 15 - at : 0;
  scan.mantissa = EightDigits(c0) * 100000000 + EightDigits(c1);
  return scan;
}

// As the one-pass form reads it: the digits as an exact integer, one
// division, and zero without a sign.
double ValueOf(const FieldScan& scan) {
  if (scan.mantissa == 0) return 0.0;
  const double magnitude =
      static_cast<double>(scan.mantissa) / kFieldPowers[static_cast<size_t>(scan.fraction)];
  return scan.negative ? -magnitude : magnitude;
}

// The writers' own value field, "######.###": ten characters, the point
// seventh, three digits after it, blanks, at most one sign and digits
// before it. Read with a fixed layout, a small part of the general scan;
// it gives the general scan's digits and fraction, so the same value.
// False for any other field, which the general scan then reads.
inline bool PictureField(std::string_view field, double& value) {
  if (field.size() != 10) return false;
  uint16_t tail = 0;
  std::memcpy(&tail, field.data() + 8, 2);
  __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(field.data()));
  x = _mm_insert_epi16(x, tail, 4);  // bytes 0-9 the field, 10-15 zero
  const auto where = [&x](char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
  };
  const __m128i digitBytes = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                           _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
  const auto digits = static_cast<uint32_t>(_mm_movemask_epi8(digitBytes));
  const uint32_t minus = where('-');
  const uint32_t whole = digits & 0x3F;  // the digits before the point
  const uint32_t blanks = where(' ') & 0x3F;
  const uint32_t signs = (minus | where('+')) & 0x3F;
  // Blanks first, then at most one sign, then the digits up to the point.
  const bool ok = where('.') == 0x40 && (digits & 0x380) == 0x380 &&
                  (whole | blanks | signs) == 0x3F && (blanks & (blanks + 1)) == 0 &&
                  ((whole + (whole & (0u - whole))) & 0x3F) == 0 && (signs & (signs - 1)) == 0;
  if (!ok) return false;
  const __m128i values = _mm_and_si128(_mm_sub_epi8(x, _mm_set1_epi8('0')), digitBytes);
  const auto w = static_cast<uint64_t>(_mm_cvtsi128_si64(values));
  const auto last = static_cast<uint32_t>(_mm_extract_epi16(values, 4));
  // Bytes 0-5 the whole digits, then the first two decimals (the point, a
  // zero byte 6, closed up), then the third.
  const uint64_t eight =
      (w & 0x0000FFFFFFFFFFFF) | ((w >> 8) & 0x00FF000000000000) | (uint64_t{last & 0xFF} << 56);
  const uint64_t mantissa = EightDigits(eight) * 10 + (last >> 8);
  FieldScan scan;
  scan.mantissa = mantissa;
  scan.fraction = 3;
  scan.negative = (minus & 0x3F) != 0;
  value = ValueOf(scan);
  return true;
}

#endif

}  // namespace

bool WholeFieldNumber(std::string_view field, double& value) {
#if defined(__SSE2__)
  if (PictureField(field, value)) return true;
  if (field.empty() || field.size() > 16) return false;
  const FieldScan scan = ScanField(RightAligned(field));
  if (!scan.ok) return false;
  value = ValueOf(scan);
  return true;
#else
  (void)field;
  (void)value;
  return false;
#endif
}

void WholeFieldNumbers(std::span<const std::string_view, 3> fields, std::array<double, 3>& values,
                       std::array<bool, 3>& read) {
#if defined(__SSE2__)
  if (PictureField(fields[0], values[0]) && PictureField(fields[1], values[1]) &&
      PictureField(fields[2], values[2])) {
    read = {true, true, true};
    return;
  }
  bool fit = true;
  for (std::string_view field : fields) fit = fit && !field.empty() && field.size() <= 16;
  if (fit) {
    // The three scans side by side: they depend on nothing of each other.
    const FieldScan a = ScanField(RightAligned(fields[0]));
    const FieldScan b = ScanField(RightAligned(fields[1]));
    const FieldScan c = ScanField(RightAligned(fields[2]));
    read = {a.ok, b.ok, c.ok};
    values = {a.ok ? ValueOf(a) : 0.0, b.ok ? ValueOf(b) : 0.0, c.ok ? ValueOf(c) : 0.0};
    return;
  }
#endif
  for (size_t i = 0; i < 3; ++i) read[i] = WholeFieldNumber(fields[i], values[i]);
}

double LeadingNumber(std::string_view text) {
  if (double value = 0; WholeFieldNumber(text, value) || PlainLeadingNumber(text, value)) {
    return value;
  }
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The mantissa without its sign: digits and at most one point.
  const size_t mantissaStart = i;
  int pointShift = 0;  // power of ten of the first significant digit, + 1
  bool seenDigit = false;
  bool seenNonZero = false;
  bool inFraction = false;
  MantissaDigits digits;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      seenDigit = true;
      if (c != '0') seenNonZero = true;
      if (seenNonZero && !inFraction) ++pointShift;
      if (!seenNonZero && inFraction) --pointShift;
      AddDigit(digits, c, inFraction);
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      break;
    }
  }
  if (!seenDigit || !seenNonZero) return 0.0;
  const int exponent = ExponentAt(text, i);

  double magnitude = 0.0;
  const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
  if (const std::optional<double> quick = QuickValue(digits, exponent)) {
    magnitude = *quick;
  } else if (ReadScaled(mantissa, exponent, magnitude) == std::errc::result_out_of_range) {
    magnitude = pointShift + exponent > 0 ? kLargestSingle : 0.0;
  }
  // Kept within single range, so that callers may narrow it to a float.
  magnitude = std::min(magnitude, kLargestSingle);
  return negative ? -magnitude : magnitude;
}

int64_t RoundHalfEven(double value) {
  // The plot's tics and labels round this way many times a redraw: below
  // 2^51 without a library call.
  if (std::fabs(value) < kShiftRoundable) return static_cast<int64_t>(RoundedWhole(value));
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2233720368547748e18;  // 2^63
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
  const double below = std::floor(value);
  const double diff = value - below;
  auto result = static_cast<int64_t>(below);
  if (diff > 0.5 || (diff == 0.5 && result % 2 != 0)) ++result;
  return result;
}

int16_t RoundToInt16(double value) {
  const int64_t r = RoundHalfEven(value);
  return static_cast<int16_t>(std::clamp<int64_t>(r, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

void PadToNextZone(std::string& line) {
  const size_t next = (line.size() / kZoneWidth + 1) * kZoneWidth;
  line.append(next - line.size(), ' ');
}

}  // namespace vel
