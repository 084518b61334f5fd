#include "platform/posix/sigpipe_guard.h"

#include <pthread.h>
#include <time.h>

#include <cerrno>

namespace vel {

SigpipeGuard::SigpipeGuard() {
  sigemptyset(&pipeSet_);
  sigaddset(&pipeSet_, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
  sigset_t pending;
  sigpending(&pending);
  pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
}

SigpipeGuard::~SigpipeGuard() {
  sigset_t pending;
  sigpending(&pending);
  if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSet_, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace vel
