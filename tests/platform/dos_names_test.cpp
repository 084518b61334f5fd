/*
 * Tests the handling of DOS file names on a host whose names differ by case. ParseDosName splits a
 * typed name into drive, root flag and components, or refuses it. MatchesWildcard compares a
 * pattern with one name, PickEntry finds the directory entry a typed name stands for, and
 * LessIgnoringCase gives an order that ignores case first. All of them work on plain strings here,
 * so no test touches the disk.
 */
#include "platform/support/dos_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

TEST(ParseDosName, SplitsDriveAndComponents) {
  struct Case {
    const char* name;
    std::optional<char> drive;
    bool absolute;
    std::vector<std::string> components;
  };
  // Both slashes separate, a doubled one adds no empty component, and the drive letter comes back
  // in upper case. A drive alone is valid and has no components.
  const Case kCases[] = {
      {"LINE1.K72", std::nullopt, false, {"LINE1.K72"}},
      {"data\\LINE1.K72", std::nullopt, false, {"data", "LINE1.K72"}},
      {"data/sub\\x.k72", std::nullopt, false, {"data", "sub", "x.k72"}},
      {"a:NAME", 'A', false, {"NAME"}},
      {"C:\\DATA\\NAME.K72", 'C', true, {"DATA", "NAME.K72"}},
      {"\\ROOT.TXT", std::nullopt, true, {"ROOT.TXT"}},
      {"/tmp//x", std::nullopt, true, {"tmp", "x"}},
      {"..\\UP.K72", std::nullopt, false, {"..", "UP.K72"}},
      {"B:", 'B', false, {}},
      {"MY FILE.K72", std::nullopt, false, {"MY FILE.K72"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseDosName(c.name);
    ASSERT_TRUE(parsed.ok()) << parsed.code();
    EXPECT_EQ(parsed->drive, c.drive);
    EXPECT_EQ(parsed->absolute, c.absolute);
    EXPECT_EQ(parsed->components, c.components);
  }
}

TEST(ParseDosName, ADriveNameNeverClimbsAboveTheDrivesRoot) {
  struct Case {
    const char* name;
    std::vector<std::string> components;
  };
  // With a drive, "." is dropped and ".." removes the component before it, or nothing at the root.
  // In A:\DATA\..\..\X the first ".." takes DATA away, the second finds nothing, and X remains.
  const Case kCases[] = {
      {"A:\\..\\X.TXT", {"X.TXT"}},
      {"A:..\\X.TXT", {"X.TXT"}},
      {"A:\\..\\..\\..\\ETC\\X", {"ETC", "X"}},
      {"A:\\DATA\\..\\..\\X", {"X"}},
      {"A:\\DATA\\SUB\\..\\X", {"DATA", "X"}},
      {"A:\\.\\DATA\\.\\X", {"DATA", "X"}},
      {"A:/../", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseDosName(c.name);
    ASSERT_TRUE(parsed.ok()) << parsed.code();
    EXPECT_EQ(parsed->drive, 'A');
    EXPECT_EQ(parsed->components, c.components);
  }
  // Without a drive ".." climbs from the current directory as the host's does.
  EXPECT_EQ(ParseDosName("..\\X")->components, (std::vector<std::string>{"..", "X"}));
}

TEST(ParseDosName, RefusesBadNamesWith64) {
  // The strings are std::string so that the name with a zero byte keeps its full length of 3.
  // Blank names, control characters, a colon anywhere but after a single drive letter, and
  // wildcards are refused.
  const std::string kBad[] = {
      "",        "   ",     std::string("A\0B", 3),
      "LINE\t1", "LINE\r",  "X\x7f",
      "C:D:\\X", "DATA:X",  "*.K72",
      "L?.K72",  "A\\*\\B",
  };
  for (const auto& name : kBad) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ParseDosName(name).code(), err::kBadFileName);
  }
}

// The second argument allows wildcards, but only in the last component: a folder must be named
// exactly even in a pattern.
TEST(ParseDosName, WildcardsOnlyInTheLastComponentOfAPattern) {
  EXPECT_TRUE(ParseDosName("C:\\DATA\\L?.*", true).ok());
  EXPECT_EQ(ParseDosName("C:\\D*\\L1.K72", true).code(), err::kBadFileName);
}

TEST(MatchesWildcard, FollowsDosRulesWithoutCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The dot is special: "*.*" also matches a name without one, such as README, and "*." matches
  // only names without an extension. "L?.*" takes L1 because an empty extension counts, but not
  // L12, since "?" stands for one character at most.
  const Case kCases[] = {
      {"*.K72", "line1.k72", true},
      {"*.K72", "LINE1.K72", true},
      {"*.K72", "LINE1.K7", false},
      {"*.K72", "LINE1.K720", false},
      {"*.K72", "K72", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*", "anything.at.all", true},
      {"L?.*", "L1", true},
      {"L?.*", "L1.K72", true},
      {"L?.*", "L12.K72", false},
      {"L?.K72", "L.K72", true},  // "?" may stand for nothing before the dot
      {"L??", "L1", true},        // ... or at the end
      {"L?", "L12", false},
      {"*.", "NOEXT", true},
      {"*.", "HAS.EXT", false},
      {"LINE*.K72", "line10.k72", true},
      {"*1*", "xx1yy", true},
      {"*1*", "xxyy", false},
      {"VEL72KRT.INI", "vel72krt.ini", true},
      {"**?*?", "ab", true},
      {"", "", true},
      {"", "x", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches);
  }
}

TEST(MatchesWildcard, ManyStarsStayFast) {
  // A backtracking matcher would take exponential time here.
  const std::string pattern = "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
  // The name has no "b", so the match must fail, and a matcher that retried each star would first
  // go through every way of sharing out the 200 letters.
  EXPECT_FALSE(MatchesWildcard(pattern, std::string(200, 'a')));
}

TEST(PickEntry, PrefersTheExactNameThenTheFirstCaseMatch) {
  const std::vector<std::string> entries = {"survey.K72", "SURVEY.K72", "Survey.k72", "other"};
  EXPECT_EQ(PickEntry("Survey.k72", entries), "Survey.k72");
  // No entry has these exact bytes, and three match without case. The order of the list does not
  // decide: upper case sorts before lower case in bytes, so SURVEY.K72 wins although survey.K72 is
  // listed first.
  EXPECT_EQ(PickEntry("SURVEY.k72", entries), "SURVEY.K72");  // first in case-blind order
  EXPECT_EQ(PickEntry("OTHER", entries), "other");
  EXPECT_EQ(PickEntry("missing", entries), std::nullopt);
}

// Breaking ties by bytes gives names that differ only in case a fixed order, so a sorted listing
// does not depend on the order they arrived in.
TEST(LessIgnoringCase, OrdersWithoutCaseTiesByBytes) {
  EXPECT_TRUE(LessIgnoringCase("apple", "Banana"));
  EXPECT_FALSE(LessIgnoringCase("Banana", "apple"));
  EXPECT_TRUE(LessIgnoringCase("LINE", "line"));  // tie broken by bytes: 'L' < 'l'
  EXPECT_FALSE(LessIgnoringCase("line", "LINE"));
  // When one name is the beginning of the other, the shorter comes first. This is settled before
  // the byte tie-break, which applies only to names equal without case.
  EXPECT_TRUE(LessIgnoringCase("L1", "l1.k72"));
}

}  // namespace
}  // namespace vel
