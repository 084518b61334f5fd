#pragma once
// The file service. Names are the user's: "\" separates directories like
// "/", a drive letter ("A:") maps to a directory by setting, and a name that
// does not exist exactly is matched case-insensitively within its directory,
// since data files from DOS-era machines come in any case. Names are in
// code page 437, as the screens show them; the disk's are UTF-8 (see
// disk_names.h). Every failure is one of the classic codes (see status.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace vel {

enum class OpenMode {
  kInput,   // sequential reading; 53 when missing
  kOutput,  // created or emptied
  kAppend,  // created when missing, written at the end
  kRandom,  // fixed-length records, read and write, created when missing
  kBinary,  // bytes, read and write, created when missing
};

/// One open file. Closing happens at close() or destruction.
class File {
 public:
  virtual ~File() = default;
  /// Reads one line ended by CR LF, LF or CR (the end is not returned); 62
  /// (input past end) when nothing is left, 75 for a line (or, below, an
  /// item) longer than 256 KiB, which closes the file.
  virtual Status readLine(std::string& line) = 0;
  /// Reads one item of free-format input: leading blanks skipped, the text
  /// up to the next comma or line end, trailing blanks removed; a quoted item
  /// runs to its closing quote. 62 when nothing is left.
  virtual Status readItem(std::string& item) = 0;
  /// Reads up to `count` bytes at the current position (binary files).
  virtual Status read(size_t count, std::string& bytes) = 0;
  /// True when no byte is left to read.
  virtual bool atEnd() = 0;
  /// Writes bytes at the current position (the end, in append mode).
  virtual Status write(std::string_view bytes) = 0;
  /// Append mode: writes `bytes` (whole records) at the end and waits until
  /// they are on the device. When any part of that fails the file is cut
  /// back to where it ended before, so it never holds part of them; the
  /// failure comes back and the file is closed.
  virtual Status appendWhole(std::string_view bytes) = 0;
  /// Length of the file in bytes.
  virtual Result<int64_t> length() = 0;
  /// Random access: record n (1-based) of the record length given at open.
  /// A record past the end reads as zero bytes.
  virtual Status readRecord(int64_t n, std::string& bytes) = 0;
  virtual Status writeRecord(int64_t n, std::string_view bytes) = 0;
  /// Hands written bytes to the operating system and waits until they are
  /// on the device.
  virtual Status flush() = 0;
  virtual Status close() = 0;
};

/// A name found by a directory search.
struct FoundFile {
  std::string name;  // as the screens show it (CP437), without directory
  bool isDirectory = false;
};

class Files {
 public:
  virtual ~Files() = default;
  /// Only regular files open: anything else (a FIFO, a device, a
  /// directory, or a link to one) is 75, and the open never blocks.
  virtual Result<std::unique_ptr<File>> open(std::string_view name, OpenMode mode,
                                             int recordLength = 128) = 0;
  /// Deletes a file (53 when missing).
  virtual Status remove(std::string_view name) = 0;
  virtual bool exists(std::string_view name) = 0;
  /// Files matching a wildcard pattern ("*.K72", "C:\DATA\L?.*"), matched
  /// without regard to case, sorted by name. 53 when none matches, 76 when
  /// the directory does not exist.
  virtual Result<std::vector<FoundFile>> find(std::string_view pattern) = 0;
  /// The current drive and directory as the user sees it.
  virtual std::string currentDirectory() = 0;
  /// The host path a user's name resolves to.
  virtual std::string hostPath(std::string_view name) = 0;
  /// Writes a whole file so that a crash leaves either the old or the new
  /// contents, never half of it.
  virtual Status replaceWhole(std::string_view name, std::string_view contents) = 0;
};

}  // namespace vel
