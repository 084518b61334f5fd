#include "platform/frontend/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace vel {
namespace {

std::string Keys(const std::vector<KeyEvent>& events) {
  std::string keys;
  for (const KeyEvent& event : events) keys += event.key;
  return keys;
}

std::string Ext(int scanCode) {
  return ExtendedKey(scanCode);
}

struct KeyCase {
  const char* token;
  std::string key;
};

TEST(KeyScriptTest, EveryNamedKeyGivesItsDosKeyText) {
  const KeyCase kCases[] = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Space", " "},
      {"Tab", "\t"},
      {"Backspace", "\b"},
      {"Up", Ext(72)},
      {"Down", Ext(80)},
      {"Left", Ext(75)},
      {"Right", Ext(77)},
      {"PgUp", Ext(73)},
      {"PgDn", Ext(81)},
      {"Home", Ext(71)},
      {"End", Ext(79)},
      {"Del", Ext(83)},
      {"Ins", Ext(82)},
      {"F1", Ext(59)},
      {"F5", Ext(63)},
      {"F10", Ext(68)},
      {"Ctrl+Left", Ext(115)},
      {"Ctrl+Right", Ext(116)},
      {"Ctrl+PgUp", Ext(132)},
      {"Ctrl+PgDn", Ext(118)},
      {"Ctrl+Up", Ext(141)},
      {"Ctrl+Down", Ext(145)},
      {"Ctrl+Home", Ext(119)},
      {"Ctrl+End", Ext(117)},
      {"Ctrl+Enter", "\n"},
      {"Alt+Up", Ext(152)},
      {"Alt+Down", Ext(160)},
      {"Alt+PgUp", Ext(153)},
      {"Alt+PgDn", Ext(161)},
      {"Ctrl+F1", Ext(94)},
      {"Alt+F10", Ext(113)},
      {"Ctrl+A", "\x01"},
      {"Ctrl+c", "\x03"},
      {"Ctrl+Z", "\x1a"},
      {"Alt+X", Ext(45)},
      {"Alt+1", Ext(120)},
      {"Alt+0", Ext(129)},
      {"a", "a"},
      {"Z", "Z"},
      {"7", "7"},
      {"enter", "\r"},
      {"PGDN", Ext(81)},
      {"ctrl+left", Ext(115)},
  };
  for (const KeyCase& c : kCases) {
    std::vector<KeyEvent> events;
    std::string message;
    ASSERT_TRUE(ParseKeyToken(c.token, events, message)) << c.token << ": " << message;
    ASSERT_EQ(events.size(), 1u) << c.token;
    EXPECT_EQ(events[0].kind, KeyEvent::Kind::kKey) << c.token;
    EXPECT_EQ(events[0].key, c.key) << c.token;
  }
}

TEST(KeyScriptTest, StringTypesEachCharacterWithEscapes) {
  std::vector<KeyEvent> events;
  KeyScriptError error;
  ASSERT_TRUE(ParseKeyScript(R"("LINE 1.K72" "say \"hi\" \\" "")", events, error))
      << error.describe();
  EXPECT_EQ(Keys(events), "LINE 1.K72say \"hi\" \\");
  EXPECT_EQ(events.size(), 20u);
}

TEST(KeyScriptTest, WaitsSnapsCommentsAndKeysInOrder) {
  std::vector<KeyEvent> events;
  KeyScriptError error;
  const char* script =
      "# start at the menu\n"
      "Down wait:1.5 snap:menu-1_a.b   # look\n"
      "\t\"#x\" wait:.25 wait:3\n";
  ASSERT_TRUE(ParseKeyScript(script, events, error)) << error.describe();
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].key, Ext(80));
  EXPECT_EQ(events[1].kind, KeyEvent::Kind::kWait);
  EXPECT_DOUBLE_EQ(events[1].seconds, 1.5);
  EXPECT_EQ(events[2].kind, KeyEvent::Kind::kSnap);
  EXPECT_EQ(events[2].name, "menu-1_a.b");
  EXPECT_EQ(events[3].key, "#");
  EXPECT_EQ(events[4].key, "x");
  EXPECT_DOUBLE_EQ(events[5].seconds, 0.25);
  EXPECT_DOUBLE_EQ(events[6].seconds, 3);
}

struct ErrorCase {
  const char* script;
  int line;
  int column;
  const char* messagePart;
};

TEST(KeyScriptTest, CharactersOfCodePage437AreTypedAsTheirKeys) {
  std::vector<KeyEvent> events;
  KeyScriptError error;
  // été, ß, ░ (two and three UTF-8 bytes), then ASCII again.
  ASSERT_TRUE(ParseKeyScript("\"\xc3\xa9t\xc3\xa9\xc3\x9f\xe2\x96\x91.\"", events, error))
      << error.describe();
  EXPECT_EQ(Keys(events), "\x82t\x82\xe1\xb0.");
}

