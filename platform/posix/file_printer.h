#pragma once
// The printer ports LPT1 and LPT2 as byte streams into targets: a file that
// each print job appends to, a printer device, or a command that takes the
// job on its standard input (see printer_target_choice.h).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/os_calls.h"
#include "platform/printer.h"

namespace vel {

/// Where the bytes of one printer port go.
class PrinterTarget {
 public:
  virtual ~PrinterTarget() = default;
  /// Sends bytes, opening the target first when a job starts.
  virtual Status write(std::string_view bytes) = 0;
  /// Ends the job; the next write starts a new one.
  virtual Status finish() = 0;
  /// What a write asks while it waits for room (see PrinterAbortCheck).
  void setAbortCheck(PrinterAbortCheck check) { abortCheck_ = std::move(check); }

 protected:
  const PrinterAbortCheck& abortCheck() const { return abortCheck_; }

 private:
  PrinterAbortCheck abortCheck_;
};

/// A file that print jobs are appended to (created when missing). Should
/// the name turn out to be a FIFO or a device after all, it is written with
/// the bounded waits of a device.
class FileTarget final : public PrinterTarget {
 public:
  explicit FileTarget(std::string path, const OsCalls* os = nullptr);
  ~FileTarget() override;
  FileTarget(const FileTarget&) = delete;
  FileTarget& operator=(const FileTarget&) = delete;

  Status write(std::string_view bytes) override;
  Status finish() override;

 private:
  const OsCalls& os() const;
  Status closeAfterFailure(int code);

  std::string path_;
  const OsCalls* os_;
  int fd_ = -1;
};

class FilePrinter final : public Printer {
 public:
  /// The targets of LPT1 and LPT2 as set by the user (a file, a device or
  /// "|command"); an unset one is the file "LPT1.PRN" / "LPT2.PRN" in
  /// `baseDirectory` ("" = the current directory).
  explicit FilePrinter(std::array<std::string, 2> targets, std::string baseDirectory = "",
                       const OsCalls* os = nullptr);
  /// Ports with targets of any kind; a null target leaves the port unavailable.
  explicit FilePrinter(std::array<std::unique_ptr<PrinterTarget>, 2> targets);

  Status write(int port, std::string_view bytes) override;
  void setWidth(int port, int width) override;
  Status finish(int port) override;
  std::string unmappedFile(int port) const override;
  void setAbortCheck(PrinterAbortCheck check) override;

 private:
  struct Port {
    std::unique_ptr<PrinterTarget> target;
    int width = 80;           // the classic default of a printer port
    int column = 0;           // characters on the current line so far
    std::string defaultFile;  // the file of an unset port, else empty
  };
  Port* portOf(int port);

  std::array<Port, 2> ports_;
};

/// Inserts CR LF where a line would pass `width` characters (255: never);
/// CR and LF in the data start a new line. `column` carries the position on
/// the line from one call to the next.
std::string BreakLines(std::string_view bytes, int width, int& column);

}  // namespace vel
