// The one-pass read of the writers' reading records against the rules
// written out here: a record is taken exactly when its value columns are
// in the writers' picture, each value is then the single of the field's
// decimal as strtod reads it, and a file parsed from its text (cut while
// it is read) says what the same file parsed from its cut records says,
// which for every reading is what the rules say.

#include "core/writers_reading.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file_parser.h"
#include "core/data_file_records.h"
#include "core/record_text.h"

namespace vel {
namespace {

// ---- the rules ----

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Columns `from` to `to` (1-based) of a record, as far as it goes.
std::string_view Columns(std::string_view record, size_t from, size_t to) {
  if (from > record.size()) return {};
  return record.substr(from - 1, to - from + 1);
}

// The leading number of a text: blanks and tabs, a sign, digits with at
// most one point, an exponent (E or D) with at least one character after
// the letter; read by strtod and kept within the single range; an
// unsigned 0 without a digit other than 0.
double RuleLeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digit = false;
  bool nonZero = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digit = true;
      nonZero = nonZero || text[i] != '0';
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += text[i];
  }
  if (!digit || !nonZero) return 0.0;
  if (i + 1 < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') exponent += text[j++];
    for (; j < text.size() && IsDigit(text[j]); ++j) exponent += text[j];
    if (exponent.size() > 1 && IsDigit(exponent.back())) number += exponent;
  }
  // A number too small for a double keeps its sign.
  const double value = std::strtod(number.c_str(), nullptr);
  return std::fmax(-static_cast<double>(FLT_MAX), std::fmin(value, FLT_MAX));
}

float RuleSingle(double value) {
  return static_cast<float>(value);  // RuleLeadingNumber stays within the range
}

bool RuleStartsWithNumber(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  if (i < field.size() && field[i] == '.') ++i;
  return i < field.size() && IsDigit(field[i]);
}

// The writers' picture "######.###": blanks, at most one minus sign and
// digits before the point in the seventh place, three digits after it.
bool RulePictureField(std::string_view field) {
  if (field.size() != 10 || field[6] != '.') return false;
  if (!IsDigit(field[7]) || !IsDigit(field[8]) || !IsDigit(field[9])) return false;
  size_t i = 0;
  while (i < 6 && field[i] == ' ') ++i;
  if (i < 6 && field[i] == '-') ++i;
  while (i < 6 && IsDigit(field[i])) ++i;
  return i == 6;
}

// Whether the one-pass read takes a record: its three value fields in the
// picture, and no control character in columns 2-4.
bool RuleTakenInOnePass(std::string_view record) {
  if (record.size() < kWritersReadingColumns) return false;
  for (size_t i = 1; i < 4; ++i) {
    if (static_cast<unsigned char>(record[i]) < 0x20) return false;
  }
  return RulePictureField(record.substr(4, 10)) && RulePictureField(record.substr(14, 10)) &&
         RulePictureField(record.substr(24, 10));
}

// The time stamp at a reading's end: the last 11 characters before
// trailing blanks read as hh:mm:ss.ss, each part by its leading number.
float RuleTimeStamp(std::string_view record) {
  while (!record.empty() && record.back() == ' ') record.remove_suffix(1);
  const std::string_view text = record.size() > 11 ? record.substr(record.size() - 11) : record;
  return RuleSingle(RuleLeadingNumber(Columns(text, 1, 2)) * 3600 +
                    RuleLeadingNumber(Columns(text, 4, 5)) * 60 +
                    RuleLeadingNumber(Columns(text, 7, 11)));
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- records of every writer ----

// Values as the writers meet them: decimals of the picture, the markers of
// missing, skipped and comment readings, values on rounding edges, values
// too wide for the picture, and any single at all.
float AnyValue(std::mt19937& random) {
  static constexpr float kSpecial[] = {
      0.0f,        -0.0f,  7001.0f, 8000.0f, 9999.0f,     10001.0f,   10200.0f,   999999.999f,
      -99999.999f, 1e6f,   -1e5f,   0.0005f, -0.0005f,    2.675f,     1234567.5f, 3e38f,
      -3e38f,      1e-20f, 0.001f,  -0.001f, 123456.789f, 99999.9995f};
  switch (random() % 6) {
    case 0:
      return kSpecial[random() % std::size(kSpecial)];
    case 1:  // a decimal of the picture
      return static_cast<float>(
          static_cast<double>(static_cast<int64_t>(random() % 1100000000) - 100000000) / 1000.0);
    case 2:  // halfway between two of them
      return static_cast<float>((static_cast<double>(random() % 2000000) - 1000000 + 0.5) / 1000.0);
    case 3: {  // any single's bits, NaN and infinities among them
      const uint32_t bits = random();
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    default:
      return std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
  }
}

std::string Stamp(std::mt19937& random) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", static_cast<unsigned>(random() % 24),
                static_cast<unsigned>(random() % 60), static_cast<unsigned>(random() % 60),
                static_cast<unsigned>(random() % 100));
  return text;
}

