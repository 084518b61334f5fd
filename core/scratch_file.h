#pragma once
// The scratch file of the profile store: fixed 18-byte records on disk,
// record n (1-based) at byte offset (n - 1) * 18, for the points that do not
// fit in memory.
//
// Records are read and written with pread and pwrite, never through a
// mapping: another program may cut the file short under us, and a mapped
// page past the new end would kill the program with SIGBUS. The file is
// grown with posix_fallocate before a record past its end is written, so a
// full disk comes back as code 61. Records past the end this copy wrote
// read as zero bytes.
//
// A file found shorter than this copy made it (cut by something outside the
// program) is damaged: from then on every record is refused with code 62,
// so no screen shows the lost records as zeros, until the store is emptied.
//
// One copy of the program owns a scratch file: it holds an exclusive flock on
// it for the whole run. A copy that finds the lock taken leaves that file
// alone and tries the next name.

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/status.h"

namespace vel {

/// The bytes of one scratch record.
using ScratchRecord = std::array<uint8_t, 18>;

class ScratchFile {
 public:
  /// Grows a file the way posix_fallocate does (0 or an errno value). Tests
  /// pass their own to make the disk fill up.
  using AllocateFn = int (*)(int fd, off_t offset, off_t length);

  /// Records the file can hold (points 6001-32000).
  static constexpr int kMaxRecords = 26000;
  /// Records the file grows by when a write passes its end.
  static constexpr int kGrowRecords = 1024;
  /// Names tried in turn: VEL72KRT.TMP, then VEL72K01.TMP .. VEL72K09.TMP.
  static constexpr int kNameCount = 10;

  /// The n-th scratch file name (0 to 9); empty for any other n.
  static std::string FileName(int n);

  /// Takes the first scratch file name in `directory` (a host path) that no
  /// other copy holds, locks it for this run and empties it when a leftover
  /// has contents. 75 when every name is held by another copy; the classic
  /// code of the system's failure otherwise.
  static Result<std::unique_ptr<ScratchFile>> Open(const std::string& directory,
                                                   AllocateFn allocate = nullptr);

  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// Writes record `record` (1 to kMaxRecords), growing the file up to its end
  /// when needed. 52 for a record number out of range, 61 on a full disk.
  Status Write(int record, const ScratchRecord& bytes);
  /// Reads record `record`; past the end of the file it is all zero bytes.
  /// 52 for a record number out of range, 62 once the file is damaged
  /// (bytes unchanged then).
  Status Read(int record, ScratchRecord& bytes);
  /// Writes the records from `first` on, one pwrite for the whole run
  /// (bytes: a whole number of records). As Write otherwise; a run reaching
  /// past kMaxRecords is 52 with nothing written.
  Status WriteRecords(int first, std::span<const uint8_t> bytes);
  /// Reads the records from `first` on into `bytes`, as Read does, except
  /// that on a failure what `bytes` holds is not to be used.
  Status ReadRecords(int first, std::span<uint8_t> bytes);

  /// True once the file has been found cut short by someone else.
  bool damaged() const { return damaged_; }
  /// True the first time it is asked after the damage was found, so the
  /// user is told once.
  bool TakeDamageNews();
  /// Empties the file and forgets any damage: nothing in it is wanted any
  /// more.
  Status Empty();

  /// Records up to the end of the file.
  int recordCount() const { return static_cast<int>(size_ / kRecordBytes); }
  /// Host path of the file.
  const std::string& path() const { return path_; }

  /// Deletes the file while still holding its lock, then closes it.
  void CloseAndDelete();

 private:
  static constexpr off_t kRecordBytes = 18;

  ScratchFile(int fd, std::string path, AllocateFn allocate);

  // True (and damaged_ set) when the file is now shorter than we made it.
  bool FoundCutShort();
  Status Grow(off_t end);
  bool ValidRun(int first, size_t bytes) const;
  Status Damage();

  int fd_ = -1;
  std::string path_;
  // The length this copy made; the lock keeps other copies away, but not a
  // program that ignores it.
  off_t size_ = 0;
  AllocateFn allocate_;
  bool damaged_ = false;
  bool damageTold_ = false;
};

}  // namespace vel
