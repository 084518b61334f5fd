// The subcommands' parser made once and used again, as the fuzz target
// does: each command line starts from the options' defaults, nothing of
// the one before it counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/subcommands.h"

namespace vel::cli {
namespace {

ParsedCommandLine Parse(SubcommandParser& parser, std::vector<const char*> words) {
  words.insert(words.begin(), "vel72krt");
  return parser.Parse(static_cast<int>(words.size()), words.data());
}

struct Line {
  std::vector<const char*> words;
  int exitCode;  // -1: the run goes on
  const char* inError;
};

TEST(SubcommandParserTest, EachCommandLineStartsAfresh) {
  const Line kLines[] = {
      {{"plot", "A.K72", "--png", "A.PNG", "--components", "C"}, -1, ""},
      // The output of the line before is not this one's.
      {{"plot", "A.K72", "--components", "C"}, 2, "one of --png"},
      // Nor does it exclude another output.
      {{"plot", "A.K72", "--svg", "A.SVG"}, -1, ""},
      {{"contour", "A.K72", "-o", "A", "--geometry", "2", "--line-answer", "100=4"}, -1, ""},
      // Not the geometry of the line before: the default, 5, asks more.
      {{"contour", "A.K72", "-o", "A", "--line-answer", "100=4"},
       2,
       "100=4: not of the form NAME=X0,Y0,X,Y[,NUMBER]"},
      // Nor its line answers.
      {{"contour", "A.K72", "-o", "A", "--geometry", "1"}, -1, ""},
      {{"plot", "A.K72", "--png", "A.PNG", "--length-range", "5,5"},
       2,
       "--length-range: 5,5: First value has to be smaller"},
      {{"list", "--help"}, 0, ""},
      {{"list", "A.K72"}, -1, ""},
      {{"convert", "P1", "P2", "-o", "X.K72"}, 2, "-o takes a single POLYFILE"},
      {{"convert", "P1", "P2", "-d", "out"}, -1, ""},
      {{"--bogus"}, 2, "A subcommand is required"},
  };
  SubcommandParser parser;
  for (const Line& line : kLines) {
    std::string text;
    for (const char* word : line.words) text += std::string(word) + " ";
    SCOPED_TRACE(text);
    const ParsedCommandLine parsed = Parse(parser, line.words);
    EXPECT_EQ(parsed.exitCode.value_or(-1), line.exitCode) << parsed.err;
    EXPECT_EQ(parsed.requests != nullptr, line.exitCode == -1);
    EXPECT_NE(parsed.err.find(line.inError), std::string::npos) << parsed.err;
    EXPECT_EQ(parsed.err.empty(), line.exitCode <= 0);
    EXPECT_EQ(parsed.out.empty(), line.exitCode != 0);
  }
}

}  // namespace
}  // namespace vel::cli
