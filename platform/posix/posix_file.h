#pragma once
// One open file of the file service, on a host file descriptor. Reading is
// buffered for lines and items; writing is buffered and any failure of the
// operating system (a full disk above all) comes back from write, flush or
// close, after which the descriptor is closed.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/posix/os_calls.h"

namespace vel {

class PosixFile final : public File {
 public:
  /// Takes over `fd`; `writable` is false for a file that could be opened
  /// only for reading.
  PosixFile(OsCalls os, int fd, OpenMode mode, int recordLength, bool writable);
  ~PosixFile() override;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  Status readLine(std::string& line) override;
  Status readItem(std::string& item) override;
  Status read(size_t count, std::string& bytes) override;
  bool atEnd() override;
  Status write(std::string_view bytes) override;
  Status appendWhole(std::string_view bytes) override;  // in posix_file_append.cpp
  Result<int64_t> length() override;
  Status readRecord(int64_t n, std::string& bytes) override;
  Status writeRecord(int64_t n, std::string_view bytes) override;
  Status flush() override;
  Status close() override;

 private:
  bool readable() const;
  // The code for a file no longer open: its failure, or "bad file number".
  Status closedStatus() const;
  Status checkReadable() const;
  // Looks at the next byte without taking it; -1 at the end.
  Status peek(int& byte);
  void take() { ++readPos_; }
  // Takes a line end (CR LF, LF or a lone CR) when one is next.
  Status takeLineEnd();
  Status fill();
  Status readStraight(size_t count, std::string& bytes);
  Status writePending();
  Status writeAll(std::string_view bytes);
  Status dropReadAhead();
  Status seekTo(int64_t offset);
  // Remembers a failure and closes the descriptor so nothing half-written
  // lingers behind an open handle.
  Status fail(int code);
  // A line or item past the record bound is no text file of ours: 75, and
  // the file is closed.
  Status overlongRecord(std::string& text);

  OsCalls os_;
  int fd_;
  OpenMode mode_;
  int64_t recordLength_;
  bool writable_;
  std::string readBuffer_;
  size_t readPos_ = 0;
  std::string writeBuffer_;
  bool unsynced_ = false;
  int failure_ = err::kNone;
};

}  // namespace vel