// A reading record of one of the three writers, its line end included.
std::string WritersReading(std::mt19937& random, bool timeStamped) {
  const char tag = "SSSRN"[random() % 5];
  const char mode = "VHV"[random() % 3];
  const char orientation = "121"[random() % 3];
  const char marker = "0001"[random() % 4];
  const float values[3] = {AnyValue(random), AnyValue(random), AnyValue(random)};
  const float seconds =
      random() % 8 == 0 ? AnyValue(random) : static_cast<float>(random() % 8640000) / 100.0f;
  switch (random() % 3) {
    case 0:
      return logger_records::ReadingRecord(
          tag, mode, orientation, marker, values[0], values[1], values[2],
          timeStamped ? std::optional<float>(seconds) : std::nullopt);
    case 1: {
      const DataPoint point{values[0], values[1], values[2], seconds,
                            static_cast<int16_t>(random() % 4)};
      return save_records::ReadingRecord(point, mode, orientation, timeStamped);
    }
    default: {
      const std::string stamp = Stamp(random);
      return conversion_records::ReadingRecord(
          tag, mode, orientation, marker, values[0], values[1], values[2],
          timeStamped ? std::optional<std::string_view>(stamp) : std::nullopt);
    }
  }
}

// The record damaged the ways hand edits and bad transfers damage files:
// a byte changed, put in or taken out, the record cut, blanks after it,
// another line end.
std::string Damaged(std::string record, std::mt19937& random) {
  static const char kBytes[] = " -+.x\t0123456789EDe\r\n\x80\xff";
  const auto anyByte = [&random] {
    const size_t i = random() % (sizeof kBytes);  // the terminating NUL too
    return kBytes[i];
  };
  std::string body = record.substr(0, record.size() - 2);  // without CR LF
  switch (random() % 7) {
    case 0:
      if (!body.empty()) body[random() % body.size()] = anyByte();
      break;
    case 1:
      body.insert(body.begin() + static_cast<long>(random() % (body.size() + 1)), anyByte());
      break;
    case 2:
      if (!body.empty()) body.erase(random() % body.size(), 1);
      break;
    case 3:
      body.resize(random() % (body.size() + 1));
      break;
    case 4:
      body.append(1 + random() % 3, ' ');
      break;
    case 5:
      return body + (random() % 2 ? "\n" : "\r");
    default:
      for (int n = 0; n < 3 && !body.empty(); ++n) body[random() % body.size()] = anyByte();
  }
  return body + "\r\n";
}

// ---- the one-pass read alone ----

