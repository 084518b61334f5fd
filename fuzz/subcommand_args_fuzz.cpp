// The subcommands' command line: the input split at its NUL bytes is the
// argument vector after the program's name, parsed into requests and
// checked, never run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/subcommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"vel72krt"};
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);
  // Beyond a few dozen words a command line finds nothing new.
  if (words.size() > 64) return 0;
  std::vector<const char*> argv;
  for (const std::string& one : words) argv.push_back(one.c_str());
  // Made once, as the options' definitions are most of the cost of a parse.
  static vel::cli::SubcommandParser parser;
  vel::cli::ParsedCommandLine parsed = parser.Parse(static_cast<int>(argv.size()), argv.data());
  // A parse that goes on has requests; one that ends says why.
  if (!parsed.exitCode && !parsed.requests) __builtin_trap();
  if (parsed.exitCode && *parsed.exitCode != 0 && parsed.err.empty()) __builtin_trap();
  return 0;
}
