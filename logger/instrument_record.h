#pragma once
// Reading the instrument's 13-character record (its layout and encoding are
// in core/instrument_wire.h): finding it in a reception, the range table and
// the decoding into the logger's state. Shared by the logger and the
// conversion of logged receptions; pure functions only.

#include <optional>
#include <string>
#include <string_view>

#include "core/instrument_wire.h"
#include "logger/rec72k.h"

namespace vel {

/// Finds the record in a reception: the last "T" among its first 14
/// characters starts it. nullopt when there is none, or when fewer than 13
/// characters follow from there on.
std::optional<std::string_view> FindInstrumentRecord(std::string_view reception);

/// A count field read as decimal text: leading blanks skipped, then a sign,
/// digits and a fraction; a field not starting with a number reads 0.
float ReadCount(std::string_view field);

/// Decodes a record into the state: the status byte (only when it differs
/// from the last one decoded, or for the first record) and the values the
/// component ('C', 'I' or 'B') takes. Sets the flags when a range changed
/// from its value before this record; leaves them alone otherwise.
void DecodeRecord(InstrumentState& state, std::string_view record, char component,
                  bool& condRangeChanged, bool& inphaseRangeChanged);

/// The values of a record computed with the state's current factors,
/// without looking at its status byte (manual sampling).
struct RecordValues {
  float conductivity;
  float inphase;
};
RecordValues RecordValuesWithFactors(const InstrumentState& state, std::string_view record);

}  // namespace vel
