// The records of a data file as one text: cut where the file service's line
// reader cuts, ended by Ctrl+Z, and refused where that reader refuses.

#include "core/record_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/data_file_reader.h"
#include "tests/support/program_fixture.h"

namespace vel::testing {
namespace {

using Records = std::vector<std::string>;

Records Cut(const std::string& text) {
  const RecordText cut(text);
  return Records(cut.records().begin(), cut.records().end());
}

TEST(RecordTextTest, CutsAtEveryKindOfLineEnd) {
  const struct {
    const char* name;
    std::string text;
    Records records;
  } kCases[] = {
      {"nothing", "", {}},
      {"CR LF", "A\r\nBC\r\n", {"A", "BC"}},
      {"LF", "A\nBC\n", {"A", "BC"}},
      {"lone CR", "A\rBC\r", {"A", "BC"}},
      {"mixed", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
      {"last record without an end", "A\r\nB", {"A", "B"}},
      {"empty records", "\r\n\n\r", {"", "", ""}},
      {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
      {"CR CR LF", "A\r\r\nB", {"A", "", "B"}},
      {"a NUL is data", std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Cut(c.text), c.records) << c.name;
  }
}

TEST(RecordTextTest, RecordsSurviveAMoveAndKnowTheLongest) {
  RecordText cut(std::string("AB\r\nCDEFG\r\nH"));
  const RecordText moved = std::move(cut);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[1], "CDEFG");
  EXPECT_EQ(moved.longest(), 5u);
}

// Texts of short and long records, and runs without a line end across
// the blocks the quick check looks at, against the longest record of a
// whole cut, for limits of every size around them.
TEST(RecordTextTest, RecordsWithinAgreesWithTheLongestRecord) {
  std::mt19937 random(256);
  const std::string ends[] = {"\r\n", "\n", "\r"};
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const size_t size = random() % 300;
    while (text.size() < size) {
      if (random() % 6 == 0) {
        text += ends[random() % 3];
      } else {
        text.append(random() % 3 == 0 ? random() % 60 : 1, static_cast<char>('A' + random() % 26));
      }
    }
    const size_t longest = RecordText(text).longest();
    for (size_t limit = 0; limit <= 70; ++limit) {
      ASSERT_EQ(RecordsWithin(text, limit), longest <= limit)
          << "limit " << limit << ", longest " << longest << ": \"" << text << "\"";
    }
  }
}

class ReadRecordsTest : public HostFixture {
 protected:
  void SetUp() override { StartHost(); }

  Result<RecordText> Read(const std::string& contents) {
    dir.write("FILE.K72", contents);
    return ReadRecords(host->platform().files, "FILE.K72");
  }

  // The records the file service's line reader gives, one call a record.
  Records ByLines(const std::string& contents) {
    dir.write("FILE.K72", contents);
    auto file = host->platform().files.open("FILE.K72", OpenMode::kInput);
    EXPECT_TRUE(file.ok());
    Records records;
    std::string line;
    while ((*file)->readLine(line).ok()) records.push_back(line);
    return records;
  }
};

// Random texts of record characters, every line end, Ctrl+Z and NUL, in
// records of every length around the 64 KiB blocks the line reader fills.
TEST_F(ReadRecordsTest, GivesTheRecordsOfTheLineReader) {
  std::mt19937 random(20);
  const std::string pieces[] = {"\r\n", "\n", "\r", "\x1A", std::string(1, '\0'), "SV10   1.000"};
  for (int n = 0; n < 60; ++n) {
    std::string text;
    const size_t size = random() % 3 == 0 ? 70000 + random() % 70000 : random() % 400;
    while (text.size() < size) {
      const int pick = static_cast<int>(random() % 40);
      if (pick < 6 && (pick != 3 || random() % 8 == 0)) {
        text += pieces[pick];
      } else {
        text += static_cast<char>('A' + pick % 26);
      }
    }
    Result<RecordText> read = Read(text);
    ASSERT_TRUE(read.ok()) << "text " << n;
    EXPECT_EQ(Records(read->records().begin(), read->records().end()), ByLines(text))
        << "text " << n;
  }
}

TEST_F(ReadRecordsTest, CtrlZEndsTheText) {
  Result<RecordText> read = Read("A\r\nB\x1A\r\nC\r\n");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(Records(read->records().begin(), read->records().end()), (Records{"A", "B"}));
}

TEST_F(ReadRecordsTest, ARecordPastTheLineLimitIsRefused) {
  const std::string longest(256 * 1024, 'x');
  Result<RecordText> fits = Read("A\r\n" + longest + "\r\nB\r\n");
  ASSERT_TRUE(fits.ok());
  EXPECT_EQ(fits->size(), 3u);
  for (const std::string& text : {"A\r\n" + longest + "x\r\nB\r\n", "A\r\n" + longest + "x"}) {
    Result<RecordText> refused = Read(text);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.status().code, err::kPathFileAccess);
  }
}

// A device that never ends a record stops the read as it stops the line
// reader, instead of filling the memory.
TEST_F(ReadRecordsTest, AnEndlessRecordStops) {
  Result<RecordText> read = ReadRecords(host->platform().files, "/dev/zero");
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.status().code, err::kPathFileAccess);
}

TEST_F(ReadRecordsTest, MissingFileGivesItsCode) {
  Result<RecordText> read = ReadRecords(host->platform().files, "NOSUCH.K72");
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.status().code, err::kFileNotFound);
}

}  // namespace
}  // namespace vel::testing
