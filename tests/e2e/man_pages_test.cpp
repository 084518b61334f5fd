// The manual pages under man/ against the programs they describe: every
// option a program's --help lists is described in its page, and every
// option the page's OPTIONS section describes is one its --help names.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

std::set<std::string> LongOptions(const std::string& text) {
  std::set<std::string> found;
  const std::regex option("--[a-z][a-z0-9-]*");
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
    found.insert(it->str());
  return found;
}

// The options a --help text offers: not those it mentions in a sentence as
// another program's ("give PATH to the logger as --com1") or as a form
// ("as --name VALUE or --name=VALUE").
std::set<std::string> OfferedOptions(const std::string& help) {
  std::set<std::string> found;
  const std::regex option("((?:as|or) )?(--[a-z][a-z0-9-]*)");
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it)
    if (!(*it)[1].matched) found.insert((*it)[2].str());
  return found;
}

// The options a page's section describes: those of its .TP headings.
std::set<std::string> DescribedOptions(const std::string& section) {
  std::set<std::string> found;
  const std::regex heading(R"(\n\.TP\n([^\n]*))");
  for (std::sregex_iterator it(section.begin(), section.end(), heading), end; it != end; ++it)
    for (const std::string& option : LongOptions((*it)[1].str())) found.insert(option);
  return found;
}

// The page's source with roff's escaped hyphens as plain ones.
std::string PageText(const std::string& program) {
  std::ifstream in(std::string(VEL_SOURCE_DIR) + "/man/" + program + ".1");
  std::string text(std::istreambuf_iterator<char>(in), {});
  return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

std::string Section(const std::string& page, const std::string& name) {
  const size_t start = page.find("\n.SH " + name + "\n");
  if (start == std::string::npos) return "";
  const size_t end = page.find("\n.SH ", start + 1);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class ManPageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ManPageTest, DescribesEveryOptionOfTheHelpAndNoOther) {
  const std::string program = GetParam();
  const std::string page = PageText(program);
  ASSERT_FALSE(page.empty()) << "man/" << program << ".1 is missing";
  TempDir folder;
  ProgramRun help = RunProgram(BuiltProgram(program), {"--help"}, folder.str());
  ASSERT_EQ(help.exitCode, 0) << help.output;
  const std::set<std::string> offered = OfferedOptions(help.output);
  ASSERT_FALSE(offered.empty()) << help.output;
  const std::set<std::string> described = DescribedOptions(Section(page, "OPTIONS"));
  for (const std::string& option : offered)
    EXPECT_TRUE(described.count(option)) << option << " of --help is not described";
  const std::set<std::string> helped = LongOptions(help.output);
  for (const std::string& option : described)
    EXPECT_TRUE(helped.count(option)) << option << " is described but not in --help";
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPageTest,
                         ::testing::Values("vel72krt", "rec72krt", "tr72k-sim", "polycorder-sim"),
                         [](const auto& info) {
                           return std::regex_replace(info.param, std::regex("-"), "_");
                         });

}  // namespace
}  // namespace vel::testing
