// The serial users against the faults of their peers, over real
// pseudo-terminals: the field logger against tr72k-sim, the Polycorder copy
// and upload against polycorder-sim, the pen plotter against a peer that
// fails, and EIO under the copy's port through the OS-call seam. For each
// fault: what the program shows (or that it recovers without a word), that
// it neither hangs nor spins, and that every reading it counted is on
// disk, whole.
//
// Cells covered elsewhere, not repeated here:
//   logger, instrument gone for seconds (port vanishes and comes back):
//     LoggerSimTest.InstrumentPulledAwayReturnsToSetupSilentlyAndLoggingResumes
//   logger, kill -9 while logging: LoggerSimTest.KillDuringLoggingKeepsEveryCountedReading
//   logger, full disk: LoggerFullDiskTest.FullDiskIsReportedAndTheFileHoldsEveryCountedReadingWhole
//   logger, EIO from the port: AcquireReadingTest.FailingPortIsReportedForTheFailureRule and
//     PtyPort.InjectedReadErrorKillsThePortForGood
//   any port, lost characters: PtyPort.CharactersLostByTheDriverAnswer69Once
//   any port, hang-up seen while waiting: PtyPort.HangUpAnswers57OnEveryCallWithoutBlocking
//   Polycorder copy, stall past the time-out: PolycorderLink.AStallOfMoreThanASecondEndsTheFile...
//   Polycorder copy, no peer answering: PolycorderLink.SingleFilesMissingFilesAndNoAnswer
//   plotter on a pseudo-terminal, whole stream: PlotterPtyTest.WholeStreamReachesThePlotter

#include <poll.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/pseudo_terminal.h"
#include "polycorder/copy_menus.h"
#include "polycorder/polycorder_conversion.h"
#include "polycorder/upload_to_polycorder.h"
#include "shell/vel72k.h"
#include "tests/e2e/logger_sim_fixture.h"
#include "tests/e2e/piped_child.h"
#include "tests/e2e/polycorder_sim_fixture.h"
#include "tests/e2e/run_program.h"
#include "tests/support/os_faults.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

// Processor seconds (user + system) a running process has used so far.
double ProcessorSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Processor time against wall time of a child from now on.
class SpinWatch {
 public:
  explicit SpinWatch(pid_t pid) : pid_(pid), cpu0_(ProcessorSeconds(pid)), wall0_(NowS()) {}
  // Share of one processor used since the start.
  double share() const { return (ProcessorSeconds(pid_) - cpu0_) / (NowS() - wall0_); }

 private:
  pid_t pid_;
  double cpu0_, wall0_;
};

bool WaitUntilS(double maxS, const std::function<bool()>& done) {
  for (const double start = NowS(); !done();) {
    if (NowS() - start > maxS) return false;
    SleepS(0.05);
  }
  return true;
}

// ---- the field logger ----

struct LoggerFault {
  const char* label;
  const char* command;  // sent to tr72k-sim while the logger is LOGGING
  bool leavesLogging;   // the logger gives the line up and goes back to SETUP
};

void PrintTo(const LoggerFault& fault, std::ostream* out) {
  *out << fault.label;
}

class LoggerFaultTest : public ::testing::TestWithParam<LoggerFault> {
 protected:
  TempDir work, dumps, simDir;
};

