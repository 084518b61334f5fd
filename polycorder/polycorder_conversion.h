#pragma once
// The conversion of a Polycorder data file (the text copy of what the
// instrument-side logging program wrote) into a data file of the suite.
// Pure: lines in, records out; the file handling is in convert_file.h.
//
// The Polycorder file holds nine header lines, then records recognised by
// their first character: "L" opens a line (five more lines follow), "T" is
// a raw 13-character instrument record, "S" a station without a reading,
// "N" a new station (its increment on the next line), "C" a comment, "E" or
// "&" the end. Records are grouped per station by the file's mode and
// orientation counts; each "T" is decoded by its status byte. A "T" whose
// values are not whole numbers in their columns (characters lost or noise
// on the line) is a station without a reading, as "S" is.

#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// A "T" record's status byte taken apart by the conversion's rules (which
/// differ from the logger's: bit 4 is not removed, so a remainder of 4 to 7
/// selects the factors of range code 0).
struct PolycorderStatus {
  char mode = 'H';     // "V" when bit 32 is set
  char trigger = '0';  // "1" in auto mode when bit 64 is set
  float condFactor = -0.1f;
  float inphaseFactor = -0.00288f;
};

PolycorderStatus DecodePolycorderStatus(unsigned char status, bool manual);

/// The values of one "T" record for a component letter.
struct PolycorderValues {
  float conductivity = 0;
  float inphase = 0;
};

PolycorderValues PolycorderRecordValues(std::string_view record, char component,
                                        const PolycorderStatus& status);

/// The time stamp hh:mm:ss.ss of a time-stamped "T" record, every blank
/// (also a missing character) read as "0".
std::string PolycorderStamp(std::string_view record, char component);

/// The data file made of the Polycorder file's lines: its records, each
/// ended by CR LF. A file that ends early gives what was made so far (none
/// at all before the ninth line).
std::string ConvertPolycorderLines(const std::vector<std::string>& lines);

/// The standalone conversion's check of the third line: cut to 6
/// characters, trailing blanks trimmed, a leading "@" removed, it must
/// start with "RT72" or "GP72".
bool HasPolycorderSignature(std::string_view thirdLine);

}  // namespace vel
