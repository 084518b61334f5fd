/*
 * Fetches one reading per call for the logging loop, either from the simulation or from the
 * instrument link, and leaves it in session.instrument. The returned outcome only says what
 * happened: a reading is ready, nothing usable came, the link was given up, or a failure code. On
 * the link, a reception is paced, searched for a record and decoded. If the trigger is pressed
 * while logging with sampling on, further records are averaged into a SampleSet before the reading
 * counts as ready. The simulation waits out the interval and then computes its values from the
 * reading count.
 */
#include "logger/acquire_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/tones.h"
#include "logger/instrument_link.h"
#include "logger/instrument_record.h"

namespace vel {

namespace {

// The single-precision value of pi the simulated curve is made with.
constexpr float kSimulationPi = 3.1415929794311523f;
constexpr int kSampleRow = 20;
constexpr int kSampleColumn = 65;
// A simulated interval up to this long is waited out without a look at
// the keys; a longer one looks for a key this often.
constexpr double kUnbrokenWaitSeconds = 1.0;
constexpr double kKeyLookSeconds = 0.1;

void ShowStatusByte(Screen& screen, int status) {
  screen.locate(1, 1);
  screen.print("   ");
  screen.locate(1, 1);
  screen.print(NumberOutput(static_cast<float>(status)));
}

void ShowSampleCount(Screen& screen, int count) {
  screen.locate(kSampleRow, kSampleColumn);
  // The old count is blanked first. After a sampling run that broke off at 12, printing "Sample 1"
  // alone would still show "Sample 12".
  screen.print(std::string(14, ' '));
  screen.locate(kSampleRow, kSampleColumn);
  screen.print("Sample " + std::to_string(count));
}

// Sets the values the component takes (the others keep their contents).
void TakeValues(InstrumentState& instrument, char component, const std::array<float, 3>& values) {
  // Index 1 is conductivity and index 2 inphase; index 0 stays unused. 'C' stores only the first,
  // 'I' only the second, and other letters store both.
  if (component != 'I') instrument.reading[1] = values[1];
  if (component != 'C') instrument.reading[2] = values[2];
}

AcquireOutcome Failed(int code) {
  AcquireOutcome outcome;
  outcome.kind = AcquireOutcome::Kind::kFailed;
  outcome.failureCode = code;
  return outcome;
}

// Closes the link before reporting, whereas Failed only carries the code and leaves the link as it
// is.
AcquireOutcome GivenUp(LoggingSession& session) {
  CloseInstrumentLink(session);
  AcquireOutcome outcome;
  outcome.kind = AcquireOutcome::Kind::kGivenUp;
  return outcome;
}

// Waits out the simulated instrument's interval. Past the longest interval
// of the usual rates (one a second) it looks for a key between short
// sleeps, so Esc and SPACE are still taken however slow a rate was typed.
// False when a key came first (kept for the next pass).
bool WaitSimulatedInterval(Platform& platform, LoggingSession& session) {
  Clock& clock = platform.clock;
  // The start time lives in the session, so a wait broken by a key goes on from where it was on
  // the next call and does not begin again. It is cleared only when the interval has run out.
  if (!session.simulationWaitStart) session.simulationWaitStart = clock.secondsSinceMidnight();
  const double start = *session.simulationWaitStart;
  const double interval = session.setup.readingInterval;
  // An interval of 0.5 is one sleep with no look at the keys. An interval of 2.5 sleeps 1 second,
  // then looks for a key after each further 0.1 second until 2.5 is reached.
  for (double waited = ElapsedSeconds(start, clock.secondsSinceMidnight()); waited < interval;
       waited = ElapsedSeconds(start, clock.secondsSinceMidnight())) {
    // The first second (or the whole of a shorter interval) in one sleep.
    const double until = waited < kUnbrokenWaitSeconds
                             ? std::min(interval, kUnbrokenWaitSeconds)
                             : std::min(interval, waited + kKeyLookSeconds);
    clock.sleep(until - waited);
    const double now = ElapsedSeconds(start, clock.secondsSinceMidnight());
    // Goes back to the loop test when the interval is over, or when the clock shows less than the
    // first second and the rest of it must still be slept.
    if (now >= interval || now < kUnbrokenWaitSeconds) continue;
    session.pendingKey = platform.keyboard.poll();
    if (!session.pendingKey.empty()) return false;
  }
  session.simulationWaitStart.reset();
  return true;
}

AcquireOutcome Simulate(Rec72k& program, LoggingSession& session, std::string_view key) {
  Clock& clock = program.platform.clock;
  // A key ended the wait, so the outcome stays at its default and no reading is made. The key is
  // handled on the next pass.
  if (!WaitSimulatedInterval(program.platform, session)) return AcquireOutcome{};
  InstrumentState& instrument = session.instrument;
  const std::array<float, 3> values =
      SimulatedValues(session.counters.readingsInLine, session.setup.lineCount);
  instrument.reading[1] = values[1];
  instrument.reading[2] = values[2];

  AcquireOutcome outcome;
  outcome.kind = AcquireOutcome::Kind::kReady;
  const char k =
      key.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))) : 0;
  // The trigger counts as pressed only for the pass that brings V or H; any other pass resets it.
  instrument.triggerState = '0';
  if (k == 'V' || k == 'H') {
    instrument.reportedMode = k;
    instrument.triggerState = '1';
  } else if (k == '2' || k == '3' || k == '4') {
    const float range = k == '2' ? 10.0f : k == '3' ? 100.0f : 1000.0f;
    // Compared before the new range is stored. Pressing 3 with the range already at 100 reports no
    // change.
    outcome.condRangeChanged = range != instrument.condRange;
    instrument.condRange = range;
  }
  instrument.arrivalTime = clock.secondsSinceMidnight();
  return outcome;
}

