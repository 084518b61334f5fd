#include "platform/frontend/headless/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/keyboard.h"
#include "platform/support/cp437.h"

namespace vel {
namespace {

// Longer waits would only hide a mistake, and they keep the clock's
// arithmetic far from overflow.
constexpr double kLongestWaitSeconds = 1e6;
constexpr size_t kLongestSnapName = 100;

std::string Ext(int scanCode) {
  return ExtendedKey(scanCode);
}

// A named key plain, with Ctrl and with Alt; "" where the PC keyboard gives
// nothing for the combination.
struct NamedKey {
  std::string name;
  std::array<std::string, 3> texts;
};

std::vector<NamedKey> MakeNamedKeys() {
  std::vector<NamedKey> table = {
      {"Enter", {"\r", "\n", Ext(28)}},
      {"Esc", {"\x1b", "", Ext(1)}},
      {"Space", {" ", "", ""}},
      {"Tab", {"\t", Ext(148), Ext(165)}},
      {"Backspace", {"\b", "\x7f", Ext(14)}},
      {"Up", {Ext(scan::kUp), Ext(scan::kCtrlUp), Ext(scan::kAltUp)}},
      {"Down", {Ext(scan::kDown), Ext(scan::kCtrlDown), Ext(scan::kAltDown)}},
      {"Left", {Ext(scan::kLeft), Ext(scan::kCtrlLeft), Ext(155)}},
      {"Right", {Ext(scan::kRight), Ext(scan::kCtrlRight), Ext(157)}},
      {"PgUp", {Ext(scan::kPgUp), Ext(scan::kCtrlPgUp), Ext(scan::kAltPgUp)}},
      {"PgDn", {Ext(scan::kPgDn), Ext(scan::kCtrlPgDn), Ext(scan::kAltPgDn)}},
      {"Home", {Ext(scan::kHome), Ext(119), Ext(151)}},
      {"End", {Ext(scan::kEnd), Ext(117), Ext(159)}},
      {"Del", {Ext(scan::kDel), Ext(147), Ext(163)}},
      {"Ins", {Ext(scan::kIns), Ext(146), Ext(162)}},
  };
  for (int n = 1; n <= 10; ++n) {
    // F1-F10 are 59-68, Ctrl+F1-F10 94-103, Alt+F1-F10 104-113.
    table.push_back({"F" + std::to_string(n), {Ext(scan::kF1 + n - 1), Ext(93 + n), Ext(103 + n)}});
  }
  return table;
}

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = MakeNamedKeys();
  return keys;
}

// Scan codes of the letter keys A-Z, which Alt+letter sends.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool StartsWithWord(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameWord(text.substr(0, prefix.size()), prefix);
}

enum class Modifier { kNone, kCtrl, kAlt };

// The key text of a name under a modifier; "" when there is none.
std::string KeyText(std::string_view name, Modifier modifier) {
  for (const NamedKey& named : NamedKeys()) {
    if (SameWord(name, named.name)) return named.texts[static_cast<size_t>(modifier)];
  }
  if (name.size() != 1) return "";
  unsigned char c = static_cast<unsigned char>(name[0]);
  if (modifier == Modifier::kNone) return std::isalnum(c) ? std::string(1, name[0]) : "";
  if (std::isalpha(c)) {
    int letter = std::toupper(c) - 'A';
    if (modifier == Modifier::kCtrl) return std::string(1, static_cast<char>(letter + 1));
    return Ext(kLetterScan[static_cast<size_t>(letter)]);
  }
  // Alt+1..Alt+9 are 120-128, Alt+0 is 129; Ctrl with a digit gives nothing.
  if (std::isdigit(c) && modifier == Modifier::kAlt) return Ext(c == '0' ? 129 : 119 + (c - '0'));
  return "";
}

bool ParseWait(std::string_view value, std::vector<KeyEvent>& events, std::string& message) {
  double seconds = 0;
  auto [end, ec] =
      std::from_chars(value.data(), value.data() + value.size(), seconds, std::chars_format::fixed);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(seconds) || seconds < 0) {
    message = "wait needs a number of seconds, as in wait:2 or wait:0.5";
    return false;
  }
  if (seconds > kLongestWaitSeconds) {
    message = "wait of more than 1000000 seconds";
    return false;
  }
  KeyEvent event;
  event.kind = KeyEvent::Kind::kWait;
  event.seconds = seconds;
  events.push_back(std::move(event));
  return true;
}

bool SafeSnapName(std::string_view name) {
  if (name.empty() || name.size() > kLongestSnapName) return false;
  bool onlyDots = true;
  for (char c : name) {
    bool safe = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    if (!safe) return false;
    if (c != '.') onlyDots = false;
  }
  return !onlyDots;
}

bool ParseSnap(std::string_view name, std::vector<KeyEvent>& events, std::string& message) {
  if (!SafeSnapName(name)) {
    message = "snap needs a file name of letters, digits, \"-\", \"_\" and \".\", as in snap:menu";
    return false;
  }
  KeyEvent event;
  event.kind = KeyEvent::Kind::kSnap;
  event.name = std::string(name);
  events.push_back(std::move(event));
  return true;
}

std::string QuotedChar(char c) {
  if (c == '"' || c == '\\') return std::string("\"\\") + c + '"';
  return std::string("\"") + c + '"';
}

bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string KeyScriptError::describe() const {
  return "key script line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
         message;
}

