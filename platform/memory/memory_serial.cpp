/*
 * Joins two serial ends in one process through a shared State, which holds a byte queue, a pending
 * failure and a line-feed flag for each side. An end writes by appending to the other side's queue
 * and reads by taking from its own, so no thread is needed to carry bytes across. Ports made by
 * openEndA() work on the same side as endA(), and they hold State themselves, so they stay usable
 * after the line object is gone.
 */
#include "platform/memory/memory_serial.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace vel {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// What travels each way, and a failure waiting for each end.
struct MemorySerialLine::State {
  std::mutex mutex;
  // Shared by both sides, so a waiter must test its own queue again on waking.
  std::condition_variable arrived;
  std::array<std::string, 2> toSide;  // bytes waiting to be read by end A (0) or B (1)
  // Callers test a code as a truth value, so kNone has to be zero.
  std::array<int, 2> failure = {err::kNone, err::kNone};
  std::array<bool, 2> skipLineFeed = {false, false};
};

namespace {

// A complete item at the front of `in`: where it starts and where its
// terminator is; nullopt while it has not all come.
struct ItemSpan {
  size_t start;
  size_t end;
};

// An item skips leading spaces and LFs, a line keeps them. For " 12,5\r" an item spans 1 to 3
// ("12"), while a line spans 0 to 5 (" 12,5").
std::optional<ItemSpan> FindItem(const std::string& in, bool stopAtComma) {
  size_t start = 0;
  if (stopAtComma) {
    while (start < in.size() && (in[start] == ' ' || in[start] == '\n')) ++start;
  }
  const size_t end = in.find_first_of(stopAtComma ? "\r," : "\r", start);
  if (end == in.npos) return std::nullopt;
  return ItemSpan{start, end};
}

class MemoryEnd final : public SerialPort {
 public:
  MemoryEnd(std::shared_ptr<MemorySerialLine::State> state, int side, bool lineFeed)
      : state_(std::move(state)), side_(side), lineFeed_(lineFeed) {}

  Result<int> waiting() override {
    std::lock_guard lock(state_->mutex);
    if (int code = takeFailure()) return Status::Fail(code);
    return static_cast<int>(in().size());
  }

  Result<std::string> readAll() override {
    std::lock_guard lock(state_->mutex);
    if (int code = takeFailure()) return Status::Fail(code);
    // A raw read hands over an LF like any other byte, so none is left to drop later.
    state_->skipLineFeed[side_] = false;
    std::string all;
    all.swap(in());
    return all;
  }

  Result<std::string> readItem(int timeoutMs) override { return readUntil(true, timeoutMs); }
  Result<std::string> readLine(int timeoutMs) override { return readUntil(false, timeoutMs); }

  // One unread byte is enough, so true does not promise a complete item.
  bool waitReadable(int timeoutMs) override {
    std::unique_lock lock(state_->mutex);
    if (takeFailure()) return false;
    return state_->arrived.wait_until(lock, Deadline(timeoutMs), [this] { return !in().empty(); });
  }

  Status write(std::string_view text, bool lineEnd) override {
    std::lock_guard lock(state_->mutex);
    if (int code = takeFailure()) return Status::Fail(code);
    std::string& out = state_->toSide[1 - side_];
    for (char c : text) {
      out.push_back(c);
      // With the option on, "A\rB" and lineEnd go out as "A\r\nB\r\n".
      if (c == '\r' && lineFeed_) out.push_back('\n');
    }
    if (lineEnd) out += lineFeed_ ? "\r\n" : "\r";
    state_->arrived.notify_all();
    return Status::Ok();
  }

 private:
  static Clock::time_point Deadline(int timeoutMs) {
    // A negative time-out counts as zero; the wait still tests its condition first, so data
    // already there is found.
    return Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  }

  std::string& in() { return state_->toSide[side_]; }

  // Hands a failure over once and clears it; the caller must hold the mutex.
  int takeFailure() {
    const int code = state_->failure[side_];
    state_->failure[side_] = err::kNone;
    return code;
  }

  // Drops the LF that followed the CR which ended the last item or line.
  void skipPendingLineFeed() {
    // With nothing queued the flag stays set, since the LF may come in a later write.
    if (!state_->skipLineFeed[side_] || in().empty()) return;
    if (in().front() == '\n') in().erase(0, 1);
    state_->skipLineFeed[side_] = false;
  }

  Result<std::string> readUntil(bool stopAtComma, int timeoutMs) {
    std::unique_lock lock(state_->mutex);
    // Looked at only before the wait: a failure injected during it is left for the next call.
    if (int code = takeFailure()) return Status::Fail(code);
    std::optional<ItemSpan> span;
    // Nothing is taken until the whole item has come, so a time-out loses
    // no characters.
    const bool complete = state_->arrived.wait_until(lock, Deadline(timeoutMs), [&] {
      skipPendingLineFeed();
      span = FindItem(in(), stopAtComma);
      return span.has_value();
    });
    if (!complete) return Status::Fail(err::kDeviceTimeout);
    std::string item = in().substr(span->start, span->end - span->start);
    // Must be read before the erase below removes the terminator. A comma leaves the flag clear.
    state_->skipLineFeed[side_] = in()[span->end] == '\r';
    in().erase(0, span->end + 1);
    return item;
  }

  std::shared_ptr<MemorySerialLine::State> state_;
  int side_;
  bool lineFeed_;
};

}  // namespace

MemorySerialLine::MemorySerialLine()
    : state_(std::make_shared<State>()),
      endA_(std::make_unique<MemoryEnd>(state_, 0, false)),
      endB_(std::make_unique<MemoryEnd>(state_, 1, false)) {}

MemorySerialLine::~MemorySerialLine() = default;

SerialPort& MemorySerialLine::endA() {
  return *endA_;
}
SerialPort& MemorySerialLine::endB() {
  return *endB_;
}

void MemorySerialLine::peerWrite(std::string_view bytes) {
  (void)endB_->write(bytes, false);
}

std::string MemorySerialLine::peerRead() {
  auto all = endB_->readAll();
  return all.ok() ? *all : std::string();
}

// A second code replaces one not yet taken.
void MemorySerialLine::injectFailure(int code) {
  std::lock_guard lock(state_->mutex);
  state_->failure[0] = code;
}

std::unique_ptr<SerialPort> MemorySerialLine::openEndA(const SerialSettings& settings) {
  return std::make_unique<MemoryEnd>(state_, 0, settings.lineFeed);
}

void MemorySerialPorts::attach(int port, std::shared_ptr<MemorySerialLine> line) {
  lines_[port] = std::move(line);
}

// Unreadable settings give kBadFileName; a port with no line attached, or a null one, gives
// kDeviceUnavailable.
Result<std::unique_ptr<SerialPort>> MemorySerialPorts::open(std::string_view settings) {
  const auto parsed = ParseSerialSettings(settings);
  if (!parsed) return Status::Fail(err::kBadFileName);
  auto it = lines_.find(parsed->port);
  if (it == lines_.end() || !it->second) return Status::Fail(err::kDeviceUnavailable);
  return it->second->openEndA(*parsed);
}

}  // namespace vel
