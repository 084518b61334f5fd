#include "platform/posix/command_target.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/timed_write.h"

extern char** environ;

namespace vel {
namespace {

// Waits up to timeoutMs for the child to end; false on a time-out.
bool WaitForExit(pid_t pid, int timeoutMs) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) return true;  // no pidfd: the blocking wait is all there is
  pollfd entry{pidfd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&entry, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  ::close(pidfd);
  return ready != 0;
}

Status Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Status::Fail(err::kDeviceFault);
  }
  const bool success = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return success ? Status::Ok() : Status::Fail(err::kDeviceFault);
}

// A command that was told to stop (SIGTERM) gets this long before it is
// killed, so a failed or aborted job is over at once.
constexpr int kStopGraceMs = 1000;

int PipeCode(int errnoValue) {
  return errnoValue == ENOSPC ? err::kOutOfPaper : err::kDeviceFault;
}

}  // namespace

CommandTarget::CommandTarget(std::vector<std::string> argv, int timeoutMs)
    : argv_(std::move(argv)), timeoutMs_(timeoutMs) {}

CommandTarget::~CommandTarget() {
  finish();
}

Status CommandTarget::start() {
  if (argv_.empty()) return Status::Fail(err::kDeviceFault);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return Status::Fail(err::kDeviceFault);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The programs ignore SIGPIPE; the command gets it back as it should be.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args;
  for (std::string& word : argv_) args.push_back(word.data());
  args.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    pid_ = -1;
    return Status::Fail(err::kDeviceFault);
  }
  input_ = ends[1];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  return Status::Ok();
}

Status CommandTarget::write(std::string_view bytes) {
  if (pid_ < 0) {
    const Status started = start();
    if (!started.ok()) return started;
  }
  const Status written =
      WriteWithTimeout(RealOsCalls(), input_, bytes, timeoutMs_, PipeCode, abortCheck());
  return written.ok() ? written : stopAfterFailure(written);
}

Status CommandTarget::stopAfterFailure(Status failure) {
  // The job is lost; the command is not left waiting for more input.
  if (pid_ > 0) ::kill(pid_, SIGTERM);
  waitForEnd(std::min(timeoutMs_, kStopGraceMs));
  return failure;
}

Status CommandTarget::waitForEnd(int timeoutMs) {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  if (pid_ < 0) return Status::Ok();
  const pid_t pid = pid_;
  pid_ = -1;
  if (!WaitForExit(pid, timeoutMs)) {
    ::kill(pid, SIGKILL);
    Reap(pid);
    return Status::Fail(err::kDeviceTimeout);
  }
  return Reap(pid);
}

Status CommandTarget::finish() {
  return waitForEnd(timeoutMs_);
}

}  // namespace vel
