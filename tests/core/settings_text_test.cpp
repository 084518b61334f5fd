#include "core/settings_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings_item.h"
#include "platform/posix/posix_files.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

// Writes `contents` as "S.INI" and opens it for reading.
std::unique_ptr<File> OpenWritten(const TempDir& dir, PosixFiles& files,
                                  const std::string& contents) {
  dir.write("S.INI", contents);
  Result<std::unique_ptr<File>> file = files.open("S.INI", OpenMode::kInput);
  EXPECT_TRUE(file.ok());
  return file.ok() ? std::move(*file) : nullptr;
}

TEST(SettingsTextTest, TextsComeBackExactlyAndKeepTheItemsAfterThem) {
  const std::vector<std::string> texts = {
      "",
      "Line 12, north end",
      "\"quoted\" start",
      "   leading and trailing blanks   ",
      "\"",
      "\"\"",
      "ends in a quote\"",
      "a,b,,c,",
      "tab\there",
      "\xb0\xdb CP437 \x81",
  };
  TempDir dir;
  FilesConfig config;
  config.baseDirectory = dir.str();
  PosixFiles files(config);
  std::string contents;
  for (const std::string& text : texts) contents += SettingsTextLine(text) + "\r\n";
  contents += " 42 \r\n";  // a number after the texts must still be where it was
  std::unique_ptr<File> file = OpenWritten(dir, files, contents);
  ASSERT_TRUE(file);
  for (const std::string& text : texts) {
    std::optional<std::string> read = ReadSettingsText(*file);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(*read, text);
  }
  EXPECT_EQ(ReadSettingsNumber(*file, 0, 100), 42);
  EXPECT_FALSE(ReadSettingsText(*file));  // nothing left
}

TEST(SettingsTextTest, ClassicLinesStillRead) {
  struct Case {
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {"metres", "metres"},
      {"  COM1:  ", "COM1:"},
      {"\"COM1:\"", "COM1:"},
      {"  \" spaced \"  ", " spaced "},
      {"\"open quote to the end", "open quote to the end"},
      {"\"closed\" and more, ignored", "closed"},
      {"Line 12, north end", "Line 12"},  // the bare form ends at a comma
      {"say \"hi\"", "say \"hi\""},       // quotes inside a bare text are kept
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsTextFromLine(c.line), c.text) << '[' << c.line << ']';
  }
}

TEST(SettingsTextTest, LineEndsInATextKeepOneTextPerLine) {
  EXPECT_EQ(SettingsTextLine("a\r\nb"), "\"a  b\"");
  EXPECT_EQ(SettingsTextLine("x\"y"), "\"x\"\"y\"");
}

TEST(SettingsTextTest, TextAfterNumbersReadAsItemsAndOldLfFile) {
  TempDir dir;
  FilesConfig config;
  config.baseDirectory = dir.str();
  PosixFiles files(config);
  std::unique_ptr<File> file = OpenWritten(dir, files, " 3 \n\"T\"\nB\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadSettingsNumber(*file, 0, 9), 3);
  EXPECT_EQ(ReadSettingsText(*file), "T");
  EXPECT_EQ(ReadSettingsText(*file), "B");
}

}  // namespace
}  // namespace vel::testing
