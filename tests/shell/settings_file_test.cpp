#include "shell/settings_file.h"

#include <gtest/gtest.h>

#include "core/file_error_text.h"
#include "platform/posix/posix_files.h"
#include "tests/support/held_fifo.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

struct SettingsCase {
  const char* name;
  const char* contents;  // nullptr: no file
  bool defaults;
};

TEST(SettingsFileTest, BadFilesGiveAllDefaults) {
  const SettingsCase cases[] = {
      {"missing", nullptr, true},
      {"empty", "", true},
      {"five numbers", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n", true},
      {"no tag", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 1 \r\n", true},
      {"garbage", "\x01\x02\xff\xfe binary junk\n", true},
      {"letters", " 1 \r\n 2 \r\n x \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 1 \r\n7\r\n", true},
      {"colour too big", " 1 \r\n 2 \r\n 99 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 1 \r\n7\r\n",
       true},
      {"bad gap mode", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 5 \r\n7\r\n",
       true},
      {"complete", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 1 \r\n7\r\n", false},
      {"comma separated, LF only", "1,2,3,4,5,6,7,8\n0\nTAG\n", false},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.contents) dir.write("VEL72K.INI", c.contents);
    FilesConfig config;
    config.baseDirectory = dir.str();
    PosixFiles files(config);
    ProgramSettings settings;
    settings.profileColours.fill(9);  // must be replaced either way
    ReadSettingsFile(files, kSettingsReadName, settings);
    if (c.defaults) {
      EXPECT_EQ(settings.profileColours, ProgramSettings::kDefaultColours);
      EXPECT_EQ(settings.gapMode, 2);
      EXPECT_EQ(settings.settingsTag, "7");
    } else {
      EXPECT_EQ(settings.profileColours[1], 1);
      EXPECT_EQ(settings.profileColours[8], 8);
      EXPECT_NE(settings.profileColours, ProgramSettings::kDefaultColours);
    }
  }
}

// A settings file that is a FIFO or a device would hold the start-up for
// ever; it counts as unreadable, so the defaults, even with good numbers in it.
TEST(SettingsFileTest, ASettingsFileThatIsNoRegularFileGivesTheDefaults) {
  TempDir dir;
  HeldFifo fifo(dir.file("VEL72K.INI"),
                " 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 1 \r\n7\r\n");
  ASSERT_TRUE(fifo.ok());
  FilesConfig config;
  config.baseDirectory = dir.str();
  PosixFiles files(config);
  ProgramSettings settings;
  settings.profileColours.fill(9);
  ReadSettingsFile(files, kSettingsReadName, settings);
  EXPECT_EQ(settings.profileColours, ProgramSettings::kDefaultColours);
  EXPECT_EQ(settings.gapMode, 2);
}

TEST(SettingsFileTest, WrittenFileHasTenLinesInThePlainNumberForm) {
  ProgramSettings settings;
  settings.profileColours = {0, 15, 0, 1, 2, 3, 4, 5, 10};
  settings.gapMode = 0;
  settings.settingsTag = "7";
  EXPECT_EQ(SettingsFileText(settings),
            " 15 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 10 \r\n 0 \r\n7\r\n");
}

// Whatever tag a file gave, the file written from it reads back the same
// tag and the same colours: an empty tag written bare would not be read at
// all and take the colours with it. An ordinary tag stays bare.
TEST(SettingsFileTest, EveryTagReadsBackFromTheWrittenFile) {
  const struct {
    const char* tag;
    const char* item;  // the tag's line in the written file
  } cases[] = {
      {"7", "7"},           {"A\"B", "A\"B"},
      {"", "\"\""},         {"A,B", "\"A,B\""},
      {" 7", "\" 7\""},     {"7 ", "\"7 \""},
      {"\n 7", "\"\n 7\""}, {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    ProgramSettings written;
    written.profileColours = {0, 15, 0, 1, 2, 3, 4, 5, 10};
    written.gapMode = 1;
    written.settingsTag = c.tag;
    const std::string text = SettingsFileText(written);
    EXPECT_EQ(text.substr(text.find(" 1 \r\n", 30) + 5), c.item + std::string("\r\n"));
    TempDir dir;
    dir.write("VEL72K.INI", text);
    FilesConfig config;
    config.baseDirectory = dir.str();
    PosixFiles files(config);
    ProgramSettings read;
    ReadSettingsFile(files, kSettingsReadName, read);
    EXPECT_EQ(read.settingsTag, c.tag);
    EXPECT_EQ(read.profileColours, written.profileColours);
    EXPECT_EQ(read.gapMode, 1);
  }
}

TEST(SettingsFileTest, WriteFailureIntoAMissingFolderIsReported) {
  TempDir dir;
  FilesConfig config;
  config.baseDirectory = dir.file("no-such-folder");
  PosixFiles files(config);
  Status status = WriteSettingsFile(files, kSettingsWriteName, ProgramSettings{});
  EXPECT_FALSE(status.ok());
}

TEST(FileErrorTextTest, TableAndFallbacks) {
  struct Case {
    int code;
    FileErrorUse use;
    const char* text;
  };
  const Case cases[] = {
      {53, FileErrorUse::kDataEntry, "File not found"},
      {68, FileErrorUse::kDataEntry, "The drive you named is anavailable"},
      {61, FileErrorUse::kLineSave, "Disk full. Save the file to another disk"},
      {61, FileErrorUse::kDataEntry, "An unexpected error has occured (61)"},
      {70, FileErrorUse::kDataEntry, "An unexpected error has occured (70)"},
      {70, FileErrorUse::kLineSave, "Probably disk is write-protected"},
      {99, FileErrorUse::kLineSave, "An unexpected error has occured"},
      {81, FileErrorUse::kDataEntry, "Invalid name"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileErrorText(c.code, c.use), c.text) << c.code;
}

}  // namespace
}  // namespace vel::testing