bool ParseKeyToken(std::string_view token, std::vector<KeyEvent>& events, std::string& message) {
  if (StartsWithWord(token, "wait:")) return ParseWait(token.substr(5), events, message);
  if (StartsWithWord(token, "snap:")) return ParseSnap(token.substr(5), events, message);
  Modifier modifier = Modifier::kNone;
  std::string_view name = token;
  if (StartsWithWord(token, "Ctrl+")) {
    modifier = Modifier::kCtrl;
    name = token.substr(5);
  } else if (StartsWithWord(token, "Alt+")) {
    modifier = Modifier::kAlt;
    name = token.substr(4);
  }
  std::string key = KeyText(name, modifier);
  if (key.empty()) {
    message = "unknown key \"" + std::string(token) + "\"";
    if (token.size() == 1) message += " (type it as \"" + std::string(token) + "\")";
    return false;
  }
  KeyEvent event;
  event.key = std::move(key);
  event.spelling = std::string(token);
  events.push_back(std::move(event));
  return true;
}

std::string KeyEventToken(const KeyEvent& event) {
  switch (event.kind) {
    case KeyEvent::Kind::kKey:
      return event.spelling;
    case KeyEvent::Kind::kWait: {
      char text[32];
      std::snprintf(text, sizeof text, "wait:%.6f", event.seconds);
      return text;
    }
    case KeyEvent::Kind::kSnap:
      return "snap:" + event.name;
  }
  return "";
}

KeyScriptReader::KeyScriptReader(std::function<int()> nextByte) : nextByte_(std::move(nextByte)) {}

int KeyScriptReader::get() {
  int c = nextByte_();
  if (c == '\n') {
    ++line_;
    column_ = 0;
  } else if (c >= 0) {
    ++column_;
  }
  return c;
}

KeyScriptReader::Step KeyScriptReader::fail(int line, int column, std::string message,
                                            KeyScriptError& error) {
  failed_ = true;
  error_ = {line, column, std::move(message)};
  error = error_;
  return Step::kError;
}

int KeyScriptReader::ReadCp437Character(std::string& utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : -1;
  if (extra < 0) return -1;  // CP437 has nothing beyond three bytes
  char32_t value = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const int c = get();
    if (c < 0 || (c & 0xC0) != 0x80) return -1;
    utf8 += static_cast<char>(c);
    value = (value << 6) | static_cast<char32_t>(c & 0x3F);
  }
  return UnicodeToCp437(value);
}

KeyScriptReader::Step KeyScriptReader::readString(int line, int column,
                                                  std::vector<KeyEvent>& events,
                                                  KeyScriptError& error) {
  std::vector<KeyEvent> typed;
  for (;;) {
    int c = get();
    if (c < 0 || c == '\n') return fail(line, column, "string without its closing quote", error);
    if (c == '"') break;
    if (c == '\\') {
      c = get();
      if (c != '"' && c != '\\')
        return fail(line_, column_, "only \\\" and \\\\ may follow \\", error);
    }
    KeyEvent event;
    if (c >= 0x80) {
      // A character beyond ASCII is its CP437 key, as a terminal's is.
      const int startColumn = column_;
      std::string utf8(1, static_cast<char>(c));
      const int code = ReadCp437Character(utf8);
      if (code < 0x80) {
        return fail(line_, startColumn,
                    "only printable ASCII and characters of code page 437 can be typed in a "
                    "string",
                    error);
      }
      event.key = std::string(1, static_cast<char>(code));
      event.spelling = "\"" + utf8 + "\"";
    } else if (c < 0x20 || c == 0x7f) {
      return fail(line_, column_, "only printable ASCII characters can be typed in a string",
                  error);
    } else {
      event.key = std::string(1, static_cast<char>(c));
      event.spelling = QuotedChar(static_cast<char>(c));
    }
    typed.push_back(std::move(event));
  }
  // The byte after the closing quote must end the token; reading it takes
  // no more than the separator.
  int after = get();
  if (after >= 0 && !IsBlank(after))
    return fail(line_, column_, "text after a closing quote", error);
  events.insert(events.end(), typed.begin(), typed.end());
  return Step::kEvents;
}

KeyScriptReader::Step KeyScriptReader::next(std::vector<KeyEvent>& events, KeyScriptError& error) {
  if (failed_) {
    error = error_;
    return Step::kError;
  }
  int c = get();
  for (;;) {
    while (IsBlank(c)) c = get();
    if (c != '#') break;
    while (c >= 0 && c != '\n') c = get();
  }
  if (c < 0) return Step::kEnd;
  int line = line_, column = column_;
  if (c == '"') return readString(line, column, events, error);
  std::string token;
  while (c >= 0 && !IsBlank(c)) {
    token.push_back(static_cast<char>(c));
    c = get();
  }
  std::string message;
  if (!ParseKeyToken(token, events, message)) return fail(line, column, message, error);
  return Step::kEvents;
}

bool ParseKeyScript(std::string_view text, std::vector<KeyEvent>& events, KeyScriptError& error) {
  size_t at = 0;
  KeyScriptReader reader(
      [&]() -> int { return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1; });
  for (;;) {
    switch (reader.next(events, error)) {
      case KeyScriptReader::Step::kEvents:
        break;
      case KeyScriptReader::Step::kEnd:
        return true;
      case KeyScriptReader::Step::kError:
        return false;
    }
  }
}

}  // namespace vel
