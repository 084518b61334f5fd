#pragma once
// The records of a data file read into what they say, without a screen, a
// store or a file: the header's kind, the profile lines with their "L" and
// time records and the records of their stations, and every record that
// cannot be used, with its number and why. The loader (data_file_reader.h)
// decides from this which readings go into the store and shows the
// messages; a check of a file reports the problems as they are.
//
// The record path is the loader's: the first record is the header; each
// "L" record starts a line, and the record right after it is its time
// record whatever it holds, unless it is an "L" record itself; everything
// up to the next "L" record belongs to the line.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// What the header's first five columns say.
enum class DataFileKind {
  kNone,         // neither "TR72K" nor "GP72K" (or no header at all)
  kPlain,        // "TR72K"
  kTimeStamped,  // "GP72K": reading records end with their time of day
};

/// The kind of a header record.
DataFileKind DataFileKindOf(std::string_view headerRecord);

/// The "L" record of a line.
struct LineHeader {
  std::string name;             // columns 5-12 without trailing blanks
  char component = ' ';         // column 14
  char fileMode = ' ';          // column 15: 'V', 'H' or 'B'
  char fileOrientations = ' ';  // column 16
  int16_t directionCode = 3;    // column 19: N 0, S 1, W 2, else 3
};

// How the readings of one line are laid out, learnt from its records.
// Column 16 of the "L" record gives the number of orientations per station,
// but the processing program's own line save has written the line's
// orientation digit there. A line of two orientations per station always
// carries "R" records (the second reading of a station), so a "2" line
// without any "R" record is a saved single-orientation line; its
// orientation is the one its readings carry in column 3.
struct LineShape {
  bool hasFurtherReading = false;  // an "R" record
  int16_t firstOrientation = 0;    // column 3 of the first reading, 0 when none
  bool hasReading = false;
};

/// Date and time of a time record, as the store keeps them.
struct SurveyTimeStamp {
  std::array<int16_t, 3> date{};
  std::array<int16_t, 2> time{};  // hours * 100 + minutes, seconds
};

/// One record of a line after its time record.
struct StationRecord {
  enum class Kind : uint8_t {
    kReading,         // "S" (first of a station), "R" (further), "N" (new segment)
    kSkippedStation,  // "X"
    kComment,         // "C"
    kOther,           // any other record: passes through without a slot
  };
  Kind kind = Kind::kOther;
  int recordNumber = 0;     // 1-based, the header is record 1
  char tag = ' ';           // column 1, a blank for an empty record
  char modeLetter = ' ';    // column 2
  int16_t orientation = 0;  // column 3
  bool marker = false;      // column 4 is '1'
  float station = 0;
  float conductivity = 0;
  float inphase = 0;
  float timeStamp = 0;  // seconds of the day from the record's end; 0 in a plain file
  // Columns 3-18 without trailing blanks: a view into the record, valid as
  // long as the records given to the parser are.
  std::string_view commentText;
};

/// One profile line of the file.
struct ParsedLine {
  int recordNumber = 0;  // of its "L" record
  LineHeader header;
  std::optional<SurveyTimeStamp> time;  // none when an "L" record or the end follows
  LineShape shape;
  std::vector<StationRecord> records;
};

/// Why a record cannot be used.
enum class ProblemKind {
  kNotADataFile,         // the header is neither "TR72K" nor "GP72K"; record 1
  kOutsideLine,          // a record before the first "L" record
  kNotATimeRecord,       // the record after an "L" record does not start with "T"
  kUnknownRecord,        // a tag the loader does not use
  kShortRecord,          // a reading or skipped station cut before its last value
  kNotANumber,           // a value field that does not start with a number (reads 0)
  kLineWithoutReadings,  // an "L" record with no reading or skipped station
};

struct ParseProblem {
  int recordNumber = 0;
  ProblemKind kind = ProblemKind::kNotADataFile;
  bool operator==(const ParseProblem&) const = default;
};

struct ParsedDataFile {
  DataFileKind kind = DataFileKind::kNone;
  std::string operatorText;  // header columns 24-33
  std::vector<ParsedLine> lines;
  int readings = 0;                    // reading and skipped-station records in lines
  int comments = 0;                    // comment records in lines
  std::vector<ParseProblem> problems;  // in record order
};

/// The profile lines of a file's records (without their line ends, the
/// header first) one at a time, as ParseDataFile finds them: a loader can
/// take each line while its records are at hand.
class DataFileLines {
 public:
  explicit DataFileLines(std::span<const std::string_view> records);
  /// The records of a whole text, cut as RecordText cuts it while the
  /// lines are read: no list of records is made.
  explicit DataFileLines(std::string_view text);
  DataFileKind kind() const { return kind_; }
  std::string_view operatorText() const { return operatorText_; }  // header columns 24-33
  /// The next line into `line` (whatever it held is replaced), the problems
  /// of its records and of the records before it added to `problems`;
  /// false after the last line. "Line without readings" is the caller's.
  bool Next(ParsedLine& line, std::vector<ParseProblem>& problems);

 private:
  // The record at the cursor: given, or cut from the text.
  bool AtEnd() const { return fromText_ ? at_ >= text_.size() : next_ >= records_.size(); }
  bool AtLineRecord() const;
  std::string_view Record();
  void Advance();
  int Number() const { return static_cast<int>(next_) + 1; }
  void TakeHeader();
  // The readings of the writers' layout from the cursor on, each read in
  // one pass and added to the line, up to a record of any other kind.
  void TakeWritersReadings(bool timeStamped, ParsedLine& line);

  std::span<const std::string_view> records_;
  std::string_view text_;
  bool fromText_ = false;
  size_t at_ = 0;         // in the text: where the record at the cursor starts
  std::string_view cut_;  // in the text: the record at the cursor once cut
  size_t afterCut_ = 0;   // and where the next one starts (0: not cut yet)
  DataFileKind kind_ = DataFileKind::kNone;
  std::string_view operatorText_;
  size_t next_ = 0;  // the record at the cursor, 0 the header
};

/// Parses the records of a file (without their line ends), the header
/// first. The comment texts of the result point into the records.
ParsedDataFile ParseDataFile(std::span<const std::string_view> records);
ParsedDataFile ParseDataFile(std::span<const std::string> records);
/// ParseDataFile of the records of a whole text (RecordText's cut); the
/// comment texts point into the text.
ParsedDataFile ParseDataFileText(std::string_view text);

/// Orientations per station of a line: 2 only for a genuine two-orientation
/// line.
int OrientationsPerStation(const LineHeader& header, const LineShape& shape);

/// Whether a line has readings of the selected orientation (1 or 2).
bool OrientationFits(const LineHeader& header, const LineShape& shape, int16_t selected);

/// The orientation number of an orientation digit ('1', '2').
int16_t OrientationNumber(char digit);

}  // namespace vel
