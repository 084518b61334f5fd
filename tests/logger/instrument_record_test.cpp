#include "logger/instrument_record.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

// A record with a raw status byte and the two count fields as given.
std::string Record(int status, std::string_view inphase, std::string_view cond) {
  std::string r = "T";
  r += static_cast<char>(status);
  r += inphase;
  r += cond;
  r += '\r';
  return r;
}

struct DecodeCase {
  int status;
  int inphaseCount;
  int condCount;
  char mode;
  char trigger;
  float condRange, inphaseRange;
  float condFactor, inphaseFactor;
  float conductivity, inphase;
};

TEST(DecodeRecord, StatusByteAndCountsGiveModeRangesAndValues) {
  const DecodeCase kCases[] = {
      // trigger + V + code 3: both ranges 1000
      {99, 125, -412, 'V', '1', 1000, 1000, -1.0f, -0.0288f, 412, -3.6f},
      // trigger + V + code 0
      {96, 100, 250, 'V', '1', 100, 100, -0.1f, -0.00288f, -25, -0.288f},
      // V + fine + code 0: both factors divided by 8
      {48, 1000, 800, 'V', '0', 100, 100, -0.0125f, -0.00036f, -10, -0.36f},
      // H, no trigger, code 2: conductivity 100, inphase 1000
      {2, 10, 10, 'H', '0', 100, 1000, -0.1f, -0.0288f, -1, -0.288f},
      // code 1: conductivity 1000, inphase 100; bit 7 and the unused bits ignored
      {128 + 8 + 4 + 1, -50, 3, 'H', '0', 1000, 100, -1.0f, -0.00288f, -3, 0.144f},
      // status 0 is decoded as the first record too
      {0, 0, 0, 'H', '0', 100, 100, -0.1f, -0.00288f, 0, 0},
  };
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(c.status);
    InstrumentState state;
    bool condChanged = false, inphaseChanged = false;
    DecodeRecord(state, EncodeInstrumentRecord(c.status, c.inphaseCount, c.condCount), 'B',
                 condChanged, inphaseChanged);
    EXPECT_EQ(state.reportedMode, c.mode);
    EXPECT_EQ(state.triggerState, c.trigger);
    EXPECT_EQ(state.condRange, c.condRange);
    EXPECT_EQ(state.inphaseRange, c.inphaseRange);
    EXPECT_FLOAT_EQ(state.condFactor, c.condFactor);
    EXPECT_FLOAT_EQ(state.inphaseFactor, c.inphaseFactor);
    EXPECT_NEAR(state.reading[1], c.conductivity, 1e-4);
    EXPECT_NEAR(state.reading[2], c.inphase, 1e-5);
    EXPECT_EQ(state.lastStatus, c.status);
    EXPECT_EQ(state.rawStatus, c.status);
    EXPECT_EQ(condChanged, c.condRange != 1000);
    EXPECT_EQ(inphaseChanged, c.inphaseRange != 1000);
  }
}

TEST(DecodeRecord, ComponentChoosesWhichValuesAreTaken) {
  const struct {
    char component;
    float conductivity, inphase;
  } kCases[] = {{'B', 412, -3.6f}, {'C', 412, 7}, {'I', 9, -3.6f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.component);
    InstrumentState state;
    state.reading = {0, 9, 7};
    bool condChanged = false, inphaseChanged = false;
    DecodeRecord(state, EncodeInstrumentRecord(99, 125, -412), c.component, condChanged,
                 inphaseChanged);
    EXPECT_FLOAT_EQ(state.reading[1], c.conductivity);
    EXPECT_FLOAT_EQ(state.reading[2], c.inphase);
  }
}

class DecodeSequence : public ::testing::Test {
 protected:
  void Decode(int status, int inphaseCount, int condCount) {
    condChanged = inphaseChanged = false;
    DecodeRecord(state, EncodeInstrumentRecord(status, inphaseCount, condCount), 'B', condChanged,
                 inphaseChanged);
  }
  InstrumentState state;
  bool condChanged = false, inphaseChanged = false;
};

