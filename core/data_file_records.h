#pragma once
// The records of a data file (.K72), one text per record, each ended by
// CR LF. Three writers produce them: the processing program's line save, the
// field logger and the conversion of data-logger files. Every writer calls
// these builders instead of formatting records itself, so the columns stay
// the same everywhere:
//
//   header   "TR72K V1.00 " / "GP72K V1.00 " + writer identification
//   line     "L   " name(8) " " component mode orientations "  " direction ...
//   time     "T   " date " " time
//   reading  tag mode orientation marker station(10) conductivity(10)
//            inphase(10) [time stamp]
//   comment  "C" + text

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/profile_store.h"

namespace vel {

/// The record end of every data file record.
inline constexpr std::string_view kRecordEnd = "\r\n";

/// The file name without drive and directory: everything up to the first ":"
/// and up to the last "\" (or "/") goes.
std::string BareFileName(std::string_view name);

/// The direction letter of a line's directionCode (0 N, 1 S, 2 W, other E).
char DirectionLetter(int directionCode);

/// Records of the processing program's line save.
namespace save_records {

/// "TR72K V1.00 " (or "GP72K" with time stamps) + the bare file name in
/// exactly 12 columns + " PC".
std::string HeaderRecord(bool timeStamped, std::string_view fileName);
/// The "L" record of a stored line. Column 16 says one orientation per
/// station: the line holds a single orientation, which each reading record
/// carries in its column 3.
std::string LineRecord(const ProfileLine& line);
/// "T   dd/dd/dd hh:mm:ss" from the line's surveyDate and surveyTime.
std::string TimeRecord(const std::array<int16_t, 3>& surveyDate,
                       const std::array<int16_t, 2>& surveyTime);
/// A reading (or skipped station) of a line of `mode` and `orientation`;
/// with time stamps the FormatTimeOfDay text of its timeOfDay follows.
std::string ReadingRecord(const DataPoint& point, char mode, char orientation, bool timeStamped);
/// "C " + the comment text. One blank, so the text occupies exactly the
/// columns the reader takes (3-18) and comes back unchanged.
std::string CommentRecord(std::string_view text);

}  // namespace save_records

/// Records of the field logger.
namespace logger_records {

/// "TR72K V1.00 R72K " (or "GP72K ...") + the bare file name.
std::string HeaderRecord(bool timeStamped, std::string_view fileName);
/// componentLetter "Q", "I" or "B"; orientationCount 1 or 2; with manual
/// readings the timing field is "N0.0", else "Y" + the seconds between
/// readings in their shortest form ("Y.5").
std::string LineRecord(std::string_view lineName, char componentLetter, char dipoleMode,
                       int orientationCount, char direction, bool manual,
                       float readingIntervalSeconds);
/// "T   " + date (mm-dd-yyyy) + " " + time (hh:mm:ss).
std::string TimeRecord(std::string_view date, std::string_view time);
/// Values in the picture "######.###". A value too wide for the picture is
/// written in fixed point cut to the same 10 columns, so the columns after
/// it stay in place. With `arrivalTime` the FormatTimeOfDay stamp follows.
std::string ReadingRecord(char tag, char reportedMode, char orientationDigit, char markerDigit,
                          float station, float conductivity, float inphase,
                          std::optional<float> arrivalTime);
/// Whether a value is written in full by the reading record's picture
/// (from -99999.999 to 999999.999).
bool FitsReadingPicture(double value);

}  // namespace logger_records

/// Records of the conversion of data-logger files.
namespace conversion_records {

/// "TR72K V1.00 " (or "GP72K") + name in 10 columns + " " + operator in 10.
std::string HeaderRecord(bool timeStamped, std::string_view name, std::string_view operatorText);
/// timing: the 5-character timing field of the data-logger file.
std::string LineRecord(std::string_view lineName, char component, char mode, char orientations,
                       char direction, bool manual, std::string_view timing);
/// "T   " + the 10-character date text + " " + the 8-character time text.
std::string TimeRecord(std::string_view date, std::string_view time);
/// Values by FormatFixed (10, 3); with `stamp` one blank and the 11
/// characters hh:mm:ss.ss follow.
std::string ReadingRecord(char tag, char mode, char orientationDigit, char triggerDigit,
                          float station, float conductivity, float inphase,
                          std::optional<std::string_view> stamp);
/// "C " + the first 12 characters of the text.
std::string CommentRecord(std::string_view text);

}  // namespace conversion_records

}  // namespace vel
