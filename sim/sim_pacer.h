#pragma once
// Pacing of a simulated instrument: a record every 1/rate seconds, its
// characters going out one character time apart, as on a real line at the
// given baud rate (10 bits a character). Times are seconds from the caller.

#include <string>

namespace vel {

class SimPacer {
 public:
  SimPacer(double recordsPerSecond, int baud, double startS);

  /// True when the next record is to be made; the one after is scheduled
  /// then. A late caller gets one record, not a burst of the missed ones.
  bool recordDue(double nowS);
  /// Queues a record's characters to go out from `nowS` on.
  void queue(const std::string& bytes, double nowS);
  /// The queued characters whose time has come, taken off the queue.
  std::string dueBytes(double nowS);
  /// Seconds until the next character or record is due (0 when one is).
  double secondsToNext(double nowS) const;
  /// Drops what is queued (the line went away).
  void clear() { queued_.clear(); }

 private:
  double recordPeriodS_;
  double charS_;
  double nextRecordS_;
  double nextCharS_;
  std::string queued_;
};

}  // namespace vel
