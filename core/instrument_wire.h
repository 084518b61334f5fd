#pragma once
// The instrument's 13-character record as it travels on the line: "T", a
// status byte, the inphase count (5 characters), the conductivity count
// (5 characters) and one character the logger does not use. The logger
// decodes it (logger/instrument_record.h) and the simulators build it, so
// the layout and the range table live here where both reach it.

#include <string>

namespace vel {

/// Length of one instrument record.
inline constexpr int kInstrumentRecordLength = 13;

/// Status byte bits.
namespace status_bits {
inline constexpr int kTrigger = 64;
inline constexpr int kVertical = 32;
inline constexpr int kFine = 16;
inline constexpr int kRangeMask = 3;
}  // namespace status_bits

/// Where the two count fields sit in a record.
namespace record_fields {
inline constexpr int kCountWidth = 5;
inline constexpr int kInphaseStart = 2;
inline constexpr int kCondStart = 7;
}  // namespace record_fields

/// One row of the range table, selected by the status byte's range code.
struct InstrumentRange {
  float condRange;
  float condFactor;
  float inphaseRange;
  float inphaseFactor;
};

/// The range table row of a range code 0-3 (other bits ignored).
InstrumentRange RangeOfCode(int rangeCode);

/// Builds a record as the instrument sends it (counts right-aligned in their
/// 5-character fields, clamped to what fits; CR in the unused position).
std::string EncodeInstrumentRecord(int status, int inphaseCount, int condCount);

}  // namespace vel