TEST(WritersReadingTest, TakesThePictureAndNothingElse) {
  const struct {
    const char* record;
    bool taken;
    std::array<float, 3> values;
  } kCases[] = {
      {"SV10     0.000    10.000    -2.000", true, {0.0f, 10.0f, -2.0f}},
      {"SV10999999.999-99999.999      .500", true, {999999.999f, -99999.999f, 0.5f}},
      {"RH21     -.500    -0.000      .000", true, {-0.5f, 0.0f, 0.0f}},
      {"NV10  8000.000  9999.000 10001.000", true, {8000.0f, 9999.0f, 10001.0f}},
      {"SV10     2.675     0.001 16777.217", true, {2.675f, 0.001f, 16777.217f}},
      {"SV10    +1.000     1.000     1.000", false, {}},  // a plus sign
      {"SV10   1 2.000     1.000     1.000", false, {}},  // a blank among the digits
      {"SV10  --12.000     1.000     1.000", false, {}},  // two signs
      {"SV10  -  1.000     1.000     1.000", false, {}},  // a blank after the sign
      {"SV10    1-.000     1.000     1.000", false, {}},  // the sign after a digit
      {"SV10     1.000     1.000    12.34 ", false, {}},  // two decimals and a blank
      {"SV10     1.000     1.000   12.3456", false, {}},  // the point moved
      {"SV10     1.000     1.000  1234567.", false, {}},  // no decimals
      {"SV10     1.000     1.000         .", false, {}},
      {"SV10    1E+001     1.000     1.000", false, {}},
      {"S\t10     1.000     1.000     1.000", false, {}},  // a tab in column 2
      {"SV1\n     1.000     1.000     1.000", false, {}},  // a line end in column 4
      {"SV10 \x80   1.000     1.000     1.000", false, {}},
  };
  for (const auto& c : kCases) {
    const std::string record = c.record;
    ASSERT_GE(record.size(), kWritersReadingColumns) << record;
    std::array<float, 3> values{};
    ASSERT_EQ(ScanWritersReading(record.data(), values), c.taken) << record;
    if (!c.taken) continue;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(SameBits(values[i], c.values[i]))
          << record << " value " << i << ": " << values[i];
    }
  }
}

// Records of every writer, whole and damaged: taken exactly when the rules
// say so, and then each value bit for bit the rules' single.
TEST(WritersReadingTest, ValuesAreTheRulesSinglesOfEveryWriter) {
  std::mt19937 random(2026);
  for (int n = 0; n < 300000; ++n) {
    std::string record = WritersReading(random, random() % 2 == 0);
    if (random() % 3 == 0) record = Damaged(record, random);
    if (record.size() < kWritersReadingColumns) continue;
    std::array<float, 3> values{};
    const bool taken = ScanWritersReading(record.data(), values);
    ASSERT_EQ(taken, RuleTakenInOnePass(record)) << "\"" << record << "\"";
    if (!taken) continue;
    for (size_t i = 0; i < 3; ++i) {
      const std::string_view field = Columns(record, 5 + 10 * i, 14 + 10 * i);
      const float expected = RuleSingle(RuleLeadingNumber(field));
      ASSERT_TRUE(SameBits(values[i], expected)) << "field \"" << field << "\" of \"" << record
                                                 << "\": " << values[i] << " against " << expected;
    }
  }
}

// Every decimal of a picture field near the edges of the singles' spacing
// and of the picture: the largest whole parts, powers of two, and a random
// sweep of all nine digits, each with both signs.
TEST(WritersReadingTest, EveryMantissaRoundsAsTheConversion) {
  std::mt19937 random(72);
  std::vector<int64_t> mantissas = {0, 1, 5, 999, 1000, 999999999, 99999999, 100000000};
  for (int64_t power = 1; power < 1000000000; power *= 2) {
    for (int64_t near = -3; near <= 3; ++near) {
      if (power * 1000 + near >= 0 && power * 1000 + near <= 999999999) {
        mantissas.push_back(power * 1000 + near);
      }
      if (power + near >= 0) mantissas.push_back(power + near);
    }
  }
  for (int n = 0; n < 200000; ++n) mantissas.push_back(static_cast<int64_t>(random() % 1000000000));
  for (const int64_t mantissa : mantissas) {
    for (const bool negative : {false, true}) {
      if (negative && mantissa >= 100000000) continue;  // no room for the sign
      char field[48];
      std::snprintf(field, sizeof field, "%s%lld.%03lld", negative ? "-" : "",
                    static_cast<long long>(mantissa / 1000),
                    static_cast<long long>(mantissa % 1000));
      std::string text = field;
      // A whole part of 0 may be written without its digit, as the
      // fixed-point text writes it.
      if (mantissa < 1000 && mantissa % 2 == 1) text.erase(text.find("0."), 1);
      text.insert(0, 10 - text.size(), ' ');
      const std::string record = "SV10" + text + text + text;
      std::array<float, 3> values{};
      ASSERT_TRUE(ScanWritersReading(record.data(), values)) << record;
      const float expected = RuleSingle(RuleLeadingNumber(text));
      ASSERT_TRUE(SameBits(values[0], expected) && SameBits(values[1], expected) &&
                  SameBits(values[2], expected))
          << "\"" << text << "\": " << values[0] << " against " << expected;
    }
  }
}

