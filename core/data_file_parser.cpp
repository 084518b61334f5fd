#include "core/data_file_parser.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/number_text.h"
#include "core/record_text.h"
#include "core/writers_reading.h"

namespace vel {
namespace {

// The last column of each record kind's values.
constexpr size_t kReadingEnd = 34;
constexpr size_t kSkippedEnd = 14;

// ---- columns and numbers ----

// Columns `from` to `to` (1-based, inclusive) of a record, as far as it goes.
std::string_view Columns(std::string_view record, size_t from, size_t to) {
  if (from > record.size()) return {};
  return record.substr(from - 1, to - from + 1);
}

// Column `n`, a blank where the record is shorter.
char Column(std::string_view record, size_t n) {
  return n <= record.size() ? record[n - 1] : ' ';
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Whatever a field holds, the store gets a finite single-precision value.
float ToSingle(double value) {
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

float FieldValue(std::string_view field) {
  return ToSingle(LeadingNumber(field));
}

double FieldNumber(std::string_view field) {
  double value = LeadingNumber(field);
  return std::isnan(value) ? 0.0 : value;
}

int16_t FieldInteger(std::string_view field) {
  return RoundToInt16(FieldNumber(field));
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether a field holds a number where the leading-number conversion looks
// for one; it reads 0 otherwise, which a check should not pass silently.
bool StartsWithNumber(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
  if (i < field.size() && field[i] == '.') ++i;
  return i < field.size() && IsDigit(field[i]);
}

// A value field's number, and whether the field starts with one; a field
// of the writers' layout is read in one go.
float ValueField(std::string_view field, bool& startsWithNumber) {
  if (double value = 0; WholeFieldNumber(field, value)) {
    startsWithNumber = true;
    return static_cast<float>(value);  // at most 15 digits: finite as a single
  }
  startsWithNumber = StartsWithNumber(field);
  return FieldValue(field);
}

// The three values of a reading, and whether each field starts with a
// number; fields of the writers' layout are read side by side.
std::array<float, 3> ReadingValues(std::string_view record, std::array<bool, 3>& numbers) {
  const std::array<std::string_view, 3> fields = {Columns(record, 5, 14), Columns(record, 15, 24),
                                                  Columns(record, 25, 34)};
  std::array<double, 3> whole{};
  std::array<bool, 3> read{};
  WholeFieldNumbers(fields, whole, read);
  std::array<float, 3> values{};
  for (size_t i = 0; i < 3; ++i) {
    if (read[i]) {
      numbers[i] = true;
      values[i] = static_cast<float>(whole[i]);  // at most 15 digits: finite as a single
    } else {
      values[i] = ValueField(fields[i], numbers[i]);
    }
  }
  return values;
}

bool IsReading(char tag) {
  return tag == 'S' || tag == 'R' || tag == 'N';
}

bool TwoOrientationColumn(char orientations) {
  return orientations == '2' || orientations == 'B';
}

// ---- the records ----

LineHeader ParseLineRecord(std::string_view record) {
  LineHeader header;
  header.name = std::string(TrimTrailingBlanks(Columns(record, 5, 12)));
  header.component = Column(record, 14);
  header.fileMode = Column(record, 15);
  header.fileOrientations = Column(record, 16);
  switch (Column(record, 19)) {
    case 'N':
      header.directionCode = 0;
      break;
    case 'S':
      header.directionCode = 1;
      break;
    case 'W':
      header.directionCode = 2;
      break;
    default:
      header.directionCode = 3;
  }
  return header;
}

// The line save writes "T   12/21/94 14:30:05"; the logger and the conversion
// write a four-digit year, "T   12-21-1994 14:30:05". The long form has the
// year's third digit in column 13, where the short form has a blank.
SurveyTimeStamp ParseTimeRecord(std::string_view record) {
  const bool longDate = Column(record, 13) != ' ';
  const size_t timeStart = longDate ? 16 : 14;
  SurveyTimeStamp stamp;
  stamp.date[0] = FieldInteger(Columns(record, 5, 6));
  stamp.date[1] = FieldInteger(Columns(record, 8, 9));
  stamp.date[2] = FieldInteger(Columns(record, 11, longDate ? 14 : 12));
  stamp.time[0] = RoundToInt16(FieldNumber(Columns(record, timeStart, timeStart + 1)) * 100 +
                               FieldNumber(Columns(record, timeStart + 3, timeStart + 4)));
  stamp.time[1] = FieldInteger(Columns(record, timeStart + 6, timeStart + 7));
  return stamp;
}

// Two digit characters as their number; -1 when either is no digit.
int TwoDigits(char high, char low) {
  const auto h = static_cast<unsigned>(static_cast<unsigned char>(high) - '0');
  const auto l = static_cast<unsigned>(static_cast<unsigned char>(low) - '0');
  return h <= 9 && l <= 9 ? static_cast<int>(h * 10 + l) : -1;
}

// The seconds of the day of a time stamp's parts: the whole seconds are
// exact, so the sum is rounded once, as in hours * 3600 + minutes * 60 +
// seconds.
float StampSeconds(int hours, int minutes, int whole, int hundredths) {
  const double part = static_cast<double>(whole * 100 + hundredths) / 100;
  return ToSingle(static_cast<double>(hours * 3600 + minutes * 60) + part);
}

// The writers' stamp "hh:mm:ss.ss" in the 11 bytes at `text`, all its bytes
// checked at once; false for anything else.
bool WritersStamp(const char* text, float& seconds) {
  uint64_t clock = 0;  // "hh:mm:ss"
  uint32_t tail = 0;   // "s.ss"
  std::memcpy(&clock, text, 8);
  std::memcpy(&tail, text + 7, 4);
  // Taken from "00:00:00" and "0.00" bytewise, each digit is its value and
  // the colons and the point are zero; a byte below 16 carries nothing.
  const uint64_t c = clock ^ 0x30303A30303A3030u;
  const uint32_t t = tail ^ 0x30302E30u;
  const uint64_t wrong = (((c + 0x0606060606060606u) | c) & 0xF0F0F0F0F0F0F0F0u) |
                         (c & 0x0000FF0000FF0000u) | (((t + 0x06060606u) | t) & 0xF0F0F0F0u) |
                         (t & 0x0000FF00u);
  if (wrong != 0) return false;
  // Each byte plus ten times the one before: the pairs' numbers in bytes
  // 0 (hours), 3 (minutes) and 6 (seconds), and 2 of the tail (hundredths).
  const uint64_t pairs = c * 10 + (c >> 8);
  const uint32_t tailPairs = t * 10 + (t >> 8);
  seconds = StampSeconds(static_cast<int>(pairs & 0xFF), static_cast<int>((pairs >> 24) & 0xFF),
                         static_cast<int>((pairs >> 48) & 0xFF),
                         static_cast<int>((tailPairs >> 16) & 0xFF));
  return true;
}

// TimeStamp of any other record than one ending in the writers' stamp.
[[gnu::noinline]] float TimeStampTheLongWay(std::string_view record) {
  std::string_view text = TrimTrailingBlanks(record);
  if (text.size() > 11) text = text.substr(text.size() - 11);
  // The writers' own layout, digits throughout, gives the same sum without
  // the leading-number conversion of each part.
  if (text.size() == 11 && text[2] == ':' && text[5] == ':' && text[8] == '.') {
    const int hours = TwoDigits(text[0], text[1]);
    const int minutes = TwoDigits(text[3], text[4]);
    const int whole = TwoDigits(text[6], text[7]);
    const int hundredths = TwoDigits(text[9], text[10]);
    if (hours >= 0 && minutes >= 0 && whole >= 0 && hundredths >= 0) {
      return StampSeconds(hours, minutes, whole, hundredths);
    }
  }
  const double seconds = FieldNumber(Columns(text, 1, 2)) * 3600 +
                         FieldNumber(Columns(text, 4, 5)) * 60 + FieldNumber(Columns(text, 7, 11));
  return ToSingle(seconds);
}

// The time stamp at the end of a reading record: hh:mm:ss.ss in its last 11
// characters before trailing blanks.
float TimeStamp(std::string_view record) {
  // The writers end the record with the stamp.
  if (float seconds = 0; record.size() >= 11 && record.back() != ' ' &&
                         WritersStamp(record.data() + record.size() - 11, seconds)) {
    return seconds;
  }
  return TimeStampTheLongWay(record);
}

// The orientation digit of column 3: a one-character field reads as its
// digit, anything else as 0.
int16_t OrientationOf(std::string_view record) {
  const auto d = static_cast<unsigned>(static_cast<unsigned char>(Column(record, 3)) - '0');
  return static_cast<int16_t>(d <= 9 ? d : 0);
}

// Why the values of a reading or skipped station, ending at column `end`,
// cannot all be read; nullopt when they can. `numbers` says which of the
// value fields start with a number.
std::optional<ProblemKind> ValueProblem(std::string_view record, size_t end,
                                        std::span<const bool> numbers) {
  if (record.size() < end) return ProblemKind::kShortRecord;
  for (bool number : numbers) {
    if (!number) return ProblemKind::kNotANumber;
  }
  return std::nullopt;
}

// Fills `parsed` (a fresh record) from the record; only the readings of a
// time-stamped file end with a time stamp.
void ParseStationRecord(std::string_view record, int number, bool timeStamped,
                        std::vector<ParseProblem>& problems, StationRecord& parsed) {
  parsed.recordNumber = number;
  parsed.tag = record.empty() ? ' ' : record[0];
  std::optional<ProblemKind> problem;
  if (IsReading(parsed.tag) || parsed.tag == 'X') {
    const bool reading = parsed.tag != 'X';
    parsed.kind = reading ? StationRecord::Kind::kReading : StationRecord::Kind::kSkippedStation;
    parsed.modeLetter = Column(record, 2);
    parsed.orientation = OrientationOf(record);
    parsed.marker = Column(record, 4) == '1';
    std::array<bool, 3> numbers{};
    if (reading) {
      const std::array<float, 3> values = ReadingValues(record, numbers);
      parsed.station = values[0];
      parsed.conductivity = values[1];
      parsed.inphase = values[2];
      if (timeStamped) parsed.timeStamp = TimeStamp(record);
    } else {
      parsed.station = ValueField(Columns(record, 5, 14), numbers[0]);
    }
    problem = ValueProblem(record, reading ? kReadingEnd : kSkippedEnd,
                           std::span<const bool>(numbers).first(reading ? 3 : 1));
  } else if (parsed.tag == 'C') {
    parsed.kind = StationRecord::Kind::kComment;
    parsed.commentText = TrimTrailingBlanks(Columns(record, 3, 18));
  } else {
    problem = ProblemKind::kUnknownRecord;
  }
  if (problem) problems.push_back({number, *problem});
}

void AddToShape(LineShape& shape, const StationRecord& record) {
  if (record.kind != StationRecord::Kind::kReading) return;
  if (!shape.hasReading) shape.firstOrientation = record.orientation;
  shape.hasReading = true;
  if (record.tag == 'R') shape.hasFurtherReading = true;
}

bool IsLineRecord(std::string_view record) {
  return !record.empty() && record[0] == 'L';
}

// The records after the "L" record at `at` up to the next one, its time
// record included: room for a line's station records at once.
size_t RecordsOfLine(std::span<const std::string_view> records, size_t at) {
  size_t end = at + 1;
  while (end < records.size() && !IsLineRecord(records[end])) ++end;
  return end - at - 1;
}

bool HasStation(const ParsedLine& line) {
  return std::any_of(line.records.begin(), line.records.end(), [](const StationRecord& r) {
    return r.kind == StationRecord::Kind::kReading ||
           r.kind == StationRecord::Kind::kSkippedStation;
  });
}

}  // namespace

DataFileKind DataFileKindOf(std::string_view headerRecord) {
  const std::string_view word = Columns(headerRecord, 1, 5);
  if (word == "TR72K") return DataFileKind::kPlain;
  if (word == "GP72K") return DataFileKind::kTimeStamped;
  return DataFileKind::kNone;
}

ParsedDataFile ParseDataFile(std::span<const std::string> records) {
  const std::vector<std::string_view> views(records.begin(), records.end());
  return ParseDataFile(views);
}

DataFileLines::DataFileLines(std::span<const std::string_view> records) : records_(records) {
  TakeHeader();
}

DataFileLines::DataFileLines(std::string_view text) : text_(text), fromText_(true) {
  TakeHeader();
}

void DataFileLines::TakeHeader() {
  if (AtEnd()) return;
  const std::string_view header = Record();
  kind_ = DataFileKindOf(header);
  operatorText_ = Columns(header, 24, 33);
  Advance();
}

bool DataFileLines::AtLineRecord() const {
  if (fromText_) return text_[at_] == 'L';  // an empty record starts with its line end
  return IsLineRecord(records_[next_]);
}

std::string_view DataFileLines::Record() {
  if (!fromText_) return records_[next_];
  if (afterCut_ <= at_) {
    const CutRecord cut = CutRecordAt(text_, at_);
    cut_ = cut.record;
    afterCut_ = cut.next;
  }
  return cut_;
}

void DataFileLines::Advance() {
  if (fromText_) {
    Record();
    at_ = afterCut_;
  }
  ++next_;
}

void DataFileLines::TakeWritersReadings(bool timeStamped, ParsedLine& line) {
  for (;;) {
    // The record and, in a text, what follows it.
    std::string_view rest;
    if (fromText_) {
      if (at_ >= text_.size()) return;
      rest = std::string_view(text_.data() + at_, text_.size() - at_);
    } else {
      if (next_ >= records_.size()) return;
      rest = records_[next_];
    }
    std::array<float, 3> values{};
    if (rest.size() < kWritersReadingColumns || !IsReading(rest[0]) ||
        !ScanWritersReading(rest.data(), values)) {
      return;
    }
    std::string_view record = rest;
    if (fromText_) {
      // The columns read hold no line end: the record ends after them.
      const CutRecord cut = CutRecordAt(text_, at_, kWritersReadingColumns);
      record = cut.record;
      at_ = cut.next;
    }
    StationRecord& parsed = line.records.emplace_back();
    parsed.recordNumber = Number();
    ++next_;
    parsed.kind = StationRecord::Kind::kReading;
    parsed.tag = record[0];
    parsed.modeLetter = record[1];
    parsed.orientation = OrientationOf(record);
    parsed.marker = record[3] == '1';
    parsed.station = values[0];
    parsed.conductivity = values[1];
    parsed.inphase = values[2];
    if (timeStamped) parsed.timeStamp = TimeStamp(record);
    AddToShape(line.shape, parsed);
  }
}

bool DataFileLines::Next(ParsedLine& line, std::vector<ParseProblem>& problems) {
  // Records before the first "L" record belong to no line.
  while (!AtEnd() && !AtLineRecord()) {
    problems.push_back({Number(), ProblemKind::kOutsideLine});
    Advance();
  }
  if (AtEnd()) return false;
  line.recordNumber = Number();
  line.header = ParseLineRecord(Record());
  Advance();
  line.time.reset();
  line.shape = {};
  line.records.clear();
  // Given records are counted first; a text's line grows its list (a
  // loader reuses one list from line to line).
  if (!fromText_) line.records.reserve(RecordsOfLine(records_, next_ - 1));
  if (!AtEnd() && !AtLineRecord()) {
    const std::string_view record = Record();
    line.time = ParseTimeRecord(record);
    if (record.empty() || record[0] != 'T') {
      problems.push_back({Number(), ProblemKind::kNotATimeRecord});
    }
    Advance();
  }
  const bool timeStamped = kind_ == DataFileKind::kTimeStamped;
  for (;;) {
    TakeWritersReadings(timeStamped, line);
    if (AtEnd() || AtLineRecord()) break;
    StationRecord& parsed = line.records.emplace_back();
    ParseStationRecord(Record(), Number(), timeStamped, problems, parsed);
    Advance();
    AddToShape(line.shape, parsed);
  }
  return true;
}

namespace {

ParsedDataFile ParseLines(DataFileLines& lines) {
  ParsedDataFile file;
  file.kind = lines.kind();
  file.operatorText = std::string(lines.operatorText());
  if (file.kind == DataFileKind::kNone) file.problems.push_back({1, ProblemKind::kNotADataFile});
  for (ParsedLine line; lines.Next(line, file.problems);) {
    for (const StationRecord& parsed : line.records) {
      if (parsed.kind == StationRecord::Kind::kComment) file.comments += 1;
      if (parsed.kind == StationRecord::Kind::kReading ||
          parsed.kind == StationRecord::Kind::kSkippedStation) {
        file.readings += 1;
      }
    }
    if (!HasStation(line)) {
      file.problems.push_back({line.recordNumber, ProblemKind::kLineWithoutReadings});
    }
    file.lines.push_back(std::move(line));
  }
  std::stable_sort(
      file.problems.begin(), file.problems.end(),
      [](const ParseProblem& a, const ParseProblem& b) { return a.recordNumber < b.recordNumber; });
  return file;
}

}  // namespace

ParsedDataFile ParseDataFile(std::span<const std::string_view> records) {
  DataFileLines lines(records);
  return ParseLines(lines);
}

ParsedDataFile ParseDataFileText(std::string_view text) {
  DataFileLines lines(text);
  return ParseLines(lines);
}

int16_t OrientationNumber(char digit) {
  return FieldInteger(std::string_view(&digit, 1));
}

int OrientationsPerStation(const LineHeader& header, const LineShape& shape) {
  return TwoOrientationColumn(header.fileOrientations) && shape.hasFurtherReading ? 2 : 1;
}

bool OrientationFits(const LineHeader& header, const LineShape& shape, int16_t selected) {
  if (OrientationsPerStation(header, shape) == 2) return true;
  if (shape.hasReading) return shape.firstOrientation == selected;
  // No reading at all: the line is withdrawn anyway; the column decides.
  return TwoOrientationColumn(header.fileOrientations) ||
         OrientationNumber(header.fileOrientations) == selected;
}

}  // namespace vel
