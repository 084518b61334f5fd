// The progress line of the built processing program's subcommands: on a
// terminal's stderr once the work takes more than a second, rewritten in
// place and taken off before every line of output; never into a pipe.

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "platform/posix/pseudo_terminal.h"
#include "tests/e2e/process_tools.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

// A data file of many readings: ten lines of 20000.
std::string LargeSurvey() {
  std::string text = "TR72K V1.00 R72K BIG.K72\r\n";
  char record[64];
  for (int line = 0; line < 10; ++line) {
    std::snprintf(record, sizeof record, "L   %-8d BV1  N N0.0\r\n", 100 + line);
    text += record;
    text += "T   12-21-1994 14:30:05\r\n";
    for (int i = 0; i < 20000; ++i) {
      std::snprintf(record, sizeof record, "SV10 %9.3f %9.3f %9.3f\r\n", i * 0.5, 10.0 + i % 7,
                    1.5);
      text += record;
    }
  }
  return text;
}

// What a terminal line shows after the bytes: a carriage return goes back
// to its start, characters overwrite what stands there.
std::string VisibleLine(const std::string& bytes) {
  std::string shown;
  size_t at = 0;
  for (char c : bytes) {
    if (c == '\r') {
      at = 0;
      continue;
    }
    if (at < shown.size())
      shown[at] = c;
    else
      shown += c;
    ++at;
  }
  return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

// Everything the child writes on the terminal until it ends.
std::string ReadUntilEnd(const PseudoTerminal& pty, ChildProcess& child, int& exitCode) {
  std::string bytes;
  for (;;) {
    pollfd waiting{pty.fd(), POLLIN, 0};
    poll(&waiting, 1, 100);
    char chunk[4096];
    ssize_t got;
    while ((got = read(pty.fd(), chunk, sizeof chunk)) > 0)
      bytes.append(chunk, static_cast<size_t>(got));
    if (exitCode < 0) exitCode = child.wait(std::chrono::milliseconds(0));
    if (exitCode >= 0 && got <= 0) return bytes;
  }
}

TEST(BatchProgressTest, ATerminalSeesTheLineAPipeNothing) {
  TempDir work;
  work.write("BIG.K72", LargeSurvey());
  const std::string report =
      "BIG.K72: 200021 records, 10 profile lines, 200000 readings, 0 comments, 0 unusable "
      "records";
  // Into a pipe: the report alone, however long it takes.
  const auto start = std::chrono::steady_clock::now();
  ProgramRun piped = RunProgram(BuiltProgram("vel72krt"), {"check", "BIG.K72"}, work.str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(piped.exitCode, 0) << piped.output;
  EXPECT_EQ(piped.output, report + "\n");

  // On a terminal: the file as many times as this build needs for three
  // seconds of work.
  const int copies = std::clamp(static_cast<int>(std::ceil(3.0 / seconds)), 2, 200);
  std::vector<std::string> args = {BuiltProgram("vel72krt"), "check"};
  for (int i = 0; i < copies; ++i) args.push_back("BIG.K72");
  PseudoTerminal pty;
  ASSERT_TRUE(pty.open());
  ChildProcess child(args, work.str(), {}, false, pty.devicePath());
  int exitCode = -1;
  const std::string bytes = ReadUntilEnd(pty, child, exitCode);
  EXPECT_EQ(exitCode, 0);
  // The file comes from the page cache in a few milliseconds and its parse
  // takes the rest, so the line a tick finds is "working on" (the
  // percentage while a slow disk reads is the progress line's own test);
  // when a tick does fall into a read, the percentage is whole.
  EXPECT_NE(bytes.find("\rvel72krt: working on BIG.K72 ..."), std::string::npos)
      << bytes.substr(0, 2000);
  std::smatch reading;
  if (std::regex_search(bytes, reading,
                        std::regex("\rvel72krt: reading BIG\\.K72 \\.\\.\\. ([0-9]+)%"))) {
    EXPECT_LE(std::stoi(reading[1]), 100);
  }
  // Every report stands alone on its line, the line cleared at the end.
  std::vector<std::string> lines;
  for (size_t from = 0;;) {
    const size_t end = bytes.find('\n', from);
    lines.push_back(VisibleLine(bytes.substr(from, end - from)));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  ASSERT_EQ(lines.size(), static_cast<size_t>(copies) + 1);
  for (int i = 0; i < copies; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)], report) << i;
  EXPECT_EQ(lines.back(), "");
}

}  // namespace
}  // namespace vel::testing