TEST(KeyScriptTest, BadTokensAreRefusedWithTheirPosition) {
  const ErrorCase kCases[] = {
      {"Down NoSuchKey", 1, 6, "unknown key \"NoSuchKey\""},
      {"Enter\n  Ctrl+1", 2, 3, "unknown key"},
      {"Ctrl+Space", 1, 1, "unknown key"},
      {"Alt+", 1, 1, "unknown key"},
      {"F11", 1, 1, "unknown key"},
      {",", 1, 1, "type it as \",\""},
      {"ab", 1, 1, "unknown key"},
      {"wait:", 1, 1, "wait needs a number"},
      {"wait:-1", 1, 1, "wait needs a number"},
      {"wait:1e3", 1, 1, "wait needs a number"},
      {"wait:2s", 1, 1, "wait needs a number"},
      {"wait:nan", 1, 1, "wait needs a number"},
      {"wait:5000000", 1, 1, "more than"},
      {"snap:", 1, 1, "snap needs a file name"},
      {"snap:../x", 1, 1, "snap needs a file name"},
      {"snap:a/b", 1, 1, "snap needs a file name"},
      {"snap:a\\b", 1, 1, "snap needs a file name"},
      {"snap:..", 1, 1, "snap needs a file name"},
      {"Up \"abc", 1, 4, "closing quote"},
      {"\"ab\ncd\"", 1, 1, "closing quote"},
      {"\"a\\n\"", 1, 4, "only \\\" and \\\\"},
      {"\"a\"b", 1, 4, "after a closing quote"},
      {"\"a\xe2\x98\x83\"", 1, 3, "code page 437"},  // a snowman
      {"\"\xc3\"", 1, 2, "code page 437"},           // cut short
      {"\"\xc1\xa9\"", 1, 2, "code page 437"},       // overlong "i"
      {"\"\x82\"", 1, 2, "code page 437"},           // no UTF-8 at all
  };
  for (const ErrorCase& c : kCases) {
    std::vector<KeyEvent> events;
    KeyScriptError error;
    EXPECT_FALSE(ParseKeyScript(c.script, events, error)) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_EQ(error.column, c.column) << c.script;
    EXPECT_NE(error.message.find(c.messagePart), std::string::npos)
        << c.script << " gave: " << error.message;
  }
}

TEST(KeyScriptTest, ErrorDescriptionNamesLineAndColumn) {
  std::vector<KeyEvent> events;
  KeyScriptError error;
  ASSERT_FALSE(ParseKeyScript("Up\nUp Bad", events, error));
  EXPECT_EQ(error.describe(), "key script line 2, column 4: unknown key \"Bad\"");
}

TEST(KeyScriptTest, ReaderTakesNoByteBeyondTheTokenInHand) {
  const std::string script = "Up \"ab\" Enter";
  size_t at = 0;
  KeyScriptReader reader(
      [&]() -> int { return at < script.size() ? static_cast<unsigned char>(script[at++]) : -1; });
  std::vector<KeyEvent> events;
  KeyScriptError error;
  ASSERT_EQ(reader.next(events, error), KeyScriptReader::Step::kEvents);
  EXPECT_EQ(at, 3u);  // "Up" and its separator
  ASSERT_EQ(reader.next(events, error), KeyScriptReader::Step::kEvents);
  EXPECT_EQ(at, 8u);  // the string and its separator
  ASSERT_EQ(reader.next(events, error), KeyScriptReader::Step::kEvents);
  EXPECT_EQ(reader.next(events, error), KeyScriptReader::Step::kEnd);
  EXPECT_EQ(Keys(events), Ext(72) + "ab\r");
}

TEST(KeyScriptTest, ReaderRepeatsItsErrorAfterwards) {
  const std::string script = "Bad Up";
  size_t at = 0;
  KeyScriptReader reader(
      [&]() -> int { return at < script.size() ? static_cast<unsigned char>(script[at++]) : -1; });
  std::vector<KeyEvent> events;
  KeyScriptError error;
  EXPECT_EQ(reader.next(events, error), KeyScriptReader::Step::kError);
  KeyScriptError again;
  EXPECT_EQ(reader.next(events, again), KeyScriptReader::Step::kError);
  EXPECT_EQ(again.describe(), error.describe());
  EXPECT_TRUE(events.empty());
}

TEST(KeyScriptTest, EventTokensReadBackAsTheSameEvents) {
  const char* script =
      "Ctrl+Left \"a \\\" \\\\\" wait:0.125 snap:x \"\xc3\xa9\xe2\x96\x91\" F3 Ctrl+Enter Alt+PgUp";
  std::vector<KeyEvent> events;
  KeyScriptError error;
  ASSERT_TRUE(ParseKeyScript(script, events, error));
  std::string again;
  for (const KeyEvent& event : events) again += KeyEventToken(event) + " ";
  std::vector<KeyEvent> reparsed;
  ASSERT_TRUE(ParseKeyScript(again, reparsed, error)) << again << ": " << error.describe();
  EXPECT_EQ(reparsed, events);
}

}  // namespace
}  // namespace vel
