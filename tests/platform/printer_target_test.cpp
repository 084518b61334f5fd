/*
 * Checks what becomes of print bytes when a port leads to a command, a device, a FIFO or a file.
 * The targets share one life cycle: a write opens or starts the destination if need be, further
 * writes add to the same job, and finish ends it, so the next write begins anew. Real child
 * processes and FIFOs show the pipe behaviour, while OsFaults supplies driver errors, and each
 * failure has to come back as a status code. FilePrinter sits on top and picks the kind of target
 * for each port from its setting text.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/posix/command_target.h"
#include "platform/posix/device_target.h"
#include "platform/posix/file_printer.h"
#include "platform/posix/printer_target_choice.h"
#include "platform/support/command_line_split.h"
#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

TEST(SplitCommandLine, WordsAndQuotesWithoutAnyExpansion) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // Quotes join onto the text around them, so x'y z'w is the single word xy zw. A pair of quotes
  // with nothing inside still makes one empty word, while an empty text makes none. Shell signs
  // such as $HOME, backquotes and the semicolon stay plain characters.
  const Case kCases[] = {
      {"lp -d NAME -o raw", {"lp", "-d", "NAME", "-o", "raw"}},
      {"  lp \t -o   raw  ", {"lp", "-o", "raw"}},
      {"lp -d 'Office Laser'", {"lp", "-d", "Office Laser"}},
      {"sh -c \"cat > \\\"a b\\\"\"", {"sh", "-c", "cat > \"a b\""}},
      {"a\\ b c", {"a b", "c"}},
      {"x'y z'w", {"xy zw"}},
      {"''", {""}},
      {"echo $HOME `id` ;rm", {"echo", "$HOME", "`id`", ";rm"}},
      {"", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto words = SplitCommandLine(c.text);
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(*words, c.words);
  }
}

TEST(SplitCommandLine, UnclosedQuotesAndALoneBackslashAreRefused) {
  // Refused text gives no list at all, which keeps it apart from the empty list that an empty text
  // gives.
  for (const char* text : {"lp 'open", "lp \"open", "lp \\"}) {
    EXPECT_FALSE(SplitCommandLine(text).has_value()) << text;
  }
}

class CommandTargetTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(CommandTargetTest, TheCommandGetsExactlyTheJobsBytes) {
  const std::string out = dir_.file("job.out");
  // The word after the script becomes $0 in the shell, so the path reaches it as an argument and
  // needs no quoting inside the script. Because > empties the file on each start, a command
  // started again for the second write would lose the first ten bytes.
  CommandTarget target({"sh", "-c", "cat > \"$0\"", out});
  std::string bytes = "LINE: L1\r\n\n\x1b\x00\xff end";
  // A Linux pipe holds 64 KiB by default, so the write has to go on feeding as cat drains it.
  bytes += std::string(200000, 'x');  // more than a pipe holds at once
  ASSERT_TRUE(target.write(bytes.substr(0, 10)).ok());
  ASSERT_TRUE(target.write(bytes.substr(10)).ok());
  ASSERT_TRUE(target.finish().ok());
  EXPECT_EQ(dir_.read("job.out"), bytes);
}

TEST_F(CommandTargetTest, EachJobStartsTheCommandAgain) {
  const std::string out = dir_.file("jobs.out");
  // The bar is written after cat has seen the end of its input. One bar behind each job therefore
  // shows that finish closed the pipe and waited, and that the next write started a second
  // command.
  CommandTarget target({"sh", "-c", "cat >> \"$0\"; echo '|' >> \"$0\"", out});
  ASSERT_TRUE(target.write("one").ok());
  ASSERT_TRUE(target.finish().ok());
  ASSERT_TRUE(target.write("two").ok());
  ASSERT_TRUE(target.finish().ok());
  EXPECT_EQ(dir_.read("jobs.out"), "one|\ntwo|\n");
}

TEST_F(CommandTargetTest, FailuresOfTheCommandAreDeviceFaults) {
  {
    CommandTarget failing({"false"});
    // The command may end before or after the bytes are written.
    Status status = failing.write("bytes");
    if (status.ok()) status = failing.finish();
    EXPECT_EQ(status.code, err::kDeviceFault);
  }
  {
    CommandTarget missing({"/nonexistent/printer-command"});
    EXPECT_EQ(missing.write("bytes").code, err::kDeviceFault);
    EXPECT_TRUE(missing.finish().ok()) << "nothing was started";
  }
  {
    // An empty word list is accepted by the constructor; the fault appears at the first write.
    CommandTarget unsplittable({});
    EXPECT_EQ(unsplittable.write("bytes").code, err::kDeviceFault);
  }
  {
    // A command that has stopped reading makes the write fail, not kill us.
    CommandTarget quitter({"sh", "-c", "exec 0<&-; sleep 0.2"});
    Status status;
    // Early writes may still fit into the pipe before the shell has closed its input, so the loop
    // writes until one fails. The sleep keeps the command alive meanwhile, so the failure comes
    // from the closed input and not from its exit.
    for (int i = 0; i < 50 && status.ok(); ++i) status = quitter.write(std::string(65536, 'x'));
    EXPECT_EQ(status.code, err::kDeviceFault);
  }
}

TEST_F(CommandTargetTest, ACommandThatTakesNothingTimesOut) {
  CommandTarget stuck({"sleep", "5"}, /*timeoutMs=*/200);
  // One MiB is far more than the pipe holds and sleep reads nothing, so the write stays stuck
  // until 200 ms are over.
  EXPECT_EQ(stuck.write(std::string(1 << 20, 'x')).code, err::kDeviceTimeout);
}

