#pragma once
// The profile store: the processing program's one model of the survey data
// entered from data files. Points 1-6000 live in memory; points 6001-32000
// live in the scratch file VEL72KRT.TMP of 18-byte little-endian records
// (record n holds point 6000 + n). Points are reached only by number through
// StorePoint, FetchPoint and FetchPointField.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/status.h"

namespace vel {

inline constexpr int kMaxLines = 121;
inline constexpr int kMaxPoints = 32000;
inline constexpr int kMaxComments = 200;
inline constexpr int kMemoryPoints = 6000;
inline constexpr int kScratchRecordBytes = 18;

/// Values of the conductivity and inphase fields with a meaning of their own.
inline constexpr float kMissingAbove = 7000.0f;  // above: missing reading
inline constexpr float kOperationOnMissing = 7001.0f;
inline constexpr float kSkippedValue = 8000.0f;  // deleted or skipped reading
inline constexpr float kCommentBase = 10000.0f;  // comment point: 10000 + number

/// Kinds of point (DataPoint::flags).
namespace point_flag {
inline constexpr int16_t kPlain = 0;
inline constexpr int16_t kMarker = 1;
inline constexpr int16_t kNewSegment = 2;
inline constexpr int16_t kMarkerNewSegment = 3;
inline constexpr int16_t kComment = -1;
}  // namespace point_flag

struct DataPoint {
  float station = 0;
  float conductivity = 0;
  float inphase = 0;
  float timeOfDay = 0;
  int16_t flags = 0;
  bool operator==(const DataPoint&) const = default;
};

struct ProfileLine {
  std::string lineName;  // up to 8 characters
  char component = 'B';  // 'Q', 'I', anything else both
  char mode = 'V';       // 'V' or 'H'
  char orientation = '1';
  int16_t directionCode = 0;  // 0 N, 1 S, 2 W, 3 E
  int16_t firstPoint = 0;
  int16_t lastPoint = 0;
  std::array<int16_t, 3> surveyDate{};
  std::array<int16_t, 2> surveyTime{};  // hours * 100 + minutes, seconds
  int16_t hasMarkers = 0;
};

struct DataExtents {
  float lowStation = 1e20f;
  float highStation = -1e20f;
  float lowCond = 9000.0f;
  float highCond = -9000.0f;
  float lowInphase = 9000.0f;
  float highInphase = -9000.0f;
};

class ScratchFile;

class ProfileStore {
 public:
  ProfileStore();
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // ---- counters and tables, read and written directly by their users ----
  int16_t profileCount = 0;
  int16_t pointCount = 0;
  int16_t commentCount = 0;
  int16_t dataEntered = 0;
  int16_t gpsData = 0;
  std::string operatorText;
  std::array<ProfileLine, kMaxLines + 1> lines{};        // index 0 unused
  std::array<std::string, kMaxComments + 1> comments{};  // index 0 unused
  DataExtents extents;

  // ---- scratch file ----
  /// Start-up: takes the scratch file in `directory` (a host path): a
  /// non-empty one left by an earlier run is emptied, an empty one reused.
  /// The file is locked for this run, so a second copy of the program in the
  /// same directory never touches it (it takes the next free name of
  /// ScratchFileName). Fails with a classic code.
  Status OpenScratch(const std::string& directory);
  /// "End Program": closes the scratch file and deletes it.
  void CloseAndDeleteScratch();
  /// Ends the run without deleting the scratch file (the sibling program is
  /// started; the next start-up empties it).
  void ReleaseScratch();
  /// Host path of the scratch file in use (empty when none is open).
  std::string scratchPath() const;
  /// True once the scratch file was found cut short by something outside the
  /// program: points above 6000 are then refused with code 62 until
  /// ResetStore empties it.
  bool scratchDamaged() const;
  /// True the first time it is asked after the damage was found, so the
  /// user is told once.
  bool TakeScratchDamageNews();
  /// The n-th scratch file name: VEL72KRT.TMP for n = 0, then VEL72K01.TMP to
  /// VEL72K09.TMP; empty for any other n.
  static std::string ScratchFileName(int n);

  // ---- points ----
  /// Writes point `index` (1-32000); counters are the caller's. 52 for an index
  /// out of range or a point above 6000 while no scratch file is open, 61 when
  /// the disk is full.
  Status StorePoint(int index, const DataPoint& point);
  /// Reads point `index`; a point never stored reads as zeros. 52 as for
  /// StorePoint, 62 above 6000 once the scratch file is damaged, with
  /// `point` left unchanged.
  Status FetchPoint(int index, DataPoint& point) const;
  /// Writes points first.. in one go (the scratch part in one write), as
  /// StorePoint does each; 52 with nothing written when the run passes
  /// 32000, or reaches past 6000 while no scratch file is open.
  Status StorePoints(int first, std::span<const DataPoint> points);
  /// Reads points first.. in one go, as FetchPoint does each; on a failure
  /// of the scratch file the points in memory are read and the rest zeros.
  Status FetchPoints(int first, std::span<DataPoint> points) const;
  /// One field: 1 station, 2 conductivity, 3 inphase, 4 flags, 5 timeOfDay;
  /// any other field number, or a point that cannot be read, leaves `value`
  /// unchanged.
  void FetchPointField(int index, int field, float& value) const;

  /// Widens the extents by one stored reading of a line of `component`.
  void UpdateExtents(const DataPoint& reading, char component);
  /// UpdateExtents of each of a run of readings, in order.
  void UpdateExtents(std::span<const DataPoint> readings, char component);
  /// Appends a comment point after point pointCount (counters updated). 52,
  /// with nothing changed, when pointCount is 32000 or commentCount 200.
  Status StoreCommentPoint(char component);
  /// Comment number of a comment point of a line of `component`.
  static int CommentNumber(const DataPoint& point, char component);

  /// Extents, counters and line count back to the empty store; a damaged
  /// scratch file is emptied, so the store can be filled again.
  void ResetStore();
  /// "Clean Program Memory": line names emptied, then ResetStore.
  void CleanProgramMemory();

 private:
  bool RunFits(int first, size_t count) const;

  std::unique_ptr<std::array<DataPoint, kMemoryPoints + 1>> memory_;
  std::unique_ptr<ScratchFile> scratch_;
  std::vector<uint8_t> runBytes_;  // StorePoints' scratch records, kept for the next run
};

/// The points of `line` (its firstPoint to lastPoint), read in one go; none
/// for a line without points.
Result<std::vector<DataPoint>> LinePoints(const ProfileStore& store, int line);

}  // namespace vel
