// Whole runs of the built processing program, driven by key scripts.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

std::vector<std::string> Headless(const TempDir& dumps) {
  return HeadlessArgs(dumps.str());
}

TEST(Vel72krtRunTest, ScriptUsedUpEndsWithCodeThreeAndALastSnapshot) {
  TempDir work, dumps;
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(), "Down snap:second Down\n");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(dumps.exists("second.txt"));
  EXPECT_TRUE(dumps.exists("second.png"));
  std::string end = dumps.read("end.txt");
  EXPECT_NE(end.find("Enter Data Files"), std::string::npos) << end;
  EXPECT_NE(end.find("V E L 7 2 K R T"), std::string::npos);
  // The scratch file of a run cut short stays for the next start-up to empty.
  EXPECT_TRUE(work.exists("VEL72KRT.TMP"));
}

TEST(Vel72krtRunTest, EndProgramWritesTheSettingsAndDeletesTheScratchFile) {
  TempDir work, dumps;
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(),
                              "Down Down Down Down Down Down Down Enter\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(work.read("VEL72KRT.INI"),
            " 4 \r\n 3 \r\n 1 \r\n 2 \r\n 7 \r\n 6 \r\n 2 \r\n 5 \r\n 2 \r\n7\r\n");
  EXPECT_FALSE(work.exists("VEL72KRT.TMP"));
}

TEST(Vel72krtRunTest, EgaOnlyAdapterShowsEgaOnTheStartScreen) {
  TempDir work, dumps;
  std::vector<std::string> args = Headless(dumps);
  args.insert(args.end(), {"--adapter", "ega"});
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), args, work.str(), "snap:menu\n");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(dumps.read("menu.txt").find("Video Mode     :  EGA  640 x 350"), std::string::npos);
}

TEST(Vel72krtRunTest, SampleSurveyLoadsPlotsAndLists) {
  TempDir work, dumps;
  for (const char* name : {"SURVEY.K72", "GPSLINE.K72", "GPSLINE.GPS"})
    work.write(name, SampleFile(name));
  const std::string keys =
      "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc snap:loaded "             // all lines, V, 1
      "Down Enter Enter snap:plot Esc Down Down Down Down Down Down Down Enter "  // plot, back
      "Down Down Down Down Enter Enter\n";  // Display Data, all profiles
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(), keys);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  const std::string loaded = dumps.read("loaded.txt");
  EXPECT_NE(loaded.find("Number of profiles    : 10"), std::string::npos) << loaded;
  EXPECT_NE(loaded.find("Number of comments    : 3"), std::string::npos) << loaded;
  EXPECT_NE(dumps.read("plot.txt").find("F1Modify F2Param F3Edit F4Geom"), std::string::npos);
  // The run ends at the listing's first page prompt.
  const std::string listing = dumps.read("end.txt");
  EXPECT_NE(listing.find("LINE: 0"), std::string::npos) << listing;
  EXPECT_NE(listing.find("more to come"), std::string::npos) << listing;
}

TEST(Vel72krtRunTest, RealTimeLoggingWarnsBeforeDataIsLostAndStartsTheLogger) {
  TempDir work, dumps;
  work.write("SURVEY.K72", SampleFile("SURVEY.K72"));
  const std::string load = "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc ";
  const std::string toLogging = "Right Down Down Down Enter ";
  // Any key but Enter keeps the data.
  ProgramRun kept = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(),
                               load + toLogging + "snap:warning Esc snap:kept\n");
  EXPECT_EQ(kept.exitCode, 3) << kept.output;
  const std::string warning = dumps.read("warning.txt");
  EXPECT_NE(warning.find("After executing this option data will have to be re-entered"),
            std::string::npos)
      << warning;
  EXPECT_NE(warning.find("<ENTER> to proceed, any other key to omit this option"),
            std::string::npos);
  EXPECT_NE(dumps.read("kept.txt").find("Number of profiles    : 10"), std::string::npos);
  // Enter starts the logger in place of the processing program.
  ProgramRun started = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(),
                                  load + toLogging + "Enter snap:logger\n");
  EXPECT_EQ(started.exitCode, 3) << started.output;
  EXPECT_NE(dumps.read("logger.txt").find("***   VEL72KRT   Real Time Logging   ***"),
            std::string::npos)
      << dumps.read("logger.txt");
  // The scratch file stays for the next start-up to empty.
  EXPECT_TRUE(work.exists("VEL72KRT.TMP"));
}

TEST(Vel72krtRunTest, BadScriptRefusesToStart) {
  TempDir work, dumps;
  ProgramRun run =
      RunProgram(BuiltProgram("vel72krt"), Headless(dumps), work.str(), "Down NoSuchKey\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.exitCode, 3);
}

TEST(Vel72krtRunTest, UnwritableFolderGivesAClearMessage) {
  TempDir dumps;
  // Nobody, not even root, can create files in /proc.
  ProgramRun run = RunProgram(BuiltProgram("vel72krt"), Headless(dumps), "/proc", "Enter\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("scratch file"), std::string::npos) << run.output;
}

// Output into a pipe whose reader has gone (a printer command, a FIFO, or
// here the program's own stderr) fails the write; SIGPIPE ends neither
// program.
TEST(Vel72krtRunTest, NeitherProgramIsEndedByABrokenPipe) {
  for (const char* name : {"vel72krt", "rec72krt"}) {
    SCOPED_TRACE(name);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);  // nobody will read the message
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const std::string program = BuiltProgram(name);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                               const_cast<char*>("--no-such-option"), nullptr};
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  }
}

}  // namespace
}  // namespace vel::testing
