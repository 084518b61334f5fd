/*
 * Turns the lines of a position file, handed over one at a time, into fixes, counted noise or bad
 * records. Take sends a line to the header step of its format until headerDone_ is set, then to
 * TakeRecord, which filters or repairs it before ReadFix. The layout is state shared by both: the
 * DOS header fills in its columns and the first Windows record its field numbers, so lines must
 * come in file order. A format failure is final, and Finish has to be called after the last line
 * to catch a header that never ended.
 */
#include "gps/gps_record_reader.h"

#include "core/number_text.h"

namespace vel {
namespace {

constexpr float kSecondsPerDay = 86400.0f;
// Ashtech and Sokkia records shorter than this are status lines, not fixes.
constexpr size_t kShortestAshtechRecord = 30;

std::string_view TrimLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Digits with at most one decimal point: what NMEA writes in its time and
// position fields.
bool IsPlainDecimal(std::string_view text) {
  // A sign, a second point, an empty field and a lone "." all fail, the last two because no digit
  // was seen.
  bool digit = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// A GGA sentence with a fix: quality not 0 and time and position present.
bool NmeaHasFix(std::string_view sentence) {
  for (const int field : {2, 3, 5}) {
    if (!IsPlainDecimal(extractTextField(sentence, field, ',').text)) return false;
  }
  const GpsText quality = extractTextField(sentence, 7, ',');
  return quality.ok && !quality.text.empty() && LeadingNumber(quality.text) != 0;
}

// A column number of a Pathfinder DOS definition line.
int DefinitionColumn(std::string_view line, size_t first) {
  // The check comes first because substr throws when the start lies past the end of the line. Zero
  // stands for an unusable column, and the upper bound keeps the cast to int in range.
  if (first >= line.size()) return 0;
  const int64_t column = RoundHalfEven(LeadingNumber(line.substr(first, 4)));
  return column > 0 && column < 1'000'000 ? static_cast<int>(column) : 0;
}

}  // namespace

bool IsGgaSentence(std::string_view line) {
  return line.size() >= 7 && line[0] == '$' && IsUpper(line[1]) && IsUpper(line[2]) &&
         line.substr(3, 4) == "GGA,";
}

bool NmeaChecksumFits(std::string_view sentence) {
  sentence = TrimBlanks(sentence);
  const size_t star = sentence.rfind('*');
  // A sentence without a checksum passes; with one, exactly two hex digits must follow the star.
  if (star == std::string_view::npos) return true;
  if (star + 3 != sentence.size()) return false;
  const int high = HexDigit(sentence[star + 1]), low = HexDigit(sentence[star + 2]);
  if (high < 0 || low < 0) return false;
  unsigned sum = 0;
  // The XOR runs over the characters between "$" and "*", both left out. The unsigned cast stops a
  // character above 127 from setting higher bits by sign extension.
  for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
  return sum == static_cast<unsigned>(high * 16 + low);
}

GpsRecordReader::GpsRecordReader(GpsFormat format)
    : format_(format), layout_(DefaultGpsLayout(format)) {
  // Only T and D have a header to read before the records.
  headerDone_ = format != GpsFormat::kTrimble4000 && format != GpsFormat::kPathfinderDos;
}

GpsLine GpsRecordReader::Counted(GpsLineKind kind, GpsFix fix) {
  ++lineCount_;
  return {kind, fix};
}

// The line that breaks the header is not counted, and failure_ makes Take give the same answer for
// every later line.
GpsLine GpsRecordReader::Fail(GpsFormatFailure failure) {
  failure_ = failure;
  return {GpsLineKind::kFormatFailure, {}};
}

GpsLine GpsRecordReader::Take(std::string_view line) {
  if (failure_ != GpsFormatFailure::kNone) return {GpsLineKind::kFormatFailure, {}};
  if (!headerDone_) {
    return format_ == GpsFormat::kTrimble4000 ? TakeTrimbleHeader(line) : TakeDosHeader(line);
  }
  return TakeRecord(line);
}

GpsFormatFailure GpsRecordReader::Finish() {
  // An empty T or D file also ends up here, since its header was never completed.
  if (failure_ == GpsFormatFailure::kNone && !headerDone_) {
    failure_ = format_ == GpsFormat::kTrimble4000 ? GpsFormatFailure::kPressToContinue
                                                  : GpsFormatFailure::kPressToStop;
  }
  return failure_;
}

GpsLine GpsRecordReader::TakeTrimbleHeader(std::string_view line) {
  if (StartsWith(TrimLeadingBlanks(line), "@@@")) headerDone_ = true;
  return Counted(GpsLineKind::kHeader);
}

GpsLine GpsRecordReader::TakeDosHeader(std::string_view line) {
  // The skip counter goes 3, 2, 1, 0, so the third of these lines ends the header and the next one
  // is read as a record.
  if (dosDefinitions_ == 3) {
    // The three lines under the definitions are not counted.
    if (--dosLinesToSkip_ == 0) headerDone_ = true;
    return {GpsLineKind::kUncounted, {}};
  }
  return TakeDosDefinition(TrimLeadingBlanks(line));
}

GpsLine GpsRecordReader::TakeDosDefinition(std::string_view line) {
  GpsFieldRef* ref = nullptr;
  if (StartsWith(line, "Nort")) ref = &layout_.northing;
  if (StartsWith(line, "East")) ref = &layout_.easting;
  if (StartsWith(line, "Time")) ref = &layout_.time;
  if (ref == nullptr) return Counted(GpsLineKind::kHeader);
  // Offsets 25 and 30 count from the label, since the leading blanks are gone: characters 25 to 28
  // hold the first column, 30 to 33 the last.
  const int first = DefinitionColumn(line, 25), last = DefinitionColumn(line, 30);
  if (first == 0 || last == 0) return Fail(GpsFormatFailure::kPressToStop);
  ref->firstColumn = first;
  ref->lastColumn = last;
  ++dosDefinitions_;
  return Counted(GpsLineKind::kHeader);
}

GpsLine GpsRecordReader::TakeRecord(std::string_view line) {
  switch (format_) {
    case GpsFormat::kAshtech:
    case GpsFormat::kSokkia:
      return TakeAshtech(line);
    case GpsFormat::kNmea:
      return TakeNmea(line);
    case GpsFormat::kPathfinderWindows:
      // W has no header and each of its records is counted, so the count is zero only for the
      // first; the field numbers it sets hold for the rest of the file.
      if (lineCount_ == 0) {
        // The first record tells whether the feature name leads the fields.
        const bool named = !line.empty() && line[0] == '"';
        layout_.easting.field = named ? 2 : 1;
        layout_.northing.field = named ? 3 : 2;
      }
      return ReadFix(line);
    default:
      return ReadFix(line);
  }
}

GpsLine GpsRecordReader::TakeAshtech(std::string_view line) {
  const size_t last = line.find_last_not_of(' ');
  if (last == std::string_view::npos || last + 1 < kShortestAshtechRecord) {
    return Counted(GpsLineKind::kSkipped);
  }
  // Times written "12: 5: 7.0" become "12:05:07.0".
  repaired_.assign(line);
  size_t colon = repaired_.find(':');
  for (int repair = 0; repair < 2 && colon != std::string::npos; ++repair) {
    if (colon + 1 < repaired_.size() && repaired_[colon + 1] == ' ') repaired_[colon + 1] = '0';
    colon = repaired_.find(':', colon + 1);
  }
  return ReadFix(repaired_);
}

GpsLine GpsRecordReader::TakeNmea(std::string_view line) {
  if (!IsGgaSentence(line)) return {GpsLineKind::kUncounted, {}};
  if (!NmeaChecksumFits(line) || !NmeaHasFix(line)) return Counted(GpsLineKind::kBadRecord);
  return ReadFix(line);
}

GpsLine GpsRecordReader::ReadFix(std::string_view record) {
  const GpsNumber easting =
      readGpsValue(record, GpsValueKind::kCoordinate, format_, layout_.easting, layout_.separator);
  if (!easting.ok) return Counted(GpsLineKind::kBadRecord);
  const GpsNumber northing =
      readGpsValue(record, GpsValueKind::kCoordinate, format_, layout_.northing, layout_.separator);
  if (!northing.ok) return Counted(GpsLineKind::kBadRecord);
  const GpsNumber time =
      readGpsValue(record, GpsValueKind::kTime, format_, layout_.time, layout_.separator);
  // The range is tested on the float, which is what the fix keeps: 86399.999 rounds to 86400 there
  // and is refused. Written as a negated range, the test also refuses a NaN.
  const float seconds = static_cast<float>(time.value);
  // A fix is matched by its time of day; anything else cannot be placed.
  if (!time.ok || !(seconds >= 0 && seconds < kSecondsPerDay)) {
    return Counted(GpsLineKind::kBadRecord);
  }
  return Counted(GpsLineKind::kFix, {seconds, easting.value, northing.value});
}

}  // namespace vel