// ---- whole files ----

// A file of one or more lines of every writer's records, some damaged, with
// skipped stations, comments, records the loader does not use, empty
// records and every line end; sometimes records before the first line and
// a last record without its line end.
std::string AnyFile(std::mt19937& random) {
  const bool timeStamped = random() % 2 == 0;
  std::string text = logger_records::HeaderRecord(timeStamped, "ANY.K72");
  if (random() % 8 == 0) text += "junk before the first line\r\n";
  const int lines = 1 + static_cast<int>(random() % 4);
  for (int line = 0; line < lines; ++line) {
    text += logger_records::LineRecord("L" + std::to_string(line), "QIB"[random() % 3],
                                       "VHB"[random() % 3], 1 + static_cast<int>(random() % 2),
                                       "NSWE"[random() % 4], false, 0.5f);
    if (random() % 8 != 0) text += logger_records::TimeRecord("12-21-1994", "14:30:05");
    const int records = static_cast<int>(random() % 40);
    for (int n = 0; n < records; ++n) {
      std::string record;
      switch (random() % 10) {
        case 0:
          record = "XV10" +
                   logger_records::ReadingRecord('S', 'V', '1', '0', AnyValue(random), 0, 0,
                                                 std::nullopt)
                       .substr(4, 10) +
                   "\r\n";
          break;
        case 1:
          record = "C comment " + std::to_string(n) + "\r\n";
          break;
        case 2:
          record = random() % 2 ? "\r\n" : "Q something else\r\n";
          break;
        default:
          record = WritersReading(random, timeStamped);
      }
      if (random() % 4 == 0) record = Damaged(record, random);
      text += record;
    }
  }
  if (random() % 4 == 0 && text.size() > 2) text.resize(text.size() - 2);
  return text;
}

::testing::AssertionResult SameRecord(const StationRecord& a, const StationRecord& b) {
  if (a.kind == b.kind && a.recordNumber == b.recordNumber && a.tag == b.tag &&
      a.modeLetter == b.modeLetter && a.orientation == b.orientation && a.marker == b.marker &&
      SameBits(a.station, b.station) && SameBits(a.conductivity, b.conductivity) &&
      SameBits(a.inphase, b.inphase) && SameBits(a.timeStamp, b.timeStamp) &&
      a.commentText == b.commentText) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "record " << a.recordNumber << " / " << b.recordNumber << ": values " << a.station
         << " " << a.conductivity << " " << a.inphase << " " << a.timeStamp << " against "
         << b.station << " " << b.conductivity << " " << b.inphase << " " << b.timeStamp;
}

