#pragma once
// A position file read line by line: its header handled once as its format
// wants, its noise filtered, and every data record turned into a fix or
// found unreadable. Pure: the merge hands it the lines, so the readers of
// every format are tested and fuzzed without files.
//
// The line counter is the one the merge shows and names in "ERROR.LST":
// header lines count, the three lines after a Pathfinder DOS header and the
// NMEA sentences other than GGA do not.

#include <cstdint>
#include <string>
#include <string_view>

#include "gps/gps_value.h"

namespace vel {

/// One good position of the GPS file.
struct GpsFix {
  float time = 0;  // seconds of the day
  double easting = 0;
  double northing = 0;
};

enum class GpsLineKind {
  kHeader,         // a header line (counted)
  kSkipped,        // noise that is counted but not logged (short A/S lines)
  kUncounted,      // not counted, not logged (other NMEA sentences, DOS header tail)
  kFix,            // a fix (counted)
  kBadRecord,      // a record without a readable fix: log it (counted)
  kFormatFailure,  // the header is not one of the format's
};

/// What the format failure's second line asks of the user.
enum class GpsFormatFailure { kNone, kPressToContinue, kPressToStop };

struct GpsLine {
  GpsLineKind kind = GpsLineKind::kUncounted;
  GpsFix fix;
};

class GpsRecordReader {
 public:
  explicit GpsRecordReader(GpsFormat format);

  /// The next line of the file (without its line end).
  GpsLine Take(std::string_view line);
  /// Called at the end of the file: the format failure when the header was
  /// not complete (or had failed already).
  GpsFormatFailure Finish();
  GpsFormatFailure failure() const { return failure_; }
  /// Lines counted so far.
  int64_t lineCount() const { return lineCount_; }
  const GpsFieldLayout& layout() const { return layout_; }

 private:
  GpsLine Counted(GpsLineKind kind, GpsFix fix = {});
  GpsLine Fail(GpsFormatFailure failure);
  GpsLine TakeTrimbleHeader(std::string_view line);
  GpsLine TakeDosHeader(std::string_view line);
  GpsLine TakeDosDefinition(std::string_view line);
  GpsLine TakeRecord(std::string_view line);
  GpsLine TakeAshtech(std::string_view line);
  GpsLine TakeNmea(std::string_view line);
  GpsLine ReadFix(std::string_view record);

  GpsFormat format_;
  GpsFieldLayout layout_;
  bool headerDone_ = false;
  int dosDefinitions_ = 0;
  int dosLinesToSkip_ = 3;
  GpsFormatFailure failure_ = GpsFormatFailure::kNone;
  int64_t lineCount_ = 0;
  std::string repaired_;  // the A/S record after its colon repair
};

/// True for a GGA sentence of any talker ("$GPGGA,", "$GNGGA," ...).
bool IsGgaSentence(std::string_view line);
/// False when the sentence carries a checksum ("*hh") that does not match.
bool NmeaChecksumFits(std::string_view sentence);

}  // namespace vel
