// Names between the screens' code page 437 and the disk's UTF-8.

#include "platform/support/disk_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

TEST(ShownName, GivesTheCp437FormOfADiskName) {
  struct Case {
    const char* disk;
    const char* shown;
  };
  const Case kCases[] = {
      {"SURVEY.K72", "SURVEY.K72"},
      {"\xc3\xa9t\xc3\xa9.K72", "\x82t\x82.K72"},            // été
      {"\xc3\xbc\xc3\xb1\xc3\x85.K72", "\x81\xa4\x8f.K72"},  // üñÅ
      {"a\xe2\x98\x83"
       "b.K72",
       "a_b.K72"},                         // a snowman CP437 lacks
      {"\xf0\x9f\x98\x80.K72", "_.K72"},   // four bytes, one mark
      {"\x82t\x82.K72", "\x82t\x82.K72"},  // written by DOS: its bytes
      {"\xc3.K72", "\xc3.K72"},            // cut short
      {"\xc0\xaf", "\xc0\xaf"},            // overlong: no character
      {"\xed\xa0\x80", "\xed\xa0\x80"},    // a surrogate: no character
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.disk);
    EXPECT_EQ(ShownName(c.disk), c.shown);
  }
}

TEST(DiskName, MakesTypedCp437Utf8AndLeavesAsciiAlone) {
  EXPECT_EQ(DiskName("SURVEY.K72"), "SURVEY.K72");
  EXPECT_EQ(DiskName("\x82t\x82.K72"), "\xc3\xa9t\xc3\xa9.K72");
  EXPECT_EQ(DiskName("ni\xa4o"), "ni\xc3\xb1o");
  EXPECT_EQ(DiskName("\xe1"), "\xc3\x9f");  // sharp s
  for (int code = 0x80; code <= 0xFF; ++code) {
    const std::string typed(1, static_cast<char>(code));
    EXPECT_EQ(ShownName(DiskName(typed)), typed) << code;
  }
}

TEST(PickDiskEntry, FindsTheDiskNameATypedOrShownNameStandsFor) {
  const std::vector<std::string> entries = {
      "\xc3\xa9t\xc3\xa9.K72",  // été
      "a\xe2\x98\x83"
      "b.K72",  // a☃b
      "\x82"
      "dos.K72",  // written by DOS
      "SURVEY.K72",
  };
  struct Case {
    const char* wanted;
    std::optional<std::string> entry;
  };
  const Case kCases[] = {
      {"\x82t\x82.K72", entries[0]},
      {"\x82T\x82.k72", entries[0]},          // ASCII letters in any case
      {"\xc3\xa9t\xc3\xa9.K72", entries[0]},  // its UTF-8 bytes as they are
      {"a_b.K72", entries[1]},                // the mark of a list
      {"A_B.k72", entries[1]},
      {"\x82"
       "DOS.K72",
       entries[2]},
      {"survey.k72", entries[3]},
      {"\x90T\x90.K72", std::nullopt},  // capital E acute is another letter
      {"ab.K72", std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(PickDiskEntry(c.wanted, entries), c.entry);
  }
  // A real "_" comes before a character shown as one.
  const std::vector<std::string> both = {
      "a\xe2\x98\x83"
      "b.K72",
      "a_b.K72"};
  EXPECT_EQ(PickDiskEntry("a_b.K72", both), "a_b.K72");
}

}  // namespace
}  // namespace vel