TEST_F(CommandTargetTest, ACommandThatDoesNotEndIsKilledAfterTheTimeOut) {
  // Here the input is read to its end, so the write succeeds and the time-out falls to finish,
  // which waits for the command to exit.
  CommandTarget lingering({"sh", "-c", "cat > /dev/null; sleep 5"}, /*timeoutMs=*/200);
  ASSERT_TRUE(lingering.write("x").ok());
  EXPECT_EQ(lingering.finish().code, err::kDeviceTimeout);
}

// The screen says Esc aborts: a command that takes nothing must not hold
// the program for the whole time-out.
TEST_F(CommandTargetTest, AnAbortCheckEndsTheWaitForRoomAtOnce) {
  CommandTarget stuck({"sleep", "1000"});  // the full 30 s time-out
  int asked = 0;
  // The check says no twice and yes the third time. A count of exactly 3 also shows that it is not
  // asked again after its yes.
  stuck.setAbortCheck([&asked] { return ++asked == 3; });
  EXPECT_EQ(stuck.write(std::string(1 << 20, 'x')).code, err::kAborted);
  EXPECT_EQ(asked, 3) << "asked between slices of the wait, until it said so";
  EXPECT_TRUE(stuck.finish().ok()) << "the command was stopped with the job";
}

// The programs ignore SIGPIPE; a print command must not inherit that.
TEST_F(CommandTargetTest, TheCommandStartsWithSigpipeAtItsDefault) {
  const std::string out = dir_.file("status");
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previous), 0);
  // A shell cannot restore a signal that was ignored when it started, so the SigIgn line of its
  // own process, $$, shows what it inherited.
  CommandTarget target(
      {"sh", "-c", "cat > /dev/null; grep '^SigIgn:' /proc/$$/status > \"$0\"", out});
  Status status = target.write("x");
  if (status.ok()) status = target.finish();
  ::sigaction(SIGPIPE, &previous, nullptr);
  // The previous handling of SIGPIPE is back in place before this, so a failing assertion cannot
  // leave it ignored for later tests.
  ASSERT_TRUE(status.ok());
  const std::string line = dir_.read("status");
  ASSERT_GT(line.size(), 8u) << line;
  // The first 8 characters are SigIgn: and a tab; the rest is a hexadecimal mask with signal n at
  // bit n - 1. SIGPIPE is 13 on Linux, so the bit tested is 0x1000.
  const unsigned long long ignored = std::stoull(line.substr(8), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
}

// A FIFO given as a printer (a spooler's, or one with nobody reading): the
// open and every write are bounded like a device's, and a reader that goes
// away is a device fault, not the end of the program.
class FifoPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
  }
  // A reader that never reads, whose pipe holds one page.
  void OpenReader() {
    // Without O_NONBLOCK this open would wait for a writer, and the draining read in the test
    // below would block once the pipe is empty.
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    ASSERT_GT(::fcntl(reader_, F_SETPIPE_SZ, 4096), 0);
  }
  // Must stay above path_, whose initializer calls it; members are initialized in the order they
  // are declared.
  testing::TempDir dir_;
  std::string path_ = dir_.file("lp");
  // -1 means no reader is open. A test that closes the reader itself sets this back so that
  // TearDown does not close the number again.
  int reader_ = -1;
};

TEST_F(FifoPrinterTest, WithoutAReaderTheOpenFailsAtOnce) {
  // A plain open for writing waits until a FIFO has a reader, which would hang the program here.
  FilePrinter printer({path_, ""});
  EXPECT_EQ(printer.write(1, "x").code, err::kDeviceUnavailable);
  // Also a file port whose name turned into a FIFO after it was set.
  FileTarget file(path_);
  EXPECT_EQ(file.write("x").code, err::kDeviceUnavailable);
}

