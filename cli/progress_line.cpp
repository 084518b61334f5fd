/*
 * Keeps one status line on the terminal up to date while slow work runs, and takes it off before
 * other output lands there. Begin, Advance and Read record the progress, Tick turns it into text
 * and writes it when it differs from what is shown, and Hide and the destructor blank it. The
 * working thread and the ticking thread share this state under mutex_; the methods ending in
 * Locked expect their caller to hold it. The byte count and the two flags that Hide tests first
 * are atomics.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace vel::cli {

// A stream's buffer that takes the line off before passing the characters
// on to the stream's own buffer.
class ProgressLine::HidingBuffer final : public std::streambuf {
 public:
  HidingBuffer(ProgressLine& line, std::ostream& stream)
      : line_(line), stream_(stream), inner_(stream.rdbuf(this)) {}
  ~HidingBuffer() override { stream_.rdbuf(inner_); }

 protected:
  int_type overflow(int_type c) override {
    line_.Hide();
    return traits_type::eq_int_type(c, traits_type::eof())
               ? traits_type::not_eof(c)
               : inner_->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    line_.Hide();
    return inner_->sputn(text, count);
  }
  int sync() override { return inner_->pubsync(); }

 private:
  ProgressLine& line_;
  std::ostream& stream_;
  std::streambuf* inner_;
};

namespace {

constexpr auto kTick = std::chrono::milliseconds(100);

// Writes to the descriptor and not through std::cerr: Tick and ClearLocked call it with mutex_
// held, and the HidingBuffer on std::cerr would call Hide, which locks the same mutex. A short
// write goes on from done; an error gives up the rest.
void WriteStandardError(std::string_view text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t wrote = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace

ProgressLine::ProgressLine() = default;

ProgressLine::ProgressLine(Write write, Clock::time_point start)
    : write_(std::move(write)), showFrom_(start + std::chrono::seconds(1)) {}

std::unique_ptr<ProgressLine> ProgressLine::OnStandardError() {
  if (isatty(STDERR_FILENO) != 1) return std::make_unique<ProgressLine>();
  auto line = std::make_unique<ProgressLine>(WriteStandardError, Clock::now());
  std::cout.flush();
  line->out_ = std::make_unique<HidingBuffer>(*line, std::cout);
  line->err_ = std::make_unique<HidingBuffer>(*line, std::cerr);
  line->StartThread();
  return line;
}

ProgressLine::~ProgressLine() {
  if (ticker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    ticker_.join();
  }
  // The thread is joined by now, so nothing ticks while the streams get their own buffers back.
  // This has to happen before the members the buffers refer to are destroyed.
  err_.reset();
  out_.reset();
  std::lock_guard lock(mutex_);
  ClearLocked();
}

void ProgressLine::StartThread() {
  ticker_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      wake_.wait_for(lock, kTick);
      if (stopping_) break;
      // Tick locks mutex_ itself, and one thread cannot lock a std::mutex twice.
      lock.unlock();
      Tick(Clock::now());
      lock.lock();
    }
  });
}

void ProgressLine::Begin(std::string name, int64_t total) {
  if (!enabled()) return;
  std::lock_guard lock(mutex_);
  name_ = std::move(name);
  total_ = total;
  done_.store(0, std::memory_order_relaxed);
  reading_ = true;
  active_.store(true);
}

void ProgressLine::Read() {
  if (!enabled()) return;
  std::lock_guard lock(mutex_);
  reading_ = false;
}

void ProgressLine::Hide() {
  // The cheap test first: most writes find nothing on the terminal.
  if (!shown_.load(std::memory_order_acquire) && !active_.load()) return;
  std::lock_guard lock(mutex_);
  ClearLocked();
  active_.store(false);
}

void ProgressLine::Tick(Clock::time_point now) {
  if (!enabled()) return;
  std::lock_guard lock(mutex_);
  if (!active_.load() || now < showFrom_) return;
  const std::string text = TextLocked();
  if (text == onTerminal_) return;
  // Blanks over what is left of a longer line before.
  std::string line = "\r" + text;
  // From "vel72krt: reading A ... 45%" (27 characters) to "vel72krt: working on A ..." (26) one
  // blank is added, which covers the percent sign.
  if (text.size() < onTerminal_.size()) line.append(onTerminal_.size() - text.size(), ' ');
  write_(line);
  onTerminal_ = text;
  shown_.store(true, std::memory_order_release);
}

std::string ProgressLine::TextLocked() const {
  if (!reading_) return "vel72krt: working on " + name_ + " ...";
  const int64_t done = done_.load(std::memory_order_relaxed);
  // A total of 0 gives 0 instead of a division by zero, and a file that grew while it was read
  // stays at 100.
  const int64_t percent = total_ > 0 ? std::clamp<int64_t>(done * 100 / total_, 0, 100) : 0;
  return "vel72krt: reading " + name_ + " ... " + std::to_string(percent) + "%";
}

void ProgressLine::ClearLocked() {
  if (!onTerminal_.empty()) write_("\r" + std::string(onTerminal_.size(), ' ') + "\r");
  onTerminal_.clear();
  shown_.store(false, std::memory_order_release);
}

}  // namespace vel::cli