::testing::AssertionResult SameParse(const ParsedDataFile& a, const ParsedDataFile& b) {
  if (a.kind != b.kind || a.operatorText != b.operatorText || a.readings != b.readings ||
      a.comments != b.comments || a.problems != b.problems || a.lines.size() != b.lines.size()) {
    return ::testing::AssertionFailure() << "the files differ";
  }
  for (size_t i = 0; i < a.lines.size(); ++i) {
    const ParsedLine& x = a.lines[i];
    const ParsedLine& y = b.lines[i];
    const bool sameTime =
        x.time.has_value() == y.time.has_value() &&
        (!x.time || (x.time->date == y.time->date && x.time->time == y.time->time));
    if (x.recordNumber != y.recordNumber || x.header.name != y.header.name ||
        x.header.component != y.header.component || x.header.fileMode != y.header.fileMode ||
        x.header.fileOrientations != y.header.fileOrientations ||
        x.header.directionCode != y.header.directionCode || !sameTime ||
        x.shape.hasFurtherReading != y.shape.hasFurtherReading ||
        x.shape.firstOrientation != y.shape.firstOrientation ||
        x.shape.hasReading != y.shape.hasReading || x.records.size() != y.records.size()) {
      return ::testing::AssertionFailure() << "line " << i << " differs";
    }
    for (size_t r = 0; r < x.records.size(); ++r) {
      if (auto same = SameRecord(x.records[r], y.records[r]); !same) return same;
    }
  }
  return ::testing::AssertionSuccess();
}

// A reading record as the rules read it, with the problem they find.
void ExpectTheRulesReading(const StationRecord& parsed, std::string_view record, bool timeStamped,
                           const std::vector<ParseProblem>& problems) {
  StationRecord rule;
  rule.kind = StationRecord::Kind::kReading;
  rule.recordNumber = parsed.recordNumber;
  rule.tag = record[0];
  rule.modeLetter = record.size() > 1 ? record[1] : ' ';
  rule.orientation = record.size() > 2 && IsDigit(record[2]) ? record[2] - '0' : 0;
  rule.marker = record.size() > 3 && record[3] == '1';
  std::array<float, 3> values{};
  bool allNumbers = true;
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view field = Columns(record, 5 + 10 * i, 14 + 10 * i);
    values[i] = RuleSingle(RuleLeadingNumber(field));
    allNumbers = allNumbers && RuleStartsWithNumber(field);
  }
  rule.station = values[0];
  rule.conductivity = values[1];
  rule.inphase = values[2];
  rule.timeStamp = timeStamped ? RuleTimeStamp(record) : 0.0f;
  EXPECT_TRUE(SameRecord(parsed, rule)) << "\"" << record << "\"";
  std::vector<ParseProblem> expected;
  if (record.size() < kWritersReadingColumns) {
    expected.push_back({rule.recordNumber, ProblemKind::kShortRecord});
  } else if (!allNumbers) {
    expected.push_back({rule.recordNumber, ProblemKind::kNotANumber});
  }
  std::vector<ParseProblem> found;
  for (const ParseProblem& problem : problems) {
    if (problem.recordNumber == rule.recordNumber) found.push_back(problem);
  }
  EXPECT_EQ(found, expected) << "\"" << record << "\"";
}

// Files of every writer's records, whole and damaged: parsed from the text
// as they are cut, they say what their cut records say, and every reading
// says what the rules say.
TEST(WritersReadingTest, TextAndRecordsParseAlikeAndAsTheRulesSay) {
  std::mt19937 random(1994);
  for (int n = 0; n < 4000; ++n) {
    const std::string text = AnyFile(random);
    const RecordText records(text);
    const ParsedDataFile fromRecords = ParseDataFile(records.records());
    const ParsedDataFile fromText = ParseDataFileText(text);
    ASSERT_TRUE(SameParse(fromText, fromRecords)) << text;
    const bool timeStamped = fromRecords.kind == DataFileKind::kTimeStamped;
    for (const ParsedLine& line : fromRecords.lines) {
      for (const StationRecord& parsed : line.records) {
        const std::string_view record = records[static_cast<size_t>(parsed.recordNumber) - 1];
        if (record.empty() || std::string_view("SRN").find(record[0]) == std::string_view::npos) {
          continue;
        }
        ExpectTheRulesReading(parsed, record, timeStamped, fromRecords.problems);
      }
    }
    if (HasFailure()) FAIL() << text;
  }
}

}  // namespace
}  // namespace vel
