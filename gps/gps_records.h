#pragma once
// The texts the merge writes: the lines of its two intermediate files (one
// per fix, one per reading or line marker, read back in the same order) and
// the lines of the created XYZ file. The intermediate lines keep every bit
// of a value: positions are 64-bit and must come back as they went in.

#include <optional>
#include <string>
#include <string_view>

#include "gps/gps_readings.h"
#include "gps/gps_record_reader.h"
#include "gps/gps_settings.h"

namespace vel {

/// "time,easting,northing" and its line end.
std::string FixRecord(const GpsFix& fix);
std::optional<GpsFix> ParseFixRecord(std::string_view record);

/// "time,conductivity,inphase,station,text" and its line end (the station
/// empty when the reading has none).
std::string ReadingRecord(const TimedReading& reading);
std::optional<TimedReading> ParseReadingRecord(std::string_view record);

/// One line of the created file: X and Y, the chosen values (conductivity
/// before inphase), then two blanks and the time text when the time column
/// is wanted, else one blank; NMEA positions keep 7 decimals.
std::string XyzRecord(double x, double y, const TimedReading& reading,
                      const GpsMergeSettings& settings);

/// The line-end of every line the merge writes.
inline constexpr std::string_view kGpsLineEnd = "\r\n";

}  // namespace vel
