#pragma once
// The real operating-system calls with faults switched in on request, and
// counts of what went through them, for the tests of a full disk, a refused
// file or a dead serial line. Hand `&calls()` to the code under test (the
// file service, a printer target, the serial ports, a headless platform);
// a test may replace one more call in it. Writes and opens are counted from
// 1 since the start or the last resetCounts().

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <set>

#include "platform/posix/os_calls.h"

namespace vel::testing {

class OsFaults {
 public:
  OsFaults();
  OsFaults(const OsFaults&) = delete;
  OsFaults& operator=(const OsFaults&) = delete;

  OsCalls& calls() { return calls_; }

  /// The `number`-th write fails (0: none).
  void failWrite(int number, int errnoValue = ENOSPC);
  /// Every write fails from now on, as on a full disk (0: writes work again).
  void failEveryWrite(int errnoValue = ENOSPC) { everyWriteErrno_ = errnoValue; }
  /// The `number`-th write takes at most `maxBytes` (0: none is short).
  void shortenWrite(int number, std::size_t maxBytes);
  /// A sync made while exactly `writes` writes have gone by fails.
  void failSyncAfterWrite(int writes, int errnoValue = EIO);
  /// Every read fails (0: reads work again).
  void failReads(int errnoValue = EIO) { readErrno_ = errnoValue; }

  enum class Opens { kNone, kAll, kReadWrite };
  /// Opens of that kind are refused; kReadWrite refuses as a read-only file does.
  void refuseOpens(Opens which, int errnoValue = EACCES);
  /// The `number`-th open is refused (0: none).
  void refuseOpen(int number, int errnoValue = EACCES);
  /// Renaming fails (0: it works again).
  void failRename(int errnoValue = EXDEV) { renameErrno_ = errnoValue; }

  /// The modem lines (TIOCM_* bits) a serial line reports (-1: the device's).
  void setModemLines(int lines) { modemLines_ = lines; }
  /// The characters the driver reports lost (-1: the device's count).
  void setLostCharacters(long count) { lostCharacters_ = count; }

  int writes() const { return writes_; }
  int opens() const { return opens_; }
  int closes() const { return closes_; }
  /// The descriptor of the last open that got through (-1: none yet).
  int lastFd() const { return lastFd_; }
  /// Descriptors opened and not closed since.
  const std::set<int>& openFds() const { return openFds_; }
  /// Descriptors closed.
  const std::set<int>& closedFds() const { return closedFds_; }
  void resetCounts();

 private:
  ssize_t write(int fd, const void* buffer, std::size_t count);
  int open(const char* path, int flags, mode_t mode);
  int close(int fd);
  int ioctl(int fd, unsigned long request, void* argument);
  bool refuses(int flags) const;

  OsCalls calls_;
  int writes_ = 0;
  int failWrite_ = 0;
  int failWriteErrno_ = ENOSPC;
  int everyWriteErrno_ = 0;
  int shortWrite_ = 0;
  std::size_t shortWriteBytes_ = 0;
  int syncAfter_ = -1;
  int syncErrno_ = EIO;
  // Switched while the program reads in another thread.
  std::atomic<int> readErrno_{0};
  Opens refusedOpens_ = Opens::kNone;
  int refuseOpen_ = 0;
  int refuseErrno_ = EACCES;
  int renameErrno_ = 0;
  int modemLines_ = -1;
  long lostCharacters_ = -1;
  int opens_ = 0;
  int closes_ = 0;
  int lastFd_ = -1;
  std::set<int> openFds_;
  std::set<int> closedFds_;
};

}  // namespace vel::testing
