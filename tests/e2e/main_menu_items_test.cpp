// Every item of the processing program's main menu, reached with the arrow
// keys as a user would, opens its screen (or says it is not there yet).

#include <gtest/gtest.h>

#include "apps/menu_wiring.h"
#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "shell/main_menu.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {
namespace {

struct ItemCase {
  int item;
  const char* expected;  // text on the screen once the item has started
};

// Arrow keys from item 1 to `item` of the two columns of eight.
std::string KeysTo(int item) {
  std::string keys = item > 8 ? "Right" : "";
  for (int i = 0; i < (item - 1) % 8; ++i) keys += " Down";
  return keys;
}

TEST(MainMenuItemsTest, EveryItemOpensItsScreen) {
  const ItemCase cases[] = {
      {1, "Enter Data Files Menu"},
      {2, "Screen Plot Menu"},
      {3, "! NO DATA !"},
      {4, "***  VEL72KRT  File Conversion Menu  ***"},
      {5, "Specify profile or press <ENTER> for ALL :"},
      {6, "(P)rint or (C)reate ASCII file (default is P) :"},
      {7, "Mercury Switch Indication (Y)es or (N)ot"},
      {9, "SLOW DUMPING MODE"},
      {10, "Load Polycorder from PC"},
      {11, "Polycorder (7)20 or (5)16 is to be used (default is 720):"},
      {12, "does not exist in current directory or disk drive"},
      {13, "Create XYZ file from TR72K and GPS files"},
      {14, "S e l e c t   P r o f i l e   C o l o u r s"},
      {15, "S e l e c t   V i d e o   M o d e"},
      {16, "Use arrow keys to select mode and <ENTER> to execute"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.item);
    TempDir dir;
    HeadlessConfig config;
    config.directory = dir.str();
    HeadlessPlatform host(config);
    Vel72k program(host.platform());
    program.services = ProcessingServices();
    host.keys(KeysTo(c.item) + " Enter");
    std::string error;
    EXPECT_THROW(RunProcessingProgram(program, ProcessingMenuActions(), error), ScriptExhausted);
    EXPECT_NE(host.screen().snapshotText().find(c.expected), std::string::npos)
        << host.screen().snapshotText();
  }
}

TEST(MainMenuItemsTest, EndProgramIsItemEight) {
  TempDir dir;
  HeadlessConfig config;
  config.directory = dir.str();
  HeadlessPlatform host(config);
  Vel72k program(host.platform());
  host.keys(KeysTo(8) + " Enter");
  std::string error;
  EXPECT_EQ(RunProcessingProgram(program, ProcessingMenuActions(), error), RunEnd::kEndProgram);
  EXPECT_TRUE(dir.exists("VEL72KRT.INI"));
  EXPECT_FALSE(dir.exists("VEL72KRT.TMP"));
}

}  // namespace
}  // namespace vel::testing