TEST_F(DecodeSequence, RepeatedStatusByteIsNotDecodedAgain) {
  Decode(99, 125, -412);
  // Someone else (the simulation keys) changed the state in between; the same
  // status byte must leave it alone.
  state.condRange = 10;
  state.reportedMode = 'H';
  Decode(99, 10, 10);
  EXPECT_EQ(state.condRange, 10);
  EXPECT_EQ(state.reportedMode, 'H');
  EXPECT_FALSE(condChanged);
  EXPECT_FLOAT_EQ(state.reading[1], -10);  // the factors stay as they were
}

TEST_F(DecodeSequence, RangeCodeChangeChangesFactorsFromThatRecordOn) {
  Decode(99, 100, 100);
  EXPECT_FALSE(condChanged);
  EXPECT_FLOAT_EQ(state.reading[1], -100);
  Decode(98, 100, 100);  // code 2: conductivity range 100
  EXPECT_TRUE(condChanged);
  EXPECT_FALSE(inphaseChanged);
  EXPECT_EQ(state.condRange, 100);
  EXPECT_FLOAT_EQ(state.reading[1], -10);
  Decode(97, 100, 100);  // code 1: conductivity 1000, inphase 100
  EXPECT_TRUE(condChanged);
  EXPECT_TRUE(inphaseChanged);
  EXPECT_FLOAT_EQ(state.reading[2], -0.288f);
  Decode(113, 100, 100);  // fine resolution, same ranges: no rescale
  EXPECT_FALSE(condChanged);
  EXPECT_FALSE(inphaseChanged);
  EXPECT_FLOAT_EQ(state.reading[1], -12.5f);
}

TEST(ReadCount, DecimalTextWithLeadingBlanks) {
  const struct {
    const char* field;
    float value;
  } kCases[] = {
      {"  125", 125}, {" -412", -412},  {"-9999", -9999}, {"00042", 42},
      {"  +7 ", 7},   {" 12.5", 12.5f}, {"     ", 0},     {"  abc", 0},
      {"-", 0},       {"3 4", 3},       {"", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field);
    EXPECT_FLOAT_EQ(ReadCount(c.field), c.value);
  }
}

TEST(DecodeRecord, NonNumericCountsReadZero) {
  InstrumentState state;
  bool condChanged = false, inphaseChanged = false;
  DecodeRecord(state, Record(99, "xx125", " ?412"), 'B', condChanged, inphaseChanged);
  EXPECT_FLOAT_EQ(state.reading[1], 0);
  EXPECT_FLOAT_EQ(state.reading[2], 0);
}

TEST(FindInstrumentRecord, LastTAmongTheFirstFourteenStartsTheRecord) {
  const std::string a = EncodeInstrumentRecord(99, 1, 2);
  const std::string b = EncodeInstrumentRecord(35, 3, 4);
  const struct {
    std::string reception;
    std::optional<std::string> record;
  } kCases[] = {
      // aligned: the 14th character is the next record's T
      {a + b, b},
      // starting inside a record: its tail is skipped
      {a.substr(5) + b + a, b},
      {"xyz" + a + b.substr(0, 10), a},
      // no T at all, or only after the 14th character
      {"0123456789abcdefghijklmnopqrstuvwxyz", std::nullopt},
      {"..............." + a, std::nullopt},
      // T found but the record is cut off
      {"123456789" + a.substr(0, 8), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reception);
    const auto found = FindInstrumentRecord(c.reception);
    ASSERT_EQ(found.has_value(), c.record.has_value());
    if (found) {
      EXPECT_EQ(std::string(*found), *c.record);
    }
  }
}

TEST(FindInstrumentRecord, NoiseAroundRecordsStillDecodes) {
  std::string noise = "\x01\xff\x80 7-";
  const std::string reception = noise + EncodeInstrumentRecord(99, 125, -412) + noise;
  const auto found = FindInstrumentRecord(reception);
  ASSERT_TRUE(found);
  InstrumentState state;
  bool condChanged = false, inphaseChanged = false;
  DecodeRecord(state, *found, 'B', condChanged, inphaseChanged);
  EXPECT_FLOAT_EQ(state.reading[1], 412);
}

}  // namespace
}  // namespace vel
