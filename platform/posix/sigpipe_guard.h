#pragma once
// Writing into a pipe or FIFO whose reader has gone raises SIGPIPE, which
// would end the program. While a guard lives, SIGPIPE is blocked for this
// thread, and one raised meanwhile is taken away, so the write fails with
// EPIPE only, whatever the program's own handling of the signal.

#include <signal.h>

namespace vel {

class SigpipeGuard {
 public:
  SigpipeGuard();
  ~SigpipeGuard();
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t pipeSet_{};
  sigset_t previous_{};
  bool pendingBefore_ = false;
};

}  // namespace vel
