#include "logger/logger_settings_file.h"

#include <gtest/gtest.h>

#include "tests/logger/logger_fixture.h"
#include "tests/support/held_fifo.h"

namespace vel::testing {
namespace {

using Colours = std::array<int16_t, 13>;
constexpr Colours kDefaults{0, 4, 3, 2, 1, 6, 7, 5, 6, 4, 1, 2, 3};
constexpr Colours kCustom{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

class LoggerSettingsFileTest : public LoggerTest {
 protected:
  void Read() {
    Start();
    // Something else first, so the defaults must really be put back.
    program->settings.colourTable.fill(15);
    program->settings.carriedSetting = 99;
    ReadLoggerSettingsFile(host->files(), program->settings);
  }
};

std::string Lines(int count, int first = 1) {
  std::string text;
  for (int i = 0; i < count; ++i) text += " " + std::to_string(first + i) + " \r\n";
  return text;
}

struct FileCase {
  const char* what;
  std::string contents;  // "" = no file
  Colours colours;
  int carried;
};

TEST_F(LoggerSettingsFileTest, ReadsThirteenNumbersOrTakesAllDefaults) {
  const FileCase cases[] = {
      {"missing", "", kDefaults, 2},
      {"thirteen numbers", Lines(12) + "7\r\n", kCustom, 7},
      {"twelve numbers: the ones read are dropped too", Lines(12), kDefaults, 2},
      {"the processing program's ten lines",
       " 4 \r\n 3 \r\n 1 \r\n 2 \r\n 7 \r\n 6 \r\n 2 \r\n 5 \r\n 2 \r\n7\r\n", kDefaults, 2},
      {"a word among the numbers", Lines(5) + "red\r\n" + Lines(7, 7), kDefaults, 2},
      {"a colour above 15", Lines(11) + "16\r\n3\r\n", kDefaults, 2},
      {"items on one line, comma separated", "1,2,3,4,5,6,7,8,9,10,11,12,-4\r\n", kCustom, -4},
      {"more than thirteen: the rest is ignored", Lines(12) + "7\r\n99\r\n", kCustom, 7},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.contents.empty()) dir.write("VEL72KRT.INI", c.contents);
    Read();
    EXPECT_EQ(program->settings.colourTable, c.colours);
    EXPECT_EQ(program->settings.carriedSetting, c.carried);
    std::filesystem::remove(dir.file("VEL72KRT.INI"));
  }
}

// A settings file that is a FIFO or a device would hold the start-up for
// ever; it is unreadable, so the defaults, even with good numbers in it.
TEST_F(LoggerSettingsFileTest, ASettingsFileThatIsNoRegularFileGivesTheDefaults) {
  {
    HeldFifo fifo(dir.file("VEL72KRT.INI"), Lines(12) + "7\r\n");
    ASSERT_TRUE(fifo.ok());
    Read();
    EXPECT_EQ(program->settings.colourTable, kDefaults);
    EXPECT_EQ(program->settings.carriedSetting, 2);
  }
  std::filesystem::remove(dir.file("VEL72KRT.INI"));
  std::filesystem::create_symlink("/dev/null", dir.file("VEL72KRT.INI"));
  Read();
  EXPECT_EQ(program->settings.colourTable, kDefaults);
}

TEST_F(LoggerSettingsFileTest, WritesAllTwelveColoursAndTheCarriedSettingSoTheyReadBack) {
  Start();
  program->settings.colourTable = kCustom;
  program->settings.carriedSetting = 5;
  ASSERT_TRUE(WriteLoggerSettingsFile(host->files(), program->settings).ok());
  EXPECT_EQ(dir.read("VEL72KRT.INI"), Lines(12) + " 5 \r\n");
  LoggerSettings readBack;
  ReadLoggerSettingsFile(host->files(), readBack);
  EXPECT_EQ(readBack.colourTable, kCustom);
  EXPECT_EQ(readBack.carriedSetting, 5);
}

}  // namespace
}  // namespace vel::testing
