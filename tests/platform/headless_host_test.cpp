#include "platform/frontend/headless/headless_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "platform/frontend/host.h"
#include "platform/keyboard.h"
#include "platform/posix/pseudo_terminal.h"
#include "platform/support/font.h"
#include "tests/support/os_faults.h"
#include "tests/support/temp_dir.h"

namespace vel {
namespace {

using testing::TempDir;

TEST(HeadlessPlatformTest, ScriptSnapshotWritesTextAndPicture) {
  TempDir dumps;
  HeadlessConfig config;
  config.dumpDir = dumps.str();
  HeadlessPlatform host(config);
  host.screen().locate(3, 5);
  host.screen().print("MAIN MENU");
  host.keys("snap:menu x");
  EXPECT_EQ(host.keyboard().read(), "x");
  std::string text = dumps.read("menu.txt");
  EXPECT_NE(text.find("    MAIN MENU"), std::string::npos) << text;
  EXPECT_EQ(dumps.read("menu.png").substr(1, 3), "PNG");
}

TEST(HeadlessPlatformTest, SnapshotWithoutDumpFolderWritesNothing) {
  TempDir work;
  HeadlessConfig config;
  config.directory = work.str();
  HeadlessPlatform host(config);
  EXPECT_TRUE(host.snap("quiet"));
  EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

TEST(HeadlessPlatformTest, UnwritableDumpFolderIsReported) {
  HeadlessConfig config;
  config.dumpDir = "/proc/no-such-folder";
  HeadlessPlatform host(config);
  EXPECT_FALSE(host.snap("x"));
}

TEST(HeadlessPlatformTest, ServicesShareTheVirtualClock) {
  HeadlessConfig config;
  config.clockStart = "05-06-1996 23:59:59";
  HeadlessPlatform host(config);
  Platform& platform = host.platform();
  EXPECT_EQ(platform.clock.date(), "05-06-1996");
  platform.speaker.tone(500, 18.2);  // one second
  EXPECT_EQ(platform.clock.date(), "05-07-1996");
  EXPECT_EQ(platform.clock.time(), "00:00:00");
  host.keys("wait:60 Enter");
  EXPECT_EQ(platform.keyboard.read(), "\r");
  EXPECT_EQ(platform.clock.time(), "00:01:00");
  EXPECT_EQ(host.speaker().tones().size(), 1u);
  // Polls past the end of the script find nothing for a while; a read ends
  // the run at once.
  EXPECT_EQ(platform.keyboard.poll(), "");
  EXPECT_THROW(platform.keyboard.read(), ScriptExhausted);
}

// Files, printers and real serial ports all go through the OS calls given,
// so a test can fill the disk or hold a modem line low under a whole run.
TEST(HeadlessPlatformTest, TheGivenOsCallsServeFilesPrintersAndPorts) {
  TempDir work;
  PseudoTerminal line;
  ASSERT_TRUE(line.open());
  testing::OsFaults os;
  os.failEveryWrite(ENOSPC);
  os.setModemLines(0);
  HeadlessConfig config;
  config.directory = work.str();
  config.com = {line.devicePath(), "", "", ""};
  config.os = &os.calls();
  HeadlessPlatform host(config);
  Platform& platform = host.platform();

  auto file = platform.files.open("FULL.K72", OpenMode::kOutput);
  ASSERT_TRUE(file.ok()) << file.code();
  ASSERT_TRUE((*file)->write("x").ok());
  EXPECT_EQ((*file)->close().code, err::kDiskFull);
  EXPECT_EQ(platform.printer.write(1, "x").code, err::kDiskFull);
  EXPECT_EQ(platform.serial.open("COM1:9600,N,8,1,CS50").code(), err::kDeviceTimeout)
      << "CTS stays low";
  EXPECT_GE(os.opens(), 3);
}

TEST(HeadlessPlatformTest, AdapterLimitsTheGraphicsModes) {
  HeadlessConfig config;
  config.highestMode = 9;
  HeadlessPlatform host(config);
  EXPECT_FALSE(host.screen().setMode(12));
  EXPECT_TRUE(host.screen().setMode(9));
}

TEST(HeadlessPlatformTest, FailedHandOverLeavesNoScriptRestBehind) {
  TempDir dumps;
  HeadlessConfig config;
  config.dumpDir = dumps.str();
  HeadlessPlatform host(config);
  host.keys("a b c");
  host.keyboard().read();
  EXPECT_FALSE(host.platform().programs.startSibling("no-such-program-here").ok());
  EXPECT_TRUE(std::filesystem::is_empty(dumps.path()));
  EXPECT_EQ(host.keyboard().rest(), "b c");
}

TEST(PassThroughArgsTest, CarryThePlatformOptionsButNotTheScript) {
  PlatformOptions options;
  EXPECT_EQ(PassThroughArgs(options),
            (std::vector<std::string>{"--headless", "--clock", "virtual", "--adapter", "vga"}));
  options.keysScript = "run.keys";
  options.clockStart = "01-02-2003 04:05:06";
  options.clock = "real";
  options.adapter = "cga";
  options.dumpDir = "out";
  options.com[1] = "/dev/pts/4";
  options.lpt[0] = "print.prn";
  options.fontDir = "/fonts";
  options.sound = false;
  EXPECT_EQ(PassThroughArgs(options),
            (std::vector<std::string>{"--headless", "--clock", "real", "--adapter", "cga", "--dump",
                                      "out", "--com2", "/dev/pts/4", "--lpt1", "print.prn",
                                      "--font-dir", "/fonts", "--no-sound"}));
}

class CreateHostTest : public ::testing::Test {
 protected:
  std::unique_ptr<Host> Create() { return CreateHost(options, "vel72krt", error); }

  TempDir work;
  PlatformOptions options;
  std::string error;
};

TEST_F(CreateHostTest, ScriptFileDrivesTheKeyboardAndEndWritesTheLastSnapshot) {
  work.write("run.keys", "Down # to the second item\n\"ok\" snap:mid\n");
  options.frontend = "headless";
  options.keysScript = work.file("run.keys");
  options.dumpDir = work.file("dumps/deeper");
  std::unique_ptr<Host> host = Create();
  ASSERT_NE(host, nullptr) << error;
  EXPECT_TRUE(work.exists("dumps/deeper"));
  Keyboard& keyboard = host->platform().keyboard;
  EXPECT_EQ(keyboard.read(), ExtendedKey(80));
  EXPECT_EQ(keyboard.read(), "o");
  EXPECT_EQ(keyboard.read(), "k");
  EXPECT_THROW(keyboard.read(), ScriptExhausted);
  EXPECT_TRUE(work.exists("dumps/deeper/mid.txt"));
  host->finish();
  EXPECT_TRUE(work.exists("dumps/deeper/end.txt"));
  EXPECT_TRUE(work.exists("dumps/deeper/end.png"));
}

TEST_F(CreateHostTest, KeysAloneChooseTheScriptedRun) {
  work.write("k", "Esc");
  options.keysScript = work.file("k");
  std::unique_ptr<Host> host = Create();
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(host->platform().keyboard.read(), "\x1b");
}

TEST_F(CreateHostTest, FontDirectoryOptionSetsWhereTheFontsAreRead) {
  const char* before = std::getenv("VEL72K_FONT_DIR");
  const std::string saved = before ? before : "";
  work.write("k", "Esc");
  options.keysScript = work.file("k");
  options.fontDir = work.file("fonts");
  std::unique_ptr<Host> host = Create();
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(FontDirectory(), work.file("fonts"));
  if (before) {
    setenv("VEL72K_FONT_DIR", saved.c_str(), 1);
  } else {
    unsetenv("VEL72K_FONT_DIR");
  }
}

TEST_F(CreateHostTest, RunsThatCannotStartSayWhy) {
  work.write("bad.keys", "Enter\nEnter Sideways\n");
  work.write("blocker", "");
  struct Case {
    std::string frontend;
    std::string keys;
    std::string dump;
    std::string messagePart;
  };
  const Case kCases[] = {
      // Which interactive front end can start depends on the machine; the
      // choice itself is tested on its own.
      {"bogus", "", "", "unknown front end \"bogus\""},
      {"headless", work.file("missing.keys"), "", "cannot read the key script"},
      {"headless", work.file("bad.keys"), "",
       "bad.keys: key script line 2, column 7: unknown key \"Sideways\""},
      {"headless", "", work.file("blocker/sub"), "cannot create the dump folder"},
  };
  for (const Case& c : kCases) {
    options.frontend = c.frontend;
    options.keysScript = c.keys;
    options.dumpDir = c.dump;
    error.clear();
    EXPECT_EQ(Create(), nullptr) << c.messagePart;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
  }
}

// Standard input stands in for a pipe from a driving script; the rest of it
// must still be there for the sibling program started by exec.
class StandardInputTest : public CreateHostTest {
 protected:
  void SetUp() override {
    savedStdin_ = dup(0);
    ASSERT_EQ(pipe(pipe_), 0);
    ASSERT_EQ(dup2(pipe_[0], 0), 0);
    close(pipe_[0]);
  }
  void TearDown() override {
    dup2(savedStdin_, 0);
    close(savedStdin_);
  }
  void Feed(const std::string& text) {
    ASSERT_EQ(write(pipe_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(pipe_[1]);
  }
  std::string Remaining() {
    std::string rest;
    char buffer[256];
    for (ssize_t n; (n = ::read(0, buffer, sizeof buffer)) > 0;)
      rest.append(buffer, static_cast<size_t>(n));
    return rest;
  }

 private:
  int savedStdin_ = -1;
  int pipe_[2] = {-1, -1};
};

TEST_F(StandardInputTest, KeysAreTakenOnlyAsFarAsNeeded) {
  Feed("Up \"a\" F2 the rest stays\n");
  options.frontend = "headless";
  options.keysScript = "-";
  std::unique_ptr<Host> host = Create();
  ASSERT_NE(host, nullptr) << error;
  Keyboard& keyboard = host->platform().keyboard;
  EXPECT_EQ(keyboard.poll(), ExtendedKey(72));
  EXPECT_EQ(keyboard.read(), "a");
  EXPECT_EQ(keyboard.readByte(), '\0');
  EXPECT_EQ(keyboard.readByte(), 60);
  EXPECT_EQ(Remaining(), "the rest stays\n");
}

TEST_F(StandardInputTest, BadTokenInTheStreamStopsTheRun) {
  Feed("Enter Bad");
  options.keysScript = "-";
  std::unique_ptr<Host> host = Create();
  ASSERT_NE(host, nullptr) << error;
  EXPECT_EQ(host->platform().keyboard.read(), "\r");
  EXPECT_THROW(host->platform().keyboard.read(), BadKeyScript);
}

}  // namespace
}  // namespace vel
