/*
 * Runs the serial port code against a pseudo-terminal: the test holds one side and plays the
 * device while the port opens the other as COM1. What Send writes comes out of the port's reads,
 * and Received collects what the port wrote. An OsFaults object, handed in through Open or Ports,
 * supplies read errors, modem line states and driver losses; it is declared before the port so
 * that it outlives it. Input arrives in its own time, so tests wait with waitReadable or WaitFor
 * before a readAll that must find text.
 */
#include "platform/posix/posix_serial.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/posix/pseudo_terminal.h"
#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

constexpr const char* kInstrumentLine = "COM1:9600,N,8,1,RS,DS";

// COM1 is the far side of a pseudo-terminal this test plays the device on.
class PtyPort : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty.open()); }

  PosixSerialPorts Ports(testing::OsFaults* os = nullptr) {
    return PosixSerialPorts({pty.devicePath(), "", "", ""}, os ? &os->calls() : nullptr);
  }
  // The ports object is a temporary that is gone when this returns, so the opened port has to work
  // without it. A failed open records a test failure and returns null, which is why callers assert
  // the pointer before using it.
  std::unique_ptr<SerialPort> Open(std::string_view settings, testing::OsFaults* os = nullptr) {
    auto port = Ports(os).open(settings);
    EXPECT_TRUE(port.ok()) << port.code();
    return port.ok() ? std::move(*port) : nullptr;
  }
  // An assertion in a helper leaves the helper, not the test that called it, so a short write is
  // reported but the test runs on.
  void Send(std::string_view text) {
    ASSERT_EQ(::write(pty.fd(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // What the port wrote, collected until nothing more comes for a moment.
  std::string Received() {
    std::string all;
    for (;;) {
      pollfd p{pty.fd(), POLLIN, 0};
      // 200 ms of silence counts as the end, so a call takes at least that long when the line
      // stays up. A hang-up wakes poll as well, and then the read that gives nothing ends the
      // loop.
      if (::poll(&p, 1, 200) <= 0) return all;
      char buffer[256];
      const ssize_t n = ::read(pty.fd(), buffer, sizeof buffer);
      if (n <= 0) return all;
      all.append(buffer, static_cast<size_t>(n));
    }
  }
  // Waits (in poll) until the port holds at least `count` characters.
  int WaitFor(SerialPort& port, int count) {
    // Fifty rounds of 10 ms bound the wait to about half a second. An error comes back negated, so
    // it cannot be taken for an expected count; if too few characters arrive, the caller gets the
    // smaller count and its comparison fails.
    for (int i = 0; i < 50; ++i) {
      auto waiting = port.waiting();
      if (!waiting.ok()) return -waiting.code();
      if (*waiting >= count) return *waiting;
      // Characters may trickle in; give them a moment.
      ::poll(nullptr, 0, 10);
    }
    return port.waiting().value();
  }

  PseudoTerminal pty;
};

TEST_F(PtyPort, WaitingAndReadAllGiveTheCharactersAsSent) {
  auto port = Open(kInstrumentLine);
  ASSERT_TRUE(port);
  EXPECT_EQ(*port->waiting(), 0);
  EXPECT_FALSE(port->waitReadable(20));
  // Bytes outside ASCII and CR/LF pass untranslated in raw mode.
  const std::string sent = std::string("Tc  125 -412\r\n\x80\xff\x03", 17);
  // The length 17 is twelve characters of text, CR, LF and three raw bytes. In a cooked terminal
  // CR would turn into LF and 0x03 would usually act as the interrupt character instead of
  // arriving.
  Send(sent);
  EXPECT_TRUE(port->waitReadable(1000));
  EXPECT_EQ(WaitFor(*port, 17), 17);
  EXPECT_EQ(*port->readAll(), sent);
  EXPECT_EQ(*port->waiting(), 0);
  EXPECT_EQ(*port->readAll(), "");
}

TEST_F(PtyPort, ItemsAndLinesFollowTheirSeparators) {
  auto port = Open(kInstrumentLine);
  ASSERT_TRUE(port);
  Send("  12, 34\r\n56 78\r\n\r");
  // Leading blanks are dropped and a comma or CR ends an item, so 12 and 34 come out bare. The
  // line read keeps its inner blank.
  EXPECT_EQ(*port->readItem(1000), "12");
  EXPECT_EQ(*port->readItem(1000), "34");
  EXPECT_EQ(*port->readLine(1000), "56 78");  // the LF after CR is skipped
  EXPECT_EQ(*port->readItem(1000), "");       // a bare CR is an empty item
}

TEST_F(PtyPort, IncompleteItemTimesOutAndIsKeptForTheNextRead) {
  auto port = Open(kInstrumentLine);
  ASSERT_TRUE(port);
  Send("12");
  EXPECT_EQ(port->readItem(50).code(), err::kDeviceTimeout);
  EXPECT_EQ(port->readLine(50).code(), err::kDeviceTimeout);
  // Neither time-out took anything out: both characters still wait, and the 3 and CR that follow
  // complete the item 123.
  EXPECT_EQ(*port->waiting(), 2);
  Send("3\r");
  EXPECT_EQ(*port->readItem(1000), "123");
}

TEST_F(PtyPort, WriteAddsTheLineEndTheSettingsAsk) {
  const struct {
    const char* settings;
    bool lineEnd;
    const char* expected;
  } kCases[] = {
      {kInstrumentLine, false, "ab"},
      {kInstrumentLine, true, "ab\r"},
      {"COM1:9600,N,8,1,RS,DS,LF", true, "ab\r\n"},
      {"COM1:1200,E,7,1,RS,DS", true, "ab\r"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings);
    // The port of the round before was closed at the end of the loop body; while it was open this
    // one would be refused as busy.
    auto port = Open(c.settings);
    ASSERT_TRUE(port);
    EXPECT_TRUE(port->write("ab", c.lineEnd).ok());
    EXPECT_EQ(Received(), c.expected);
  }
}

TEST_F(PtyPort, PseudoTerminalCountsAsHavingItsModemLines) {
  // CS/DS/CD time-outs do not stall a line that has no modem lines at all.
  auto port = Open("COM1:9600,N,8,1,CS5000,DS5000,CD5000");
  ASSERT_TRUE(port);
  EXPECT_TRUE(port->write("x", false).ok());
}

TEST_F(PtyPort, HangUpAnswers57OnEveryCallWithoutBlocking) {
  auto port = Open(kInstrumentLine);
  ASSERT_TRUE(port);
  Send("T");
  ASSERT_TRUE(port->waitReadable(1000));
  pty.close();  // the cable is pulled out
  // The long time-outs show that nothing waits on a dead line: a read that missed the hang-up
  // would hold the test for a minute. The T that arrived earlier is not handed out either.
  EXPECT_EQ(port->readItem(60000).code(), err::kDeviceIo);
  EXPECT_EQ(port->waiting().code(), err::kDeviceIo);
  EXPECT_EQ(port->readAll().code(), err::kDeviceIo);
  EXPECT_EQ(port->readLine(60000).code(), err::kDeviceIo);
  EXPECT_EQ(port->write("x", true).code, err::kDeviceIo);
  EXPECT_FALSE(port->waitReadable(60000));
}

TEST_F(PtyPort, HangUpIsSeenByWaitingAlone) {
  auto port = Open(kInstrumentLine);
  ASSERT_TRUE(port);
  pty.close();
  // This is the first call after the hang-up, so waiting has to notice it without an earlier read
  // having marked the line dead.
  EXPECT_EQ(port->waiting().code(), err::kDeviceIo);
}

TEST_F(PtyPort, InjectedReadErrorKillsThePortForGood) {
  testing::OsFaults os;
  auto port = Open(kInstrumentLine, &os);
  ASSERT_TRUE(port);
  Send("abc");
  ASSERT_TRUE(port->waitReadable(1000));
  os.failReads();
  EXPECT_EQ(port->readAll().code(), err::kDeviceIo);
  os.failReads(0);  // a dead line stays dead, also when reads would work
  EXPECT_EQ(port->waiting().code(), err::kDeviceIo);
  EXPECT_EQ(port->readItem(1000).code(), err::kDeviceIo);
}

TEST_F(PtyPort, ModemLineTimeOutsOnOpeningAndWriting) {
  const int allUp = TIOCM_CTS | TIOCM_DSR | TIOCM_CD;
  const struct {
    const char* settings;
    int lines;
    int code;
  } kCases[] = {
      {"COM1:9600,N,8,1,CS50,DS0,CD0", 0, err::kDeviceTimeout},
      {"COM1:9600,N,8,1,CS0,DS50,CD0", TIOCM_CTS, err::kDeviceTimeout},
      {"COM1:9600,N,8,1,CS0,DS0,CD50", TIOCM_CTS | TIOCM_DSR, err::kDeviceTimeout},
      {"COM1:9600,N,8,1,CS0,DS0,CD0", 0, err::kNone},
      {"COM1:9600,N,8,1,CS50,DS50,CD50", allUp, err::kNone},
  };
  // A time-out of 0 turns the check of that line off, as the case without any line up shows. Each
  // failing case has just one line that is both asked for and down. The open is called directly
  // because Open would report the expected failures.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings);
    testing::OsFaults os;
    os.setModemLines(c.lines);
    EXPECT_EQ(Ports(&os).open(c.settings).code(), c.code);
  }

  testing::OsFaults os;
  os.setModemLines(allUp);
  auto port = Open("COM1:9600,N,8,1,CS50,DS0", &os);
  ASSERT_TRUE(port);
  os.setModemLines(0);  // the other side drops CTS
  EXPECT_EQ(port->write("x", true).code, err::kDeviceTimeout);
  os.setModemLines(allUp);
  EXPECT_TRUE(port->write("x", true).ok());
  // Just one x and CR arrive, so the write that timed out sent nothing, and the time-out did not
  // end the port.
  EXPECT_EQ(Received(), "x\r");
}

#ifdef TIOCGICOUNT
TEST_F(PtyPort, CharactersLostByTheDriverAnswer69Once) {
  testing::OsFaults os;
  // The driver's count of lost characters starts at 0 before the port opens and rises to 17
  // afterwards, so the port sees a rise during its own life. It is reported once, and the read
  // that reports it takes no characters.
  os.setLostCharacters(0);
  auto port = Open(kInstrumentLine, &os);
  ASSERT_TRUE(port);
  Send("ab");
  ASSERT_EQ(WaitFor(*port, 2), 2);
  os.setLostCharacters(17);
  EXPECT_EQ(port->readAll().code(), err::kCommBufferOverflow);
  Send("cd");
  ASSERT_TRUE(port->waitReadable(1000));
  // What did arrive is kept; the port goes on.
  EXPECT_EQ(*port->readAll(), "abcd");
}
#endif

TEST_F(PtyPort, SecondOpenOfABusyPortIs68UntilTheFirstCloses) {
  auto first = Open(kInstrumentLine);
  ASSERT_TRUE(first);
  // Ports() builds a new object each time, so the refusal cannot rest on something remembered
  // inside a single one.
  EXPECT_EQ(Ports().open(kInstrumentLine).code(), err::kDeviceUnavailable);
  first.reset();
  EXPECT_TRUE(Ports().open(kInstrumentLine).ok());
}

TEST_F(PtyPort, StaleInputIsDroppedWhenOpening) {
  {
    auto port = Open(kInstrumentLine);
    ASSERT_TRUE(port);
    Send("old");
    // Waiting here makes sure the old text arrived while the first port was open. If it survived
    // the reopening, the last read would give oldnew.
    ASSERT_EQ(WaitFor(*port, 3), 3);
  }
  auto port = Open(kInstrumentLine);
  ASSERT_TRUE(port);
  Send("new");
  ASSERT_EQ(WaitFor(*port, 3), 3);
  EXPECT_EQ(*port->readAll(), "new");
}

TEST(PosixSerialPorts, OpenFailuresGiveTheClassicCodes) {
  testing::TempDir dir;
  dir.write("plain.txt", "not a device");
  // The four entries are COM1 to COM4 in order, each wrong in its own way. /dev/null can be
  // opened, so a successful open alone is not enough to accept a device.
  PosixSerialPorts ports({dir.file("missing"), "/dev/null", dir.file("plain.txt"), dir.str()});
  const struct {
    const char* settings;
    int code;
  } kCases[] = {
      {"COM1:9600,N,8,1,RS,DS", err::kDeviceUnavailable},  // no such device
      {"COM2:9600,N,8,1,RS,DS", err::kDeviceUnavailable},  // not a terminal
      {"COM3:9600,N,8,1,RS,DS", err::kDeviceUnavailable},  // a plain file
      {"COM4:9600,N,8,1,RS,DS", err::kDeviceUnavailable},  // a directory
      {"not a settings text", err::kBadFileName},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(ports.open(c.settings).code(), c.code);
  }
}

TEST_F(PtyPort, LineSettingsTheLinesCannotDoAre64) {
  SerialSettings settings;
  settings.port = 1;
  settings.ctsTimeoutMs = settings.dsrTimeoutMs = 0;
  // Linux termios has no standard constant for 14400 baud, and port 5 lies outside the four
  // entries. The last open repeats the settings with both values put right, which pins the
  // refusals on these two fields.
  settings.baud = 14400;
  EXPECT_EQ(Ports().open(settings).code(), err::kBadFileName);
  settings.baud = 9600;
  settings.port = 5;
  EXPECT_EQ(Ports().open(settings).code(), err::kBadFileName);
  settings.port = 1;
  EXPECT_TRUE(Ports().open(settings).ok());
}

TEST(PosixSerialPorts, EmptyEntriesTakeTheDefaultDevices) {
  // The list counts from 0 while ports count from 1, so COM1 is ttyS0 and COM4 is ttyS3.
  EXPECT_EQ(PosixSerialPorts::DefaultDevices()[0], "/dev/ttyS0");
  EXPECT_EQ(PosixSerialPorts::DefaultDevices()[3], "/dev/ttyS3");
}

}  // namespace
}  // namespace vel
