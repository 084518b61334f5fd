#pragma once
// The batch subcommands of the processing program: "vel72krt check ...",
// "list", "contour". Nothing interactive: no terminal, no window, no key.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace vel::cli {

/// What a command line asks a subcommand to do, parsed and checked.
struct Requests;

/// The command line parsed into requests without running anything.
struct ParsedCommandLine {
  ParsedCommandLine();
  ~ParsedCommandLine();
  ParsedCommandLine(ParsedCommandLine&&) noexcept;

  /// Set when the parse ends the run: 0 after --help, 2 for bad usage.
  std::optional<int> exitCode;
  std::string out;  // for standard output (the help)
  std::string err;  // for standard error (the usage line)
  /// The requests, when the run goes on.
  std::unique_ptr<Requests> requests;
};

/// The subcommands' options, made once and used for any number of command
/// lines.
class SubcommandParser {
 public:
  SubcommandParser();
  ~SubcommandParser();
  SubcommandParser(const SubcommandParser&) = delete;
  SubcommandParser& operator=(const SubcommandParser&) = delete;

  /// Parses argv (argv[1] the subcommand) and checks the options, as pure
  /// as that can be: nothing is read, written or printed.
  ParsedCommandLine Parse(int argc, const char* const* argv);

 private:
  std::unique_ptr<Requests> requests_;  // where the options write
  std::unique_ptr<CLI::App> app_;
};

/// Runs parsed requests; the process's exit code.
int RunRequests(Requests& requests);

/// True when `word` (the first argument) names a subcommand.
bool IsSubcommand(std::string_view word);

/// Parses and runs the subcommand of argv[1]; the process's exit code: 0 done, 1 bad
/// input, 2 bad usage.
int RunSubcommand(int argc, char** argv);

}  // namespace vel::cli