// The trigger was pressed while logging: collect samples until the sampling
// time is up or the store is full; the reading is their mean.
std::optional<AcquireOutcome> Sample(Rec72k& program, LoggingSession& session,
                                     std::string_view firstRecord, double startSeconds) {
  Platform& platform = program.platform;
  InstrumentState& instrument = session.instrument;
  SampleSet samples;
  // firstRecord is a view into the reception text held by ReadInstrument, which has to stay alive
  // during this call.
  RecordValues values = RecordValuesWithFactors(instrument, firstRecord);
  samples.Add(values.conductivity, values.inphase);
  ShowSampleCount(platform.screen, samples.count());
  double arrival = instrument.arrivalTime;
  while (!SamplingEnds(startSeconds, arrival, session.setup.samplingSlots, samples.count())) {
    ReceptionOutcome received = ReceiveReception(platform.clock, *session.link);
    if (received.kind == ReceptionOutcome::Kind::kGivenUp) return GivenUp(session);
    if (received.kind == ReceptionOutcome::Kind::kFailed) return Failed(received.failureCode);
    // The time advances even when the reception holds no record, so a run of unusable receptions
    // still reaches the end of the sampling time.
    arrival = received.reception.arrivalTime;
    std::optional<std::string_view> record = FindInstrumentRecord(received.reception.text);
    if (!record) continue;
    values = RecordValuesWithFactors(instrument, *record);
    samples.Add(values.conductivity, values.inphase);
    ShowSampleCount(platform.screen, samples.count());
  }
  // The mean replaces the single decoded reading, but only for the components in use. The
  // deviation is stored for both, and the arrival time becomes the end of the sampling.
  TakeValues(instrument, session.setup.component, samples.Mean());
  instrument.deviation = samples.Deviation();
  instrument.arrivalTime = platform.clock.secondsSinceMidnight();
  Sound(platform.speaker, tone::kReadingDone);
  platform.screen.locate(kSampleRow, kSampleColumn);
  platform.screen.print(std::string(15, ' '));
  // An empty result means the sampling finished normally; a value is the outcome that ended it
  // early.
  return std::nullopt;
}

