#include "platform/frontend/term/term_session.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/frontend/term/term_renderer.h"

namespace vel {
namespace {

// What a signal handler needs to give the terminal back. This is the one
// process-wide state of the front end: a handler has no other way to reach
// it. Written before the handlers are installed, cleared when restored.
struct RestoreState {
  volatile sig_atomic_t active = 0;
  int inFd = -1;
  int outFd = -1;
  int resizeWriteFd = -1;
  termios saved{};
  char leave[64] = {};
  size_t leaveLength = 0;
};
RestoreState gRestore;  // NOLINT: read by signal handlers

// Every signal whose default ends the process (all but SIGKILL, which no
// handler can catch); SIGPIPE too, for a program that has not ignored it.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGILL,    SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                                  SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,  SIGTRAP, SIGPOLL, SIGPWR};
constexpr size_t kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// What each of them did before, put back when the terminal is given back.
struct sigaction gPrevious[kEndingCount];  // NOLINT: paired with gRestore

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= size_t(n);
  }
}

// Async-signal-safe: only write() and tcsetattr().
void RestoreTerminal() {
  if (!gRestore.active) return;
  gRestore.active = 0;
  WriteAll(gRestore.outFd, gRestore.leave, gRestore.leaveLength);
  ::tcsetattr(gRestore.inFd, TCSAFLUSH, &gRestore.saved);
}

void OnEndingSignal(int signal) {
  const int savedErrno = errno;
  RestoreTerminal();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  const char byte = 'w';
  if (gRestore.resizeWriteFd >= 0) (void)!::write(gRestore.resizeWriteFd, &byte, 1);
  errno = savedErrno;
}

void InstallHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

// A signal the program ignores (SIGPIPE, or SIGHUP under nohup) stays
// ignored: it ends nothing, and a handler would make it end the program.
void InstallEndingHandlers() {
  for (size_t i = 0; i < kEndingCount; ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &gPrevious[i]);
    const bool ignored =
        !(gPrevious[i].sa_flags & SA_SIGINFO) && gPrevious[i].sa_handler == SIG_IGN;
    if (!ignored) InstallHandler(kEndingSignals[i], OnEndingSignal, SA_RESETHAND);
  }
}

void RestoreEndingHandlers() {
  for (size_t i = 0; i < kEndingCount; ++i) ::sigaction(kEndingSignals[i], &gPrevious[i], nullptr);
}

termios RawMode(termios t) {
  // Bytes as typed: no echo, no line editing, no signals from Ctrl+C (the
  // program reads it as a key), no CR/LF translation (Enter is CR, Ctrl+Enter
  // LF), no flow control (Ctrl+S and Ctrl+Q are keys too).
  t.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  t.c_oflag &= ~tcflag_t(OPOST);
  t.c_cflag |= CS8;
  t.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN | ISIG);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

TermSession::TermSession(int inFd, int outFd) : inFd_(inFd), outFd_(outFd) {
  termios saved{};
  if (!::isatty(inFd) || !::isatty(outFd) || ::tcgetattr(inFd, &saved) != 0) {
    error_ = "standard input and output are not a terminal";
    return;
  }
  if (gRestore.active) {
    error_ = "the terminal is already in use by this process";
    return;
  }
  if (::pipe2(resizePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = std::string("cannot create a pipe: ") + std::strerror(errno);
    return;
  }
  const std::string leave = TermRenderer::LeaveSequence();
  gRestore.inFd = inFd;
  gRestore.outFd = outFd;
  gRestore.resizeWriteFd = resizePipe_[1];
  gRestore.saved = saved;
  gRestore.leaveLength = std::min(leave.size(), sizeof gRestore.leave);
  std::memcpy(gRestore.leave, leave.data(), gRestore.leaveLength);
  gRestore.active = 1;
  InstallEndingHandlers();
  InstallHandler(SIGWINCH, OnResize, SA_RESTART);

  const termios raw = RawMode(saved);
  ::tcsetattr(inFd, TCSAFLUSH, &raw);
  const std::string enter = TermRenderer::EnterSequence();
  WriteAll(outFd, enter.data(), enter.size());
  ok_ = true;
}

TermSession::~TermSession() {
  restore();
  if (resizePipe_[0] >= 0) ::close(resizePipe_[0]);
  if (resizePipe_[1] >= 0) ::close(resizePipe_[1]);
}

void TermSession::restore() {
  if (!ok_) return;
  ok_ = false;
  InstallHandler(SIGWINCH, SIG_DFL, 0);
  RestoreEndingHandlers();
  gRestore.resizeWriteFd = -1;
  RestoreTerminal();
}

bool TermSession::takeResize() {
  char bytes[64];
  bool any = false;
  while (::read(resizePipe_[0], bytes, sizeof bytes) > 0) any = true;
  return any;
}

}  // namespace vel
