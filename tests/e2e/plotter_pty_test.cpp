// The processing program plotting to a pen plotter on a pseudo-terminal
// through the real serial back end; a small peer plays the plotter,
// answering the buffer query of the software handshake.

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/posix/pseudo_terminal.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEnd = "PA 0,0; SP0;\r\n";
constexpr const char* kQuery = "\x1b.B;";

// Takes whatever the program sends; answers each buffer query with the
// free space, counting queries. Ends when the plot's end has come or after
// `seconds`.
class PlotterPeer {
 public:
  explicit PlotterPeer(PseudoTerminal& pty, int freeBytes)
      : pty_(pty), free_(std::to_string(freeBytes) + "\r") {
    thread_ = std::thread([this] { Run(); });
  }
  ~PlotterPeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::string received() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return received_;
  }
  int queries() const { return queries_; }

 private:
  void Run() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t scanned = 0;
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      pollfd fd{pty_.fd(), POLLIN, 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(pty_.fd(), buffer, sizeof buffer);
      if (n <= 0) continue;
      received_.append(buffer, static_cast<size_t>(n));
      for (size_t at; (at = received_.find(kQuery, scanned)) != std::string::npos;) {
        ++queries_;
        scanned = at + 4;
        if (::write(pty_.fd(), free_.data(), free_.size()) < 0) return;
      }
      if (received_.find(kEnd) != std::string::npos) return;
    }
  }

  PseudoTerminal& pty_;
  std::string free_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> queries_{0};
  std::string received_;
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

class PlotterPtyTest : public ::testing::TestWithParam<bool> {};

TEST_P(PlotterPtyTest, WholeStreamReachesThePlotter) {
  const bool software = GetParam();
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  TempDir work, dumps;
  fs::copy_file(fs::path(VEL_SOURCE_DIR) / "data" / "SURVEY.K72", work.path() / "SURVEY.K72");
  // Item 15 (handshaking) to S for the software handshake, back to item 1,
  // GO TO PLOT and Enter to plot to COM1.
  const std::string handshake = software ? "Right Down Enter S Left Up " : "";
  const std::string keys =
      "Enter \"SURVEY\" Enter Enter Enter Enter Esc Esc Down Enter Enter F8 P " + handshake +
      "Enter Enter wait:2\n";
  PlotterPeer peer(pty, 1024);
  const ProgramRun run = RunProgram(BuiltProgram("vel72krt"),
                                    {"--headless", "--clock", "virtual", "--com1", pty.devicePath(),
                                     "--keys", "-", "--dump", dumps.str()},
                                    work.str(), keys);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  const std::string sent = peer.received();
  ASSERT_FALSE(sent.empty()) << dumps.read("end.txt");
  EXPECT_EQ(sent.substr(0, software ? 9 : 5), software ? "\x1b.B;IN;SI" : "IN;SI");
  ASSERT_GE(sent.size(), 14u);
  EXPECT_EQ(sent.substr(sent.size() - 14), kEnd) << "the stream did not end";
  const int lines = Count(sent, "\r\n");
  EXPECT_GT(lines, 1000) << "the whole plot of ten panels";
  EXPECT_EQ(peer.queries(), software ? lines : 0);
  EXPECT_EQ(dumps.read("end.txt").find("Device"), std::string::npos) << dumps.read("end.txt");
}

INSTANTIATE_TEST_SUITE_P(Handshakes, PlotterPtyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Hardware"; });

}  // namespace
}  // namespace vel::testing
