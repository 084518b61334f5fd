#pragma once
// The simulated instrument behind tr72k-sim: its switches (trigger, dipole
// mode, range, fine resolution), the values it reads (a smooth anomaly
// along the line, or values from a file) and the records it sends. Time
// comes in from the caller, so the logic runs without a clock or a line.

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// One reading: Conductivity in mS/m and Inphase in ppt.
struct SimValues {
  float conductivity = 0;
  float inphase = 0;
};

/// The smooth anomaly over the line: the values at the given record (the
/// operator walks on with every record).
SimValues ProfileValues(long recordIndex);

/// Values from the text of a values file: lines "cond inphase"; blank lines
/// and lines starting with "#" are skipped. nullopt with the line number in
/// `badLine` when a line does not hold two numbers.
std::optional<std::vector<SimValues>> ParseSimValues(std::string_view text, int& badLine);

/// What a command asks of the program around the simulator.
struct SimCommandResult {
  bool ok = true;
  bool quit = false;
  double hangUpSeconds = -1;  // >= 0: close the line, reopen after this long
  std::string message;        // for the user: the error, or what was done
};

class InstrumentSim {
 public:
  /// With no values the profile is used; values are sent in turn, repeated.
  explicit InstrumentSim(std::vector<SimValues> values = {}, unsigned seed = 1);

  /// Carries out one command: "trigger [N]", "mode V|H", "range 0-3",
  /// "fine on|off", "stall SECONDS", "noise N", "hangup [SECONDS]", "quit".
  SimCommandResult Command(std::string_view line, double nowS);

  /// What to send at `nowS` for the next record: noise asked for, then the
  /// record. Empty while stalled.
  std::string NextRecord(double nowS);

  /// The status byte the next record carries.
  int status() const;
  /// The values the next record carries, and its counts for the current
  /// range and resolution.
  SimValues nextValues() const;
  int inphaseCount(const SimValues& values) const;
  int condCount(const SimValues& values) const;

 private:
  std::vector<SimValues> values_;
  std::mt19937 random_;
  long recordIndex_ = 0;
  int triggerRecords_ = 0;
  bool vertical_ = true;
  bool fine_ = false;
  int rangeCode_ = 3;
  double stalledUntilS_ = -1;
  int noiseBytes_ = 0;
};

}  // namespace vel
