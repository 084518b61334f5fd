// The fast copy's waits on a port whose characters come in real time while
// the clock is a scripted run's virtual one (it moves only when slept on):
// partial arrivals wait in the port, not on the clock, so no file ends
// early, and real silence still ends it after its time.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/memory/virtual_clock.h"
#include "polycorder/serial_wait.h"

namespace vel::testing {
namespace {

// Each wait in the port brings the next chunk, as a real line would after
// some real time, without moving the clock; with no chunk left the wait
// runs out.
class TricklingPort final : public SerialPort {
 public:
  explicit TricklingPort(std::deque<std::string> chunks) : chunks_(std::move(chunks)) {}
  Result<int> waiting() override { return static_cast<int>(here_.size()); }
  Result<std::string> readAll() override { return std::exchange(here_, ""); }
  Result<std::string> readItem(int) override { return Status::Fail(err::kDeviceTimeout); }
  Result<std::string> readLine(int) override { return Status::Fail(err::kDeviceTimeout); }
  bool waitReadable(int) override {
    ++waits;
    if (chunks_.empty()) return false;
    here_ += chunks_.front();
    chunks_.pop_front();
    return true;
  }
  Status write(std::string_view, bool) override { return Status::Ok(); }
  int waits = 0;

 private:
  std::deque<std::string> chunks_;
  std::string here_;
};

TEST(ReceiveBuffer, PartialArrivalsWaitInThePortNotOnTheClock) {
  VirtualClock clock;
  TricklingPort port({"12345", "678", "9", "0123", "45"});
  ReceiveBuffer in(clock, port);
  const double start = clock.secondsSinceMidnight();
  Result<int> got = in.WaitFor(13, 1.0);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(*got, 13);
  EXPECT_LT(clock.secondsSinceMidnight() - start, 0.1);
  EXPECT_EQ(*in.TakeAll(), "1234567890123");
}

TEST(ReceiveBuffer, SilenceEndsTheWaitAfterItsTime) {
  VirtualClock clock;
  TricklingPort port({"12345"});
  ReceiveBuffer in(clock, port);
  const double start = clock.secondsSinceMidnight();
  Result<int> got = in.WaitFor(13, 1.0);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(*got, 5);
  EXPECT_GE(clock.secondsSinceMidnight() - start, 1.0);
  EXPECT_LT(clock.secondsSinceMidnight() - start, 1.2);
  // About ten waits of a tenth of a second, not one per character time.
  EXPECT_LE(port.waits, 12);
}

TEST(ReceiveBuffer, AnItemWaitsForItsEnd) {
  VirtualClock clock;
  TricklingPort port({"  AB", "C\r\nDE", ",F"});
  ReceiveBuffer in(clock, port);
  EXPECT_EQ(*in.ReadItem(1.0), "ABC");
  EXPECT_EQ(*in.ReadItem(1.0), "DE");
  Result<std::string> last = in.ReadItem(1.0);
  EXPECT_EQ(last.code(), err::kDeviceTimeout);
}

}  // namespace
}  // namespace vel::testing
