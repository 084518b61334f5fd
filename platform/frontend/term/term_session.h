#pragma once
// Holds the terminal for the run: raw input, the alternate screen, and the
// promise to give both back on every way out. Normal ends and exceptions
// restore through the destructor; every signal that would end the process
// (but SIGKILL, and those it ignores) restores in a handler that then
// re-raises the signal, so the process still ends the way the signal says. SIGWINCH is turned into
// a byte on a pipe, so a waiting poll() wakes up to redraw.

#include <string>

namespace vel {

class TermSession {
 public:
  /// Takes over the terminal on `inFd`/`outFd`; false in `ok()` with a
  /// message when they are no terminal.
  TermSession(int inFd, int outFd);
  ~TermSession();
  TermSession(const TermSession&) = delete;
  TermSession& operator=(const TermSession&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  /// Gives the terminal back now (idempotent).
  void restore();
  /// Readable when the terminal was resized; drain it with takeResize().
  int resizeFd() const { return resizePipe_[0]; }
  /// True once for each burst of resizes since the last call.
  bool takeResize();

 private:
  int inFd_;
  int outFd_;
  int resizePipe_[2] = {-1, -1};
  bool ok_ = false;
  std::string error_;
};

}  // namespace vel