TEST_F(FifoPrinterTest, AReaderThatTakesNothingCanBeAbortedAndOneThatGoesIsAFault) {
  OpenReader();
  for (bool asFile : {false, true}) {
    SCOPED_TRACE(asFile ? "file port" : "device port");
    std::unique_ptr<PrinterTarget> target =
        asFile ? std::make_unique<FileTarget>(path_) : MakePrinterTarget(path_);
    int asked = 0;
    target->setAbortCheck([&asked] { return ++asked == 2; });
    EXPECT_EQ(target->write(std::string(65536, 'x')).code, err::kAborted);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(target->finish().ok());
    char drain[65536];
    // Empties what the aborted job left in the one-page pipe; otherwise the short write after the
    // loop would find no room. The read ends with 0 or an error, not by waiting.
    while (::read(reader_, drain, sizeof drain) > 0) {
    }
  }
  std::unique_ptr<PrinterTarget> target = MakePrinterTarget(path_);
  ASSERT_TRUE(target->write("first").ok());
  ::close(reader_);
  reader_ = -1;
  // The target still has the FIFO open from the first write, so this one meets a pipe whose reader
  // has gone.
  EXPECT_EQ(target->write("second").code, err::kDeviceFault) << "EPIPE, and no SIGPIPE";
}

TEST(DeviceTarget, AMissingDeviceIsUnavailable) {
  DeviceTarget target("/dev/usb/lp-none-here");
  EXPECT_EQ(target.write("x").code, err::kDeviceUnavailable);
}

TEST(DeviceTarget, WritesReachTheDevice) {
  DeviceTarget target("/dev/null");
  EXPECT_TRUE(target.write("some bytes").ok());
  EXPECT_TRUE(target.finish().ok());
}

TEST(DeviceTarget, DriverFailuresBecomePrinterCodes) {
  struct Case {
    int errnoValue;
    int code;
  };
  const Case kCases[] = {
      {ENOSPC, err::kOutOfPaper},   // the printer drivers' paper-out
      {EIO, err::kDeviceFault},     // off line or in error
      {ENODEV, err::kDeviceFault},  // unplugged during the job
      {ETIMEDOUT, err::kDeviceTimeout},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.errnoValue);
    testing::OsFaults os;
    os.failEveryWrite(c.errnoValue);
    DeviceTarget target("/dev/null", &os.calls());
    EXPECT_EQ(target.write("x").code, c.code);
    os.failEveryWrite(0);
    EXPECT_TRUE(target.write("x").ok()) << "after a failure the device is opened anew";
    // One open for the failed write and one for the next: the failure closed the device, although
    // /dev/null itself was fine.
    EXPECT_EQ(os.opens(), 2);
  }
}

TEST(PrinterTargetChoice, SettingsNameCommandsDevicesAndFiles) {
  testing::TempDir dir;
  {
    // A leading bar makes the setting a command line, and the path after the quoted script becomes
    // its $0. The second setting is a plain file name. Settings belong to ports 1 and 2 in this
    // order.
    FilePrinter printer({"|sh -c 'cat > \"$0\"' " + dir.file("cmd.out"), dir.file("file.out")});
    ASSERT_TRUE(printer.write(1, "to the command\r\n").ok());
    ASSERT_TRUE(printer.write(2, "to the file\r\n").ok());
    ASSERT_TRUE(printer.finish(1).ok());
    ASSERT_TRUE(printer.finish(2).ok());
    EXPECT_EQ(printer.unmappedFile(1), "");
  }
  EXPECT_EQ(dir.read("cmd.out"), "to the command\r\n");
  EXPECT_EQ(dir.read("file.out"), "to the file\r\n");

  FilePrinter devices({"/dev/usb/lp-none-here", "|false"});
  EXPECT_EQ(devices.write(1, "x").code, err::kDeviceUnavailable)
      << "a missing device is never made a file";
  Status status = devices.write(2, "x");
  if (status.ok()) status = devices.finish(2);
  EXPECT_EQ(status.code, err::kDeviceFault);
}

TEST(PrinterTargetChoice, UnsetPortsNameTheFileTheyWriteInto) {
  testing::TempDir dir;
  FilePrinter printer({"", dir.file("set.prn")}, dir.str());
  // Port 1 has no setting and names its file in the base directory. A port with a setting and a
  // port that does not exist both give an empty text, so the answer alone does not tell them
  // apart.
  EXPECT_EQ(printer.unmappedFile(1), dir.str() + "/LPT1.PRN");
  EXPECT_EQ(printer.unmappedFile(2), "");
  EXPECT_EQ(printer.unmappedFile(3), "");
}

}  // namespace
}  // namespace vel
