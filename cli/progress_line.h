#pragma once
// The progress line of a subcommand's long work on standard error:
// "vel72krt: reading SURVEY.K72 ... 45%" while a file is read, then
// "vel72krt: working on SURVEY.K72 ..." while the work on it goes on,
// rewritten in place with a carriage return and cleared at the end.
//
// It appears only when standard error is a terminal and only once the run
// has taken a second, so quick runs, and runs into a pipe or a file, never
// see it; when it is not shown nothing is started and every call returns at
// once. When shown, a thread that sleeps between its ticks (a tenth of a
// second) writes it, so the line also moves while the work makes no calls
// (parsing what was read). Anything the command writes to std::cout or
// std::cerr first takes the line off the terminal, so a message never lands
// behind it; it comes back with the next file read.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>

namespace vel::cli {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  /// Writes to the terminal.
  using Write = std::function<void(std::string_view)>;

  /// A line that shows nothing.
  ProgressLine();
  /// A line written by `write`, shown from one second after `start`; the
  /// caller ticks it (tests).
  ProgressLine(Write write, Clock::time_point start);
  /// The line on standard error when that is a terminal, ticked by its own
  /// thread, with std::cout and std::cerr taking it off before they write.
  static std::unique_ptr<ProgressLine> OnStandardError();
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool enabled() const { return static_cast<bool>(write_); }
  /// Reading a file of `total` bytes begins.
  void Begin(std::string name, int64_t total);
  /// `bytes` more of it were read.
  void Advance(int64_t bytes) {
    if (enabled()) done_.fetch_add(bytes, std::memory_order_relaxed);
  }
  /// The file is read; the work on it goes on.
  void Read();
  /// Takes the line off the terminal until the next Begin.
  void Hide();
  /// Writes the line as it stands at `now` when it changed.
  void Tick(Clock::time_point now);

 private:
  class HidingBuffer;
  void StartThread();
  std::string TextLocked() const;
  void ClearLocked();

  Write write_;
  Clock::time_point showFrom_;
  std::mutex mutex_;
  std::string name_;
  int64_t total_ = 0;
  std::atomic<int64_t> done_{0};
  bool reading_ = false;
  std::atomic<bool> active_{false};  // a file is being read or worked on
  std::string onTerminal_;           // the text shown, "" none
  std::atomic<bool> shown_{false};
  // The ticking thread and the streams it watches (OnStandardError only).
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread ticker_;
  std::unique_ptr<HidingBuffer> out_, err_;
};

}  // namespace vel::cli
