#pragma once
// A printer that is a command, such as "lp -d NAME -o raw": the command is
// started without a shell at the first byte of a job and gets the job's
// bytes on its standard input; finishing the job closes that input and
// waits for the command. Its own output is discarded so it cannot disturb
// the screen.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/posix/device_target.h"
#include "platform/posix/file_printer.h"

namespace vel {

class CommandTarget final : public PrinterTarget {
 public:
  /// `argv` as split from the setting (empty: a setting that could not be
  /// split, which fails as a device fault).
  explicit CommandTarget(std::vector<std::string> argv, int timeoutMs = kPrinterTimeoutMs);
  ~CommandTarget() override;
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;

  /// 25 when the command cannot be started or has stopped reading, 24 when
  /// it takes no bytes for the time-out; after a failure or an abort the
  /// command is stopped.
  Status write(std::string_view bytes) override;
  /// 25 when the command ends with a failure, 24 when it does not end within
  /// the time-out after its input was closed (it is then killed).
  Status finish() override;

 private:
  Status start();
  // Closes the input and waits up to `timeoutMs` for the command to end
  // (24, and killed, when it does not).
  Status waitForEnd(int timeoutMs);
  Status stopAfterFailure(Status failure);

  std::vector<std::string> argv_;
  int timeoutMs_;
  pid_t pid_ = -1;
  int input_ = -1;
};

}  // namespace vel
