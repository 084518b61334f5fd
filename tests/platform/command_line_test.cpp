// The programs' own command line: --help, --version and bad options, before
// any front end starts.

#include "platform/frontend/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vel {
namespace {

// What one StartFromCommandLine call printed and gave.
struct Answer {
  // Empty when the program should go on running; otherwise the code it should exit with.
  std::optional<int> exitCode;
  std::string out, err;
  bool started = false;
};

// Reads from the beginning whatever was written to the file, then closes it, so the caller must
// not use the file again.
std::string ReadBack(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Runs StartFromCommandLine as a main function would, with the program name as argv[0] and
// temporary files in place of the standard streams. The arguments are taken by value because argv
// needs writable characters, and they must outlive the call.
Answer Start(std::vector<std::string> args, const char* program = "vel72krt") {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (std::string& arg : args) argv.push_back(arg.data());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::unique_ptr<Host> host;
  Answer answer;
  answer.exitCode =
      StartFromCommandLine(static_cast<int>(argv.size()), argv.data(), program, host, out, err);
  answer.started = host != nullptr;
  // The host is finished before ReadBack closes the files it was started with.
  if (host) host->finish();
  answer.out = ReadBack(out);
  answer.err = ReadBack(err);
  return answer;
}

// The options README's table names ("`--com1 PATH` ... `--com4 PATH`"
// names four), so the usage cannot fall behind the documentation.
std::set<std::string> ReadmeOptions() {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/README.md");
  std::string line;
  std::set<std::string> names;
  bool inTable = false;
  while (std::getline(in, line)) {
    // The table begins at its header row and ends at the first line without a leading bar; the
    // rest of the README is not read.
    if (line.starts_with("| option"))
      inTable = true;
    else if (inTable && !line.starts_with("|"))
      break;
    if (!inTable) continue;
    // The search starts at 1 to skip the leading bar, so the cell is the first column. Options
    // mentioned in a description are not collected.
    const std::string cell = line.substr(0, line.find('|', 1));
    // A letter must follow the two dashes, which keeps the dashes of the table's separator row
    // from matching.
    static const std::regex kOption("--[a-z][a-z0-9-]*");
    for (std::sregex_iterator it(cell.begin(), cell.end(), kOption), end; it != end; ++it)
      names.insert(it->str());
  }
  return names;
}

TEST(CommandLineTest, HelpListsEveryDocumentedOptionOnStandardOutput) {
  const std::set<std::string> documented = ReadmeOptions();
  // With an empty set the loop below would check nothing and pass.
  ASSERT_GE(documented.size(), 10u) << "README's option table was not found";
  for (const char* program : {"vel72krt", "rec72krt"}) {
    SCOPED_TRACE(program);
    Answer answer = Start({"--help"}, program);
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_FALSE(answer.started);
    EXPECT_EQ(answer.err, "");
    EXPECT_TRUE(answer.out.starts_with("usage: " + std::string(program) + " [OPTIONS]\n"));
    for (const std::string& option : documented) {
      EXPECT_NE(answer.out.find(option), std::string::npos) << option << " is not in the usage";
    }
  }
}

// A request for help or the version wins even when a bad option stands before it: "--bogus --help"
// prints the usage and gives 0, not the error code 2. The parser therefore cannot give its answer
// at the first mistake.
TEST(CommandLineTest, HelpAndVersionAnswerWhateverElseTheLineHolds) {
  struct Case {
    std::vector<std::string> args;
    std::string outStart;
  } const kCases[] = {
      {{"--version"}, "vel72krt 1.10\n"},
      {{"--headless", "--version"}, "vel72krt 1.10\n"},
      {{"-h"}, "usage: vel72krt"},
      {{"--bogus", "--help"}, "usage: vel72krt"},
      {{"--clock", "never", "--help"}, "usage: vel72krt"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front());
    Answer answer = Start(c.args);
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_TRUE(answer.out.starts_with(c.outStart)) << answer.out;
    EXPECT_EQ(answer.err, "");
  }
}

TEST(CommandLineTest, BadOptionsPrintTheirMessageAndTheUsageOnStandardErrorWithCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const kCases[] = {
      {{"--bogus"}, "vel72krt: unknown option --bogus\n"},
      {{"stray"}, "vel72krt: unknown option stray\n"},
      {{"--clock", "never"}, "vel72krt: --clock must be virtual or real, not \"never\"\n"},
      {{"--keys"}, "vel72krt: --keys needs a value\n"},
      {{"--headless=yes"}, "vel72krt: --headless takes no value\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    Answer answer = Start(c.args);
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_FALSE(answer.started);
    EXPECT_EQ(answer.out, "");
    // The message comes first and the usage follows directly, with nothing between them.
    EXPECT_TRUE(answer.err.starts_with(c.message + "usage: vel72krt [OPTIONS]\n")) << answer.err;
  }
}

TEST(CommandLineTest, AGoodLineStartsTheHostAndPrintsNothing) {
  Answer answer = Start({"--headless", "--keys", "/dev/null", "--no-sound"});
  EXPECT_EQ(answer.exitCode, std::nullopt);
  EXPECT_TRUE(answer.started);
  // Joining the two texts checks in one step that both streams stayed empty.
  EXPECT_EQ(answer.out + answer.err, "");
}

}  // namespace
}  // namespace vel