TEST_P(LoggerFaultTest, RecoversWithoutAWordAndKeepsEveryCountedReadingWhole) {
  const LoggerFault& fault = GetParam();
  InstrumentSimulator sim(simDir, "10");
  LoggerProcess logger(work, dumps, sim);
  logger.keys(FileDialogue("FAULT", kAutoDefault) + " " + LineDialogue("F1", "N", "100", "") + " " +
              kStartLogging);
  ASSERT_TRUE(logger.runUntil(20, [&] { return CountReadings(work, "FAULT.K72") >= 4; }));
  const SpinWatch spin(logger.child().pid());
  sim.command(fault.command);
  // Through the fault and a few seconds past it.
  logger.runFor(5);
  std::string screen = logger.snap("after");
  EXPECT_FALSE(Contains(screen, "press any key")) << screen;
  EXPECT_EQ(Contains(screen, "SETUP MENU"), fault.leavesLogging) << screen;
  if (fault.leavesLogging) logger.keys(kStartLogging);
  const int before = CountReadings(work, "FAULT.K72");
  ASSERT_TRUE(logger.runUntil(20, [&] { return CountReadings(work, "FAULT.K72") >= before + 4; }))
      << "no readings after the fault: " << logger.snap("stuck");
  screen = logger.snap("counted");
  const int counted = ReadingsInFileShown(screen);
  EXPECT_LT(spin.share(), 0.3) << "the logger spins";
  ASSERT_EQ(logger.end(), 0) << dumps.read("rec72krt.out");

  const Records file = ReadRecords(work.read("FAULT.K72"));
  EXPECT_TRUE(file.complete);
  const std::vector<std::string> readings = Readings(file.lines);
  EXPECT_EQ(readings.size() + 3, file.lines.size()) << "a record that is no reading";
  EXPECT_GE(static_cast<int>(readings.size()), counted);
  EXPECT_LE(static_cast<int>(readings.size()), counted + 2);
  // Noise never becomes a reading: every one is the exact record of a value.
  ExpectReadings(readings, "SV10", 100, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, LoggerFaultTest,
                         ::testing::Values(LoggerFault{"Noise", "noise 60", false},
                                           LoggerFault{"NoiseBurst", "noise 400", false},
                                           LoggerFault{"StallPastTheTimeOut", "stall 3", true},
                                           LoggerFault{"HangUpMidRecord", "hangup 0.3", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the Polycorder copy ----

// Main-menu keys: item 9 (copy), and from item 1 to "End Program".
constexpr const char* kToCopy = "Right Enter ";
constexpr const char* kEnd = "Down Down Down Down Down Down Down Enter";

// A line file of `readings` readings at stations 0, 0.5, 1 ...: long
// enough at 1200 baud for a fault to come in the middle of it.
std::string LongLineFile(int readings) {
  std::string file =
      "$SRT72K V1.0\r\nB\r\nV\r\n1\r\nJ.SMITH\r\nA\r\n 0.5\r\nLLONG\r\n122194\r\n"
      "10:15:00\r\nN\r\n0\r\nI25\r\n";
  for (int i = 0; i < readings; ++i) file += "Tc  " + std::to_string(100 + i) + " -412 \r\n";
  return file + "E\r\n";
}

// The conductivity and inphase fields of the readings of LongLineFile
// converted whole.
std::set<std::string> SentValues(int readings) {
  std::vector<std::string> copy{"DAT:1994", "LONG",  "RT72K",  "B",        "V", "1", "J.SMITH", "A",
                                " 0.5",     "LLONG", "122194", "10:15:00", "N", "0", "I25"};
  for (int i = 0; i < readings; ++i) copy.push_back("Tc  " + std::to_string(100 + i) + " -412");
  std::set<std::string> values;
  for (const std::string& reading : Readings(ReadRecords(ConvertPolycorderLines(copy)).lines))
    values.insert(reading.substr(14));
  return values;
}

struct CopyFault {
  const char* label;
  const char* command;  // sent to polycorder-sim once the file is going out
  const char* shown;    // what the copy screen shows after it
  bool converted;       // the copy went on to its end and was converted
};

void PrintTo(const CopyFault& fault, std::ostream* out) {
  *out << fault.label;
}

class CopyFaultTest : public ::testing::TestWithParam<CopyFault> {
 protected:
  TempDir work, dumps;
};

TEST_P(CopyFaultTest, ShowsItsOutcomeWithoutHangingOrSpinning) {
  const CopyFault& fault = GetParam();
  PolycorderSimulator sim(work, {"--baud", "1200"}, {{"LONG", LongLineFile(60)}});
  ASSERT_TRUE(sim.ready());
  PolycorderProgram vel(work, dumps, sim);
  const SpinWatch spin(vel.pid());
  vel.keys(std::string(kToCopy) + "Enter Enter Enter \"LONG\" Enter Down Down Down Down Enter");
  // 74 lines, about 7 s at 1200 baud: the fault comes after the first few.
  ASSERT_TRUE(WaitUntilS(20, [&] { return Contains(sim.log(), "lines 74"); })) << sim.log();
  SleepS(1.5);
  sim.command(fault.command);
  const std::string screen = vel.snap("after", 40);
  EXPECT_TRUE(Contains(screen, fault.shown)) << screen;
  EXPECT_LT(spin.share(), 0.3) << "the copy spins";
  vel.keys(std::string("x Down Down Enter ") + kEnd);
  EXPECT_EQ(vel.end(30), 0);

  const std::string copy = work.read("LONG");
  EXPECT_TRUE(copy.starts_with("DAT:")) << copy;
  EXPECT_TRUE(Contains(copy, "Tc  101 -412\r\n")) << "the lines before the fault";
  // The copy looks whole (ends with the end line) only when it is.
  EXPECT_EQ(copy.ends_with("Tc  159 -412\r\n&\r\n"), fault.converted) << copy;
  EXPECT_EQ(work.exists("LONG.K72"), fault.converted);
  EXPECT_FALSE(work.exists("VEL_V320.TMP"));
  if (!fault.converted) return;
  const Records file = ReadRecords(work.read("LONG.K72"));
  EXPECT_TRUE(file.complete);
  ASSERT_GT(file.lines.size(), 3u + 50);
  EXPECT_EQ(file.lines[3], "SV11     0.000   412.000    -2.880");
  // A line end lost runs two records into one station without a reading.
  EXPECT_TRUE(file.lines.back() == "SV11  1500.000   412.000    -4.579" ||
              file.lines.back() == "SV11  1475.000   412.000    -4.579")
      << file.lines.back() << "\nthe copy:\n"
      << copy;
  // Every reading is one the Polycorder sent, whole, or a station without
  // a reading: nothing received in part becomes values.
  const std::set<std::string> sent = SentValues(60);
  for (const std::string& reading : Readings(file.lines)) {
    ASSERT_EQ(reading.size(), 34u) << reading;
    const std::string values = reading.substr(14);
    EXPECT_TRUE(sent.count(values) || values == "  8000.000  8000.000") << reading;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CopyFaultTest,
    ::testing::Values(CopyFault{"Noise", "noise 40", "Files copied from Polycorder", true},
                      // Characters lost in the middle of a line or across its end.
                      CopyFault{"LostCharacters", "drop 5", "Files copied from Polycorder", true},
                      CopyFault{"HangUpMidTransfer", "hangup 2",
                                "Device I/O error. Bad serial port or disk (57)", false}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- the pen plotter on a serial port ----

constexpr const char* kPlotEnd = "PA 0,0; SP0;\r\n";

// A plotter that fails: it hangs up after taking `hangUpAfter` bytes
// (0: never); it answers the first buffer query of the software handshake
// with `firstAnswer` and the others with `answer` ("": not at all).
class FailingPlotter {
 public:
  FailingPlotter(PseudoTerminal& pty, size_t hangUpAfter, std::string firstAnswer,
                 std::string answer)
      : pty_(pty),
        hangUpAfter_(hangUpAfter),
        firstAnswer_(std::move(firstAnswer)),
        answer_(std::move(answer)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~FailingPlotter() { Stop(); }
  // What came, once the peer has stopped.
  size_t received() {
    Stop();
    return received_;
  }
  bool sawTheEnd() {
    Stop();
    return sawTheEnd_;
  }

 private:
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Answer() {
    const std::string& text = queries_++ == 0 ? firstAnswer_ : answer_;
    return text.empty() || ::write(pty_.fd(), text.data(), text.size()) >= 0;
  }
  void Run() {
    std::string tail;
    while (!stop_) {
      pollfd fd{pty_.fd(), POLLIN, 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(pty_.fd(), buffer, sizeof buffer);
      if (n <= 0) continue;
      received_ += static_cast<size_t>(n);
      tail.append(buffer, static_cast<size_t>(n));
      for (size_t at; (at = tail.find("\x1b.B;")) != std::string::npos;) {
        tail.erase(0, at + 4);
        if (!Answer()) return;
      }
      sawTheEnd_ = sawTheEnd_ || Contains(tail, kPlotEnd);
      if (tail.size() > 64) tail.erase(0, tail.size() - 16);
      if (hangUpAfter_ > 0 && received_ >= hangUpAfter_) {
        pty_.close();
        return;
      }
    }
  }

  PseudoTerminal& pty_;
  size_t hangUpAfter_;
  std::string firstAnswer_, answer_;
  int queries_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  size_t received_ = 0;
  bool sawTheEnd_ = false;
};

// Processor seconds used by reaped children so far.
double ChildrenProcessorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct PlotterFault {
  const char* label;
  bool software;  // the software handshake (item 15 to S)
  size_t hangUpAfter;
  const char* firstAnswer;
  const char* answer;
  const char* shown;  // the message; "" when the plot goes through
};

void PrintTo(const PlotterFault& fault, std::ostream* out) {
  *out << fault.label;
}

class PlotterFaultTest : public ::testing::TestWithParam<PlotterFault> {};

TEST_P(PlotterFaultTest, TheFaultIsReportedOrThePlotGoesThrough) {
  const PlotterFault& fault = GetParam();
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  TempDir work, dumps;
  fs::copy_file(fs::path(VEL_SOURCE_DIR) / "data" / "SURVEY.K72", work.path() / "SURVEY.K72");
  // As PlotterPtyTest; the wait is longer than the plotter's time-out, and
  // the snapshot shows whatever the plot ended in.
  const std::string handshake = fault.software ? "Right Down Enter S Left Up " : "";
  const std::string keys =
      "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc Down Enter Enter F8 P " + handshake +
      "Enter Enter wait:12 snap:after\n";
  FailingPlotter peer(pty, fault.hangUpAfter, fault.firstAnswer, fault.answer);
  const double start = NowS();
  const double cpuBefore = ChildrenProcessorSeconds();
  const ProgramRun run = RunProgram(BuiltProgram("vel72krt"),
                                    {"--headless", "--clock", "real", "--com1", pty.devicePath(),
                                     "--keys", "-", "--dump", dumps.str()},
                                    work.str(), keys);
  const double wall = NowS() - start;
  // The script ends at the snapshot: the program stops there (3).
  EXPECT_EQ(run.exitCode, 3) << run.output;
  // The script's 12 s, at most one time-out of the plotter (10 s) and a margin.
  EXPECT_LT(wall, 28) << "the plot hung past its time-out";
  EXPECT_LT((ChildrenProcessorSeconds() - cpuBefore) / wall, 0.3) << "the plot spins";
  const std::string after = dumps.read("after.txt");
  if (*fault.shown) {
    EXPECT_TRUE(Contains(after, fault.shown)) << after;
    EXPECT_FALSE(peer.sawTheEnd());
  } else {
    EXPECT_FALSE(Contains(after, "Device")) << after;
    EXPECT_TRUE(peer.sawTheEnd()) << peer.received() << " bytes came";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlotterFaultTest,
    ::testing::Values(PlotterFault{"HangUpMidPlot", false, 3000, "", "", "Device I/O error"},
                      PlotterFault{"NoAnswerToTheBufferQuery", true, 0, "", "",
                                   "Device timeout. Check plotter connection."},
                      // Noise for one answer, then the plotter answers properly.
                      PlotterFault{"NoiseForOneBufferQuery", true, 0, "\x7f?\x01\r", "1024\r", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- the Polycorder copy, faults of the OS calls under the port ----

// The program in this process on the real serial back end, its port the
// simulator's pseudo-terminal, its OS calls with the fault switched in.
class CopyPortFaultTest : public Vel72kFixture {
 protected:
  void Start(const PolycorderSimulator& sim) {
    HeadlessConfig config;
    config.virtualClock = false;
    config.com[0] = sim.link();
    config.os = &faults.calls();
    StartProgram(config);
  }
  OsFaults faults;
};

// Every read failing with EIO: the line is gone for good. (Characters the
// driver reports lost: PtyPort.CharactersLostByTheDriverAnswer69Once.)
TEST_F(CopyPortFaultTest, EioFromThePortShowsTheDeviceErrorAndMakesNoFile) {
  TempDir simDir;
  PolycorderSimulator sim(simDir);
  ASSERT_TRUE(sim.ready());
  Start(sim);
  faults.failReads(EIO);
  OpResult result = OpResult::kMainMenu;
  const double start = NowS();
  EXPECT_FALSE(RunScript("Enter Enter Enter \"LINE1\" Enter Down Down Down Down Enter",
                         [&] { CopyFromPolycorder(*program, result); }));
  EXPECT_LT(NowS() - start, 10) << "the copy waited on a dead line";
  EXPECT_TRUE(ScreenHas("Device I/O error. Bad serial port or disk (57)")) << ScreenText();
  EXPECT_FALSE(dir.exists("LINE1.K72"));
  EXPECT_FALSE(dir.exists("LINE1"));
}

// ---- the line test (Polycorder Communication Test), Polycorder to computer ----

struct LineTestFault {
  const char* label;
  const char* command;  // sent to polycorder-sim ("" none)
  int readErrno;        // every read of the port fails so for a while (0 none)
};

void PrintTo(const LineTestFault& fault, std::ostream* out) {
  *out << fault.label;
}

// Processor seconds this process (the program and the test) has used.
double OwnProcessorSeconds() {
  timespec used{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// The last text the line test shows from the Polycorder (its row "---->").
std::string ShownLast(const std::string& screen) {
  const size_t at = screen.find("  ----> ");
  if (at == std::string::npos) return "";
  const size_t end = screen.find('\n', at);
  std::string row = screen.substr(at + 8, end == std::string::npos ? end : end - at - 8);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

class LineTestFaultTest : public CopyPortFaultTest,
                          public ::testing::WithParamInterface<LineTestFault> {};

// The Polycorder types BEFORE, the fault comes and goes, it types AFTER
// (same pass) and, once the operator has left with Esc and started again
// with P, AGAIN. Every text typed after the fault is shown: the line is
// found again when it comes back, without a word, and the test neither
// hangs nor spins while it is gone.
TEST_P(LineTestFaultTest, TextAfterTheFaultIsShownWithoutAWord) {
  const LineTestFault& fault = GetParam();
  TempDir simDir, dumps;
  PolycorderSimulator sim(simDir);
  ASSERT_TRUE(sim.ready());
  sim.command("mode terminal");
  HeadlessConfig config;
  config.virtualClock = false;
  config.com[0] = sim.link();
  config.os = &faults.calls();
  config.dumpDir = dumps.str();
  StartProgram(config);
  std::thread polycorder([&] {
    SleepS(1);
    sim.command("type BEFORE");
    SleepS(1);
    if (*fault.command) sim.command(fault.command);
    if (fault.readErrno) faults.failReads(fault.readErrno);
    SleepS(2);
    faults.failReads(0);
    SleepS(1);
    sim.command("type AFTER");
    SleepS(2.5);
    sim.command("type AGAIN");
  });
  const double wall0 = NowS(), cpu0 = OwnProcessorSeconds();
  const bool returned = RunScript("Enter P wait:6.5 snap:same Esc P wait:2.5 snap:next Esc Esc",
                                  [&] { PolycorderCommTest(*program); });
  const double wall = NowS() - wall0;
  const double cpu = OwnProcessorSeconds() - cpu0;
  polycorder.join();
  EXPECT_TRUE(returned) << ScreenText();
  EXPECT_LT(wall, 20) << "the test hung";
  EXPECT_LT(cpu / wall, 0.3) << "the test spins";
  const std::string same = dumps.read("same.txt"), next = dumps.read("next.txt");
  // Noise without a line end runs into the next text, as on the line.
  EXPECT_TRUE(ShownLast(same).ends_with("AFTER")) << same;
  EXPECT_TRUE(ShownLast(next).ends_with("AGAIN")) << next;
  for (const std::string* screen : {&same, &next}) {
    EXPECT_FALSE(Contains(*screen, "error")) << *screen;
    EXPECT_FALSE(Contains(*screen, "Device")) << *screen;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, LineTestFaultTest,
                         ::testing::Values(LineTestFault{"HangUpAndBack", "hangup 1", 0},
                                           LineTestFault{"Noise", "noise 60", 0},
                                           LineTestFault{"StallPastTheTimeOut", "stall 2", 0},
                                           LineTestFault{"EioFromThePort", "", EIO}),
                         [](const auto& info) { return std::string(info.param.label); });

// The computer's side of the line test: a line typed after the Polycorder
// hung up and came back reaches it (the port is opened again), without a
// word.
TEST_F(CopyPortFaultTest, LineTestTextTypedAfterAHangUpReachesThePolycorder) {
  TempDir simDir;
  PolycorderSimulator sim(simDir);
  ASSERT_TRUE(sim.ready());
  sim.command("mode terminal");
  Start(sim);
  std::thread polycorder([&] {
    SleepS(2.5);
    sim.command("hangup 1");
  });
  const bool returned =
      RunScript("Enter C wait:1 \"ONE\" Enter wait:4 \"TWO\" Enter wait:1 \"Z\" Enter wait:1 Esc",
                [&] { PolycorderCommTest(*program); });
  polycorder.join();
  EXPECT_TRUE(returned) << ScreenText();
  EXPECT_FALSE(ScreenHas("error")) << ScreenText();
  const std::string log = sim.log();
  EXPECT_TRUE(Contains(log, "shown: ONE")) << log;
  EXPECT_TRUE(Contains(log, "shown: TWO")) << log;
}

// ---- the upload of the logging program ----

// The line hung up while the program goes out, line by line with an
// answer for each: the transfer stops with the port's message, bounded.
TEST(UploadFaultTest, AHangUpMidUploadShowsTheDeviceError) {
  TempDir work, dumps;
  std::string logging;
  for (int i = 1; i < 2319; ++i) logging += "PROGRAM LINE " + std::to_string(i) + "\r\n";
  work.write("TR72KRT", logging + "#\r\n");
  PolycorderSimulator sim(work);
  ASSERT_TRUE(sim.ready());
  PolycorderProgram vel(work, dumps, sim);
  const SpinWatch spin(vel.pid());
  vel.keys("Right Down Enter \"TR72KRT\" Enter");
  SleepS(1.5);
  sim.command("receive TR72KRT");
  SleepS(1.5);
  sim.command("hangup 2");
  const std::string shown = vel.snap("after", 30);
  EXPECT_TRUE(Contains(shown, "Device I/O error. Bad serial port or disk (57)")) << shown;
  EXPECT_FALSE(Contains(shown, "is transferred to Polycorder")) << shown;
  EXPECT_LT(spin.share(), 0.3) << "the upload spins";
  vel.keys("x Esc Down Down Down Down Down Down Down Enter");
  EXPECT_EQ(vel.end(30), 0);
  // The device never took a whole program.
  EXPECT_FALSE(Contains(sim.log(), "received TR72KRT")) << sim.log();
  EXPECT_FALSE(work.exists("poly/TR72KRT"));
}

}  // namespace
}  // namespace vel::testing
