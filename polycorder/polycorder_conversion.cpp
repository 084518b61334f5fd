#include "polycorder/polycorder_conversion.h"

#include <optional>

#include "core/data_file_records.h"
#include "core/instrument_wire.h"
#include "core/number_text.h"

namespace vel {

namespace {

// Characters [first, first + count) of a line, 1-based, blank-padded.
// A number as the instrument writes it into its columns: blanks, a sign
// and at least one digit, nothing else.
bool WholeNumberField(std::string_view field) {
  size_t at = field.find_first_not_of(' ');
  if (at != std::string_view::npos && (field[at] == '-' || field[at] == '+')) ++at;
  if (at >= field.size()) return false;
  for (; at < field.size(); ++at) {
    if (field[at] < '0' || field[at] > '9') return false;
  }
  return true;
}

std::string Chars(std::string_view line, size_t first, size_t count) {
  std::string out(count, ' ');
  for (size_t i = 0; i < count; ++i) {
    const size_t at = first - 1 + i;
    if (at < line.size()) out[i] = line[at];
  }
  return out;
}

std::string_view From(std::string_view line, size_t first) {
  return first - 1 < line.size() ? line.substr(first - 1) : std::string_view{};
}

char FirstChar(std::string_view line) {
  return line.empty() ? ' ' : line.front();
}

float Number(std::string_view text) {
  return static_cast<float>(LeadingNumber(text));
}

// What the nine header lines say.
struct PolycorderHeader {
  std::string year;
  std::string name;
  std::string operatorText;
  char component = ' ';
  char mode = ' ';
  char orientationDigit = ' ';
  int modeCount = 1;
  int orientationCount = 1;
  bool manual = false;
  std::string timing;
  bool timeStamped = false;
};

PolycorderHeader ReadHeader(const std::vector<std::string>& lines) {
  PolycorderHeader h;
  const std::string& first = lines[0];
  h.year = first.size() >= 4 ? first.substr(first.size() - 4) : first;
  h.name = Chars(lines[1], 1, 10);
  // The slow copy's third line is the Polycorder's "@GP72": its stamps
  // count as much as those of a fast copy's "GP72K".
  h.timeStamped = lines[2].starts_with("G") || lines[2].starts_with("@G");
  h.component = FirstChar(lines[3]);
  h.mode = FirstChar(lines[4]);
  h.modeCount = h.mode == 'B' ? 2 : 1;
  h.orientationDigit = FirstChar(lines[5]);
  h.orientationCount = h.orientationDigit == '2' ? 2 : 1;
  const char op = FirstChar(lines[6]);
  h.operatorText = (op == ' ' || op == '0') ? std::string(10, ' ') : Chars(lines[6], 1, 10);
  h.manual = FirstChar(lines[7]) == 'M';
  h.timing = Chars(lines[8], 1, 5);
  return h;
}

// Walks the records from line 10 on, writing the data file's records.
class Conversion {
 public:
  Conversion(const std::vector<std::string>& lines, const PolycorderHeader& header)
      : lines_(lines), h_(header), modeLetter_(header.mode == 'H' ? 'H' : 'V') {}

  std::string Run() {
    out_ = conversion_records::HeaderRecord(h_.timeStamped, h_.name, h_.operatorText);
    // Records before the first line record belong to no line.
    std::optional<std::string> record = Next();
    while (record && !IsEnd(*record)) {
      if (FirstChar(*record) != 'L') {
        record = Next();
        continue;
      }
      if (!LineRecords(*record)) break;
      record = Stations();
    }
    return out_;
  }

 private:
  static bool IsEnd(std::string_view record) {
    const char c = FirstChar(record);
    return c == 'E' || c == '&';
  }

  std::optional<std::string> Next() {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
  }

  // The line record and the five lines after it; false when the file ended.
  bool LineRecords(const std::string& record) {
    std::string parts[5];
    for (std::string& part : parts) {
      const std::optional<std::string> line = Next();
      if (!line) return false;
      part = *line;
    }
    out_ += conversion_records::LineRecord(Chars(From(record, 2), 1, 8), h_.component, h_.mode,
                                           h_.orientationDigit, FirstChar(parts[2]), h_.manual,
                                           h_.timing);
    out_ += conversion_records::TimeRecord(Chars(parts[0], 1, 6) + Chars(h_.year, 1, 4),
                                           Chars(parts[1], 1, 8));
    increment_ = Number(Chars(From(parts[4], 2), 1, 10));
    station_ = Number(Chars(parts[3], 1, 10)) - increment_;
    tagNext_ = false;
    return true;
  }

  // Station groups until the next line record, which comes back, or the
  // end (nullopt).
  std::optional<std::string> Stations() {
    for (;;) {
      station_ += increment_;
      firstWritten_ = false;
      for (orientation_ = 1; orientation_ <= h_.orientationCount; ++orientation_) {
        int count = 0;
        bool afterComment = false;
        // A comment counts as a record, but the count is looked at again
        // only after the next record that is no comment.
        while (afterComment || count < h_.modeCount) {
          std::optional<std::string> record = Next();
          if (!record || IsEnd(*record)) return std::nullopt;
          ++count;
          const char kind = FirstChar(*record);
          afterComment = kind == 'C';
          if (kind == 'L') return record;
          if (kind == 'C') out_ += conversion_records::CommentRecord(From(*record, 2));
          if (kind == 'N' && !NewStation(*record)) return std::nullopt;
          if (kind == 'T') WriteReading(*record, !HoldsItsValues(*record, h_.component));
          if (kind == 'S') WriteReading(*record, true);
        }
      }
    }
  }

