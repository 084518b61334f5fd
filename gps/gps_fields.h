#pragma once
// Taking values out of one record of a position file: fields cut at a
// one-character separator, and clock times written hh:mm:ss. Pure: no file,
// no screen.

#include <string>
#include <string_view>

namespace vel {

/// A number taken from a record; ok false when the record had no such field.
struct GpsNumber {
  double value = 0;
  bool ok = false;
};

/// A text taken from a record; ok false when the record had no such field.
struct GpsText {
  std::string_view text;
  bool ok = false;
};

/// Field n (from 1) of the record, fields cut at `separator`. The record is
/// trimmed of blanks, and so is the rest after every separator, so a run of
/// blanks is one blank separator and blanks after a comma do not count. The
/// field comes back trimmed; it views into `record`.
GpsText extractTextField(std::string_view record, int n, char separator);
/// The same field's leading number (0 when it holds none).
GpsNumber extractNumericField(std::string_view record, int n, char separator);

/// Seconds of the day of "h:m:s": hours before the first ":", minutes up to
/// the next, seconds after it, each part's leading number. A text without
/// the second ":" counts the missing parts as 0.
float parseClockTime(std::string_view text);
/// True when the text holds the two ":" a clock time needs.
bool HasClockColons(std::string_view text);

/// The text without blanks at either end (only the blank counts).
std::string_view TrimBlanks(std::string_view text);

}  // namespace vel
