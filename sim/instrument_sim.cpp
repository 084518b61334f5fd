/*
 * Turns a running record number and a few switches into the bytes an instrument would send.
 * Command parses one typed line and changes the switches; NextRecord builds the next record from
 * them, taking its values from the given list or, when that is empty, from a synthetic profile.
 * The counts follow the current range and resolution, so a switch changed between two records
 * shows in the second. Both methods must get times from the same clock, because a stall set in one
 * is tested in the other.
 */
#include "sim/instrument_sim.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/instrument_wire.h"

namespace vel {

namespace {

// The operator walks 0.1 m a record (1 m/s at 10 records a second) over a
// buried conductor every 100 m.
constexpr double kMetresPerRecord = 0.1;
constexpr double kAnomalySpacingM = 100;
// The standard deviation of the bell curve in ProfileValues, not its full width.
constexpr double kAnomalyWidthM = 8;
constexpr float kBackgroundMsm = 30, kAnomalyMsm = 70;
constexpr float kBackgroundPpt = 1.5f, kAnomalyPpt = -4;
constexpr int kFineDivisor = 8;
constexpr int kMaxNoiseBytes = 100000;

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Takes the word only if strtod consumes all of it, so "3x" is refused, as are "nan" and an
// overflowing "1e999", which comes back infinite.
std::optional<double> Number(const std::string& word) {
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

SimCommandResult Fail(std::string message) {
  return {false, false, -1, std::move(message)};
}
SimCommandResult Done(std::string message) {
  return {true, false, -1, std::move(message)};
}

int CountOf(float value, float factor) {
  return static_cast<int>(std::lround(value / factor));
}

}  // namespace

SimValues ProfileValues(long recordIndex) {
  const double along = std::fmod(recordIndex * kMetresPerRecord, kAnomalySpacingM);
  const double offset = (along - kAnomalySpacingM / 2) / kAnomalyWidthM;
  const float shape = static_cast<float>(std::exp(-offset * offset / 2));
  return {kBackgroundMsm + kAnomalyMsm * shape, kBackgroundPpt + kAnomalyPpt * shape};
}

std::optional<std::vector<SimValues>> ParseSimValues(std::string_view text, int& badLine) {
  std::vector<SimValues> values;
  std::istringstream in{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const auto cond = Number(words[0]);
    // One word or three leave this empty, and the line is then refused like one with a bad number.
    const auto inphase = words.size() == 2 ? Number(words[1]) : std::nullopt;
    if (!cond || !inphase) {
      badLine = lineNumber;
      return std::nullopt;
    }
    values.push_back({static_cast<float>(*cond), static_cast<float>(*inphase)});
  }
  return values;
}

InstrumentSim::InstrumentSim(std::vector<SimValues> values, unsigned seed)
    : values_(std::move(values)), random_(seed) {}

int InstrumentSim::status() const {
  int status = rangeCode_;
  if (triggerRecords_ > 0) status |= status_bits::kTrigger;
  if (vertical_) status |= status_bits::kVertical;
  if (fine_) status |= status_bits::kFine;
  return status;
}

SimValues InstrumentSim::nextValues() const {
  if (values_.empty()) return ProfileValues(recordIndex_);
  return values_[static_cast<size_t>(recordIndex_) % values_.size()];
}

// Fine resolution divides the units per count by 8, so the same value gives about eight times the
// count: at a factor of 0.5, a value of 10 is 20 counts, or 160 when fine.
int InstrumentSim::inphaseCount(const SimValues& values) const {
  const float divisor = fine_ ? kFineDivisor : 1;
  return CountOf(values.inphase, RangeOfCode(rangeCode_).inphaseFactor / divisor);
}

int InstrumentSim::condCount(const SimValues& values) const {
  const float divisor = fine_ ? kFineDivisor : 1;
  return CountOf(values.conductivity, RangeOfCode(rangeCode_).condFactor / divisor);
}

std::string InstrumentSim::NextRecord(double nowS) {
  // A stalled call returns before touching anything, so the pending noise, the trigger count and
  // the place in the values wait for the stall's end.
  if (nowS < stalledUntilS_) return "";
  std::string out;
  std::uniform_int_distribution<int> byte(0, 255);
  for (; noiseBytes_ > 0; --noiseBytes_) out += static_cast<char>(byte(random_));
  // Status and counts are taken before the counters move: with one trigger record left, this
  // record still carries the trigger bit and the next does not.
  const SimValues values = nextValues();
  out += EncodeInstrumentRecord(status(), inphaseCount(values), condCount(values));
  ++recordIndex_;
  if (triggerRecords_ > 0) --triggerRecords_;
  return out;
}

SimCommandResult InstrumentSim::Command(std::string_view line, double nowS) {
  const auto words = Words(line);
  if (words.empty()) return Done("");
  const std::string& name = words[0];
  // Empty both for a missing word and for one that is no number; commands with an optional
  // argument look at words.size() to tell the two apart.
  const std::optional<double> arg = words.size() > 1 ? Number(words[1]) : std::nullopt;
  const std::string word = words.size() > 1 ? words[1] : "";
  if (words.size() > 2) return Fail("too many words: " + std::string(line));

  if (name == "trigger") {
    if (words.size() > 1 && (!arg || *arg < 1)) return Fail("trigger N: N records, at least 1");
    triggerRecords_ = arg ? static_cast<int>(*arg) : 1;
    return Done("trigger pressed for " + std::to_string(triggerRecords_) + " records");
  }
  if (name == "mode") {
    if (word != "V" && word != "H" && word != "v" && word != "h") return Fail("mode V|H");
    vertical_ = word == "V" || word == "v";
    return Done(vertical_ ? "mode V" : "mode H");
  }
  if (name == "range") {
    if (!arg || *arg < 0 || *arg > 3 || *arg != std::floor(*arg)) return Fail("range 0-3");
    rangeCode_ = static_cast<int>(*arg);
    return Done("range code " + std::to_string(rangeCode_));
  }
  if (name == "fine") {
    if (word != "on" && word != "off") return Fail("fine on|off");
    fine_ = word == "on";
    return Done(fine_ ? "fine resolution on" : "fine resolution off");
  }
  if (name == "stall") {
    if (!arg || *arg < 0) return Fail("stall SECONDS");
    // Replaces an earlier stall, so "stall 0" ends one at once.
    stalledUntilS_ = nowS + *arg;
    return Done("sending nothing for " + word + " s");
  }
  if (name == "noise") {
    if (!arg || *arg < 0 || *arg > kMaxNoiseBytes) return Fail("noise N: 0 to 100000 bytes");
    noiseBytes_ = static_cast<int>(*arg);
    return Done("noise of " + word + " bytes before the next record");
  }
  if (name == "hangup") {
    if (words.size() > 1 && (!arg || *arg < 0)) return Fail("hangup [SECONDS]");
    SimCommandResult result = Done("line hung up");
    // Only asks the caller to close the line; no switch or counter here changes.
    result.hangUpSeconds = arg ? *arg : 2;
    return result;
  }
  if (name == "quit") {
    SimCommandResult result = Done("");
    result.quit = true;
    return result;
  }
  return Fail("unknown command: " + name +
              " (trigger [N], mode V|H, range 0-3, fine on|off, stall S, noise N, hangup [S], "
              "quit)");
}

}  // namespace vel