AcquireOutcome ReadInstrument(Rec72k& program, LoggingSession& session) {
  Platform& platform = program.platform;
  if (!session.link) return Failed(err::kDeviceUnavailable);
  const SurveySetup& setup = session.setup;
  InstrumentState& instrument = session.instrument;
  const bool sampling = setup.autoMode == 0 && setup.samplingSlots > 1;
  // Taken before the first reception, so the wait for that one already counts towards the sampling
  // time.
  const double startSeconds = platform.clock.secondsSinceMidnight();

  ReceptionOutcome received = ReceiveReception(platform.clock, *session.link);
  if (received.kind == ReceptionOutcome::Kind::kGivenUp) return GivenUp(session);
  if (received.kind == ReceptionOutcome::Kind::kFailed) return Failed(received.failureCode);
  const Reception& reception = received.reception;
  AcquireOutcome outcome;  // kNone until a record is used
  if (setup.autoMode != 0 && session.logging) {
    if (!PacingUsesReception(reception.arrivalTime, instrument.lastUsedTime,
                             setup.readingInterval)) {
      return outcome;
    }
    // Set before the record is looked for, so a reception without a record also uses up its turn
    // in the pacing. Outside automatic logging no pacing applies.
    instrument.lastUsedTime = reception.arrivalTime;
  }
  std::optional<std::string_view> record = FindInstrumentRecord(reception.text);
  if (!record) return outcome;
  instrument.arrivalTime = reception.arrivalTime;
  // The cast keeps status bytes above 127 positive: 0x80 shows as 128, not -128.
  ShowStatusByte(platform.screen, static_cast<unsigned char>((*record)[1]));
  DecodeRecord(instrument, *record, setup.component, outcome.condRangeChanged,
               outcome.inphaseRangeChanged);
  if (sampling && session.logging && instrument.triggerState == '1') {
    if (std::optional<AcquireOutcome> ended = Sample(program, session, *record, startSeconds)) {
      return *ended;
    }
  }
  outcome.kind = AcquireOutcome::Kind::kReady;
  return outcome;
}

}  // namespace

AcquireOutcome AcquireReading(Rec72k& program, LoggingSession& session, std::string_view key) {
  if (session.simulation) return Simulate(program, session, key);
  return ReadInstrument(program, session);
}

// Samples beyond the capacity are dropped without notice. The sums grow together with the values,
// so Mean needs no loop.
void SampleSet::Add(float conductivity, float inphase) {
  if (full()) return;
  values_[static_cast<size_t>(count_)] = {0, conductivity, inphase};
  sums_[1] += conductivity;
  sums_[2] += inphase;
  ++count_;
}

std::array<float, 3> SampleSet::Mean() const {
  if (count_ == 0) return {};
  return {0, static_cast<float>(sums_[1] / count_), static_cast<float>(sums_[2] / count_)};
}

// Divides by the count, not by the count less one. Samples of 10 and 14 have mean 12 and squares 4
// + 4, so the deviation is 2. One sample gives 0, and an empty set gives zeros.
std::array<float, 3> SampleSet::Deviation() const {
  std::array<float, 3> deviation{};
  if (count_ == 0) return deviation;
  for (size_t c = 1; c <= 2; ++c) {
    const double mean = sums_[c] / count_;
    double squares = 0;
    for (int i = 0; i < count_; ++i) {
      const double d = values_[static_cast<size_t>(i)][c] - mean;
      squares += d * d;
    }
    deviation[c] = static_cast<float>(std::sqrt(squares / count_));
  }
  return deviation;
}

// With 5 slots, sampling ends at the first arrival 4 seconds or more after the start. A full store
// ends it sooner, as Add would ignore further samples.
bool SamplingEnds(double startSeconds, double arrivalTime, int samplingSlots, int sampleCount) {
  return sampleCount >= SampleSet::kCapacity ||
         ElapsedSeconds(startSeconds, arrivalTime) >= samplingSlots - 1;
}

// Conductivity follows a sine around 500 that takes 100 readings per survey line for each half
// wave. With one line, the 50th reading (readingsInLine 49) peaks at 1000, and inphase is then 20
// - 33.33 + 0.5 = -12.83. Inphase falls as conductivity rises.
std::array<float, 3> SimulatedValues(int readingsInLine, int lineCount) {
  // A file without a line cannot log; count it as one line rather than
  // dividing by zero.
  const float lines = static_cast<float>(lineCount < 1 ? 1 : lineCount);
  const float k = static_cast<float>(readingsInLine + 1);
  const float conductivity = 500.0f + 500.0f * std::sin(k / (lines * 100.0f) * kSimulationPi);
  const float inphase = 20.0f - conductivity * 0.1f / 3.0f + 0.5f;
  return {0, conductivity, inphase};
}

// Changes the stored reading in place, so a second call on the same reading lowers it again: 500
// becomes 320, then 140.
void LowerForSecondOrientation(InstrumentState& instrument) {
  instrument.reading[1] -= 180;
  instrument.reading[2] -= 14;
}

}  // namespace vel