  bool NewStation(const std::string& record) {
    const std::optional<std::string> incrementLine = Next();
    if (!incrementLine) return false;
    station_ = Number(From(record, 2));
    increment_ = Number(From(*incrementLine, 2));
    station_ -= increment_;
    tagNext_ = true;
    return true;
  }

  // A "T" record whose values are not whole numbers right-justified in
  // their columns (characters lost on the way, noise in them, a file cut
  // short) was not received whole: its station is written without a
  // reading rather than with what is left read as a value.
  static bool HoldsItsValues(const std::string& record, char component) {
    switch (component) {
      case 'Q':
      case 'I':
        return WholeNumberField(Chars(record, 3, 5));
      case 'B':
        return WholeNumberField(Chars(record, 3, 5)) && WholeNumberField(Chars(record, 8, 5));
      default:
        return record.size() >= 2;
    }
  }

  void WriteReading(const std::string& record, bool skipped) {
    PolycorderValues values{8000, 8000};
    if (!skipped) {
      const PolycorderStatus status =
          DecodePolycorderStatus(static_cast<unsigned char>(record[1]), h_.manual);
      modeLetter_ = status.mode;
      trigger_ = status.trigger;
      values = PolycorderRecordValues(record, h_.component, status);
    }
    const char tag = tagNext_ ? 'N' : (firstWritten_ ? 'R' : 'S');
    tagNext_ = false;
    firstWritten_ = true;
    std::optional<std::string> stamp;
    if (h_.timeStamped) stamp = PolycorderStamp(record, h_.component);
    out_ +=
        conversion_records::ReadingRecord(tag, modeLetter_, orientation_ == 1 ? '1' : '2', trigger_,
                                          station_, values.conductivity, values.inphase, stamp);
  }

  const std::vector<std::string>& lines_;
  const PolycorderHeader& h_;
  size_t next_ = 9;
  std::string out_;
  float station_ = 0;
  float increment_ = 0;
  int orientation_ = 1;
  bool firstWritten_ = false;
  bool tagNext_ = false;
  char modeLetter_;
  char trigger_ = '0';
};

}  // namespace

PolycorderStatus DecodePolycorderStatus(unsigned char status, bool manual) {
  PolycorderStatus s;
  int rest = status;
  if (rest >= 128) rest -= 128;
  const bool trigger = rest >= status_bits::kTrigger;
  if (trigger) rest -= status_bits::kTrigger;
  s.trigger = (trigger && !manual) ? '1' : '0';
  s.mode = rest >= status_bits::kVertical ? 'V' : 'H';
  if (rest >= status_bits::kVertical) rest -= status_bits::kVertical;
  float divisor = 1;
  if (rest >= status_bits::kFine) {
    rest -= status_bits::kFine;
    divisor = 8;
  }
  if (rest >= 8) rest -= 8;
  // Only the remainders 1 to 3 name a range; 0 and 4 to 7 take range 0.
  const InstrumentRange range = RangeOfCode(rest <= 3 ? rest : 0);
  s.condFactor = range.condFactor / divisor;
  s.inphaseFactor = range.inphaseFactor / divisor;
  return s;
}

PolycorderValues PolycorderRecordValues(std::string_view record, char component,
                                        const PolycorderStatus& status) {
  const float first = Number(Chars(record, 3, 5));
  const float second = Number(Chars(record, 8, 5));
  PolycorderValues v;
  switch (component) {
    case 'Q':
      v.conductivity = first * status.condFactor;
      break;
    case 'I':
      v.inphase = first * status.inphaseFactor;
      break;
    case 'B':
      v.inphase = first * status.inphaseFactor;
      v.conductivity = second * status.condFactor;
      break;
    default:
      break;
  }
  return v;
}

std::string PolycorderStamp(std::string_view record, char component) {
  // With one component the time sits five characters earlier.
  const size_t shift = component == 'B' ? 0 : 5;
  std::string stamp = Chars(record, 19 - shift, 2) + ":" + Chars(record, 21 - shift, 2) + ":" +
                      Chars(record, 14 - shift, 2) + "." + Chars(record, 16 - shift, 2);
  for (char& c : stamp) {
    if (c == ' ') c = '0';
  }
  return stamp;
}

std::string ConvertPolycorderLines(const std::vector<std::string>& lines) {
  if (lines.size() < 9) return {};
  const PolycorderHeader header = ReadHeader(lines);
  return Conversion(lines, header).Run();
}

bool HasPolycorderSignature(std::string_view thirdLine) {
  std::string text(thirdLine.substr(0, 6));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.front() == '@') text.erase(0, 1);
  return text.starts_with("RT72") || text.starts_with("GP72");
}

}  // namespace vel
