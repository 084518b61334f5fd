/*
 * Runs two schedules on the caller's clock, one for records and one for characters: a caller asks
 * recordDue, queues the record it then makes, takes dueBytes, and can wait for secondsToNext.
 */
#include "sim/sim_pacer.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {
constexpr double kBitsPerChar = 10;  // start, 8 data, stop
}

SimPacer::SimPacer(double recordsPerSecond, int baud, double startS)
    : recordPeriodS_(1 / recordsPerSecond),
      charS_(kBitsPerChar / baud),
      nextRecordS_(startS),
      nextCharS_(startS) {}

bool SimPacer::recordDue(double nowS) {
  if (nowS < nextRecordS_) return false;
  nextRecordS_ += recordPeriodS_;
  // With period 1 and a record due at 5, a call at 7.5 schedules 8.5, not 6.
  if (nextRecordS_ <= nowS) nextRecordS_ = nowS + recordPeriodS_;
  return true;
}

void SimPacer::queue(const std::string& bytes, double nowS) {
  // An idle line starts at nowS, but not before the last character's time is over.
  if (queued_.empty()) nextCharS_ = std::max(nextCharS_, nowS);
  queued_ += bytes;
}

std::string SimPacer::dueBytes(double nowS) {
  if (queued_.empty() || nowS < nextCharS_) return "";
  // The + 1 counts the character due exactly at nextCharS_.
  const double count = std::floor((nowS - nextCharS_) / charS_) + 1;
  const size_t n = std::min(queued_.size(), static_cast<size_t>(count));
  std::string due = queued_.substr(0, n);
  queued_.erase(0, n);
  nextCharS_ += static_cast<double>(n) * charS_;
  return due;
}

double SimPacer::secondsToNext(double nowS) const {
  double next = nextRecordS_;
  if (!queued_.empty()) next = std::min(next, nextCharS_);
  return std::max(0.0, next - nowS);
}

}  // namespace vel
