#pragma once
// Giving every timed reading the position the receiver had at its time:
// the fixes are walked once, in file order, alongside the readings, and the
// position is interpolated between the two fixes that bracket the reading.
// Midnight is passed by a day counter of its own for each file: a time
// smaller than the one before it starts the next day. Pure, and it holds
// only two fixes, whatever the length of the GPS file.

#include <cstdint>

#include "gps/gps_readings.h"
#include "gps/gps_record_reader.h"

namespace vel {

/// The fixes in file order.
class GpsFixSource {
 public:
  virtual ~GpsFixSource() = default;
  /// The next fix; false when there is none left.
  virtual bool Next(GpsFix& fix) = 0;
};

/// The extent of the written positions.
struct GpsExtent {
  double xMin = 100000000, xMax = -100000000;
  double yMin = 100000000, yMax = -100000000;

  void Widen(double x, double y);
};

enum class GpsPlacement {
  kLineMarker,  // write the marker's text as a line
  kPositioned,  // write the reading at the position
  kDropped,     // before the fix in hand: no position
  kFixesEnded,  // after the last fix: matching is over
};

class GpsMatcher {
 public:
  explicit GpsMatcher(GpsFixSource& fixes) : fixes_(fixes) {}

  /// Takes the first two fixes; false when the file had fewer.
  bool Start();
  /// Places the next reading (in data-file order); x and y are set for
  /// kPositioned.
  GpsPlacement Place(const TimedReading& reading, double& x, double& y);
  const GpsExtent& extent() const { return extent_; }

 private:
  bool NextFix();

  GpsFixSource& fixes_;
  GpsFix earlier_, later_;
  int gpsDay_ = 0;
  int dataDay_ = 0;
  float previousTime_ = -1;
  bool ended_ = false;
  GpsExtent extent_;
};

}  // namespace vel
