#include "platform/memory/memory_serial.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vel {
namespace {

class MemorySerialTest : public ::testing::Test {
 protected:
  MemorySerialTest() { ports_.attach(1, line_); }

  std::unique_ptr<SerialPort> Open(const char* settings = "COM1:9600,N,8,1,RS,DS") {
    auto port = ports_.open(settings);
    EXPECT_TRUE(port.ok()) << port.code();
    return port.ok() ? std::move(*port) : nullptr;
  }

  std::shared_ptr<MemorySerialLine> line_ = std::make_shared<MemorySerialLine>();
  MemorySerialPorts ports_;
};

TEST_F(MemorySerialTest, OpenChecksSettingsAndAttachment) {
  EXPECT_EQ(ports_.open("COM1:9600,Q").code(), err::kBadFileName);
  EXPECT_EQ(ports_.open("COM2:9600,N,8,1").code(), err::kDeviceUnavailable);
  EXPECT_TRUE(ports_.open("com1:1200").ok());
}

TEST_F(MemorySerialTest, WritesReachThePeerWithTheirLineEnds) {
  auto port = Open();
  ASSERT_TRUE(port->write("AT", true).ok());
  ASSERT_TRUE(port->write("raw", false).ok());
  EXPECT_EQ(line_->peerRead(), "AT\rraw");
  EXPECT_EQ(line_->peerRead(), "");
  auto withLf = Open("COM1:9600,N,8,1,LF");
  ASSERT_TRUE(withLf->write("A\rB", true).ok());
  EXPECT_EQ(line_->peerRead(), "A\r\nB\r\n");
}

TEST_F(MemorySerialTest, ItemsEndAtCommaOrCrAndSkipLeadingBlanks) {
  auto port = Open();
  line_->peerWrite("  12.5, 7\r\n  x y ,\r\n");
  const char* kItems[] = {"12.5", "7", "x y ", ""};
  for (const char* expected : kItems) {
    auto item = port->readItem(0);
    ASSERT_TRUE(item.ok()) << item.code();
    EXPECT_EQ(*item, expected);
  }
  EXPECT_EQ(port->readItem(0).code(), err::kDeviceTimeout);
}

TEST_F(MemorySerialTest, LinesEndAtCrAndTheLfAfterItIsSkippedEvenWhenLate) {
  auto port = Open();
  line_->peerWrite("line one\r\nline, two\r");
  EXPECT_EQ(port->readLine(0).value(), "line one");
  EXPECT_EQ(port->readLine(0).value(), "line, two");
  line_->peerWrite("\nthree\r");  // the LF of the last line comes later
  EXPECT_EQ(port->readLine(0).value(), "three");
}

TEST_F(MemorySerialTest, TimeOutLosesNoCharacters) {
  auto port = Open();
  line_->peerWrite("par");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port->readLine(50).code(), err::kDeviceTimeout);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  line_->peerWrite("tial\r");
  EXPECT_EQ(port->readLine(0).value(), "partial");
}

TEST_F(MemorySerialTest, ReaderWakesWhenThePeerWritesFromAnotherThread) {
  auto port = Open();
  std::thread peer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    line_->peerWrite("5.2,");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    line_->peerWrite("late\r");
  });
  EXPECT_TRUE(port->waitReadable(5000));
  auto first = port->readItem(5000);
  auto second = port->readLine(5000);
  peer.join();
  EXPECT_EQ(first.value(), "5.2");
  EXPECT_EQ(second.value(), "late");
}

TEST_F(MemorySerialTest, WaitingAndReadAllSeeEveryByte) {
  auto port = Open();
  EXPECT_FALSE(port->waitReadable(10));
  EXPECT_EQ(port->waiting().value(), 0);
  line_->peerWrite("\x06\r\n");
  EXPECT_TRUE(port->waitReadable(0));
  EXPECT_EQ(port->waiting().value(), 3);
  EXPECT_EQ(port->readAll().value(), "\x06\r\n");
  EXPECT_EQ(port->readAll().value(), "");
}

TEST_F(MemorySerialTest, InjectedFailureHitsTheNextCallOnly) {
  auto port = Open();
  line_->peerWrite("ok\r");
  line_->injectFailure(err::kDeviceIo);
  EXPECT_EQ(port->readLine(1000).code(), err::kDeviceIo);
  EXPECT_EQ(port->readLine(0).value(), "ok");
  line_->injectFailure(err::kDeviceFault);
  EXPECT_EQ(port->write("x", true).code, err::kDeviceFault);
  line_->injectFailure(err::kDeviceIo);
  EXPECT_FALSE(port->waitReadable(0));
  EXPECT_TRUE(port->write("x", true).ok());
}

TEST_F(MemorySerialTest, EndsCanBeUsedDirectly) {
  MemorySerialLine line;
  ASSERT_TRUE(line.endB().write("PING", true).ok());
  EXPECT_EQ(line.endA().readLine(0).value(), "PING");
  ASSERT_TRUE(line.endA().write("PONG", true).ok());
  EXPECT_EQ(line.endB().readLine(0).value(), "PONG");
}

}  // namespace
}  // namespace vel
