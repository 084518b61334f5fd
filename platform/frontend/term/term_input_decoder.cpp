#include "platform/frontend/term/term_input_decoder.h"

#include <optional>

#include "platform/keyboard.h"
#include "platform/support/cp437.h"

namespace vel {
namespace {

// An extended key with its DOS scan codes plain, with Ctrl and with Alt.
struct NavKey {
  int plain;
  int ctrl;
  int alt;
};

constexpr NavKey kUp{72, 141, 152};
constexpr NavKey kDown{80, 145, 160};
constexpr NavKey kLeft{75, 115, 155};
constexpr NavKey kRight{77, 116, 157};
constexpr NavKey kHome{71, 119, 151};
constexpr NavKey kEnd{79, 117, 159};
constexpr NavKey kPgUp{73, 132, 153};
constexpr NavKey kPgDn{81, 118, 161};
constexpr NavKey kIns{82, 146, 162};
constexpr NavKey kDel{83, 147, 163};
constexpr NavKey kF11{133, 137, 139};
constexpr NavKey kF12{134, 138, 140};

NavKey FunctionKey(int n) {  // n = 1..10
  return {58 + n, 93 + n, 103 + n};
}

// Modifier of xterm's ";mod" parameter: 1 + (1 shift, 2 alt, 4 ctrl).
struct Mods {
  bool ctrl = false;
  bool alt = false;
};

Mods ModsFromParam(int param) {
  const int bits = param > 1 ? param - 1 : 0;
  return {(bits & 4) != 0, (bits & 2) != 0};
}

TermEvent Key(std::string text) {
  return {TermEvent::Kind::kKey, std::move(text), {}};
}

// A typed character beyond ASCII, when CP437 has it.
std::optional<TermEvent> Cp437Key(char32_t cp) {
  const int code = UnicodeToCp437(cp);
  if (code < 0x80) return std::nullopt;  // no ASCII control is typed this way
  return Key(std::string(1, char(code)));
}

TermEvent Nav(NavKey key, Mods mods) {
  const int code = mods.ctrl ? key.ctrl : mods.alt ? key.alt : key.plain;
  return Key(ExtendedKey(code));
}

// What one parse step found at the front of the pending bytes.
struct Parsed {
  enum class What { kIncomplete, kDrop, kEvent } what = What::kDrop;
  size_t length = 0;
  TermEvent event;
};

Parsed Incomplete() {
  return {Parsed::What::kIncomplete, 0, {}};
}
Parsed Drop(size_t length) {
  return {Parsed::What::kDrop, length, {}};
}
Parsed Event(size_t length, TermEvent event) {
  return {Parsed::What::kEvent, length, std::move(event)};
}

std::vector<int> SplitParams(std::string_view text) {
  std::vector<int> params;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 100000) value = 100000;  // nonsense; keep it bounded
      any = true;
    } else if (c == ';' || c == ':') {
      params.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  params.push_back(any ? value : 0);
  return params;
}

std::optional<NavKey> TildeKey(int code) {
  switch (code) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(code - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(code - 11);
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return std::nullopt;
  }
}

std::optional<NavKey> LetterKey(char final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return FunctionKey(1);
    case 'Q':
      return FunctionKey(2);
    case 'R':
      return FunctionKey(3);
    case 'S':
      return FunctionKey(4);
    default:
      return std::nullopt;
  }
}

// A character with modifiers reported as a number (CSI code;mod u, or
// xterm's modifyOtherKeys CSI 27;mod;code ~). Ctrl+Enter is the character 10.
std::optional<TermEvent> ModifiedCharacter(int code, Mods mods) {
  if (code == 13) return Key(std::string(1, mods.ctrl ? '\n' : '\r'));
  if (code == 127 || code == 8) return Key("\b");
  if (code == 's' && mods.alt) return TermEvent{TermEvent::Kind::kScreenshot, {}, {}};
  if (code > 0 && code < 0x80) {
    if (mods.ctrl && code >= '@' && code <= 0x7e) return Key(std::string(1, char(code & 0x1f)));
    return Key(std::string(1, char(code)));
  }
  return Cp437Key(char32_t(code));
}

Parsed ParseCsi(std::string_view s, bool alt) {  // s starts with ESC [
  if (s.size() < 3) return Incomplete();
  if (s[2] == '[') {  // Linux console F1-F5
    if (s.size() < 4) return Incomplete();
    if (s[3] >= 'A' && s[3] <= 'E') return Event(4, Nav(FunctionKey(s[3] - 'A' + 1), {false, alt}));
    return Drop(4);
  }
  size_t i = 2;
  while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
         static_cast<unsigned char>(s[i]) <= 0x3f) {
    ++i;
  }
  if (i == s.size()) return Incomplete();
  const unsigned char final = static_cast<unsigned char>(s[i]);
  if (final < 0x40 || final > 0x7e) return Drop(i);  // broken: drop what came before
  const size_t length = i + 1;
  const std::string_view paramText = s.substr(2, i - 2);
  const std::vector<int> params = SplitParams(paramText);

  if (!paramText.empty() && (paramText[0] == '?' || paramText[0] == '>')) {
    if (paramText[0] == '?' && final == 'c') {
      return Event(length, {TermEvent::Kind::kDeviceAttributes, {}, params});
    }
    return Drop(length);
  }
  Mods mods = ModsFromParam(params.size() >= 2 ? params[1] : 1);
  mods.alt = mods.alt || alt;

  if (final == '~' || final == '^' || final == '@' || final == '$') {
    if (final == '^' || final == '@') mods.ctrl = true;  // rxvt
    if (final == '~' && params[0] == 27 && params.size() >= 3) {
      auto event = ModifiedCharacter(params[2], mods);
      return event ? Event(length, *event) : Drop(length);
    }
    if (auto key = TildeKey(params[0])) return Event(length, Nav(*key, mods));
    return Drop(length);  // also the paste brackets 200~ and 201~
  }
  if (final == 'u') {
    auto event = ModifiedCharacter(params[0], mods);
    return event ? Event(length, *event) : Drop(length);
  }
  if (final == 'Z') return Event(length, Key(ExtendedKey(15)));  // Shift+Tab
  // A first parameter above 1 is a report (CSI row;col R), not a key.
  if (params[0] > 1) return Drop(length);
  if (auto key = LetterKey(char(final))) return Event(length, Nav(*key, mods));
  return Drop(length);  // focus reports, cursor reports and the like
}

Parsed ParseSs3(std::string_view s, bool alt) {  // s starts with ESC O
  if (s.size() < 3) return Incomplete();
  const char c = s[2];
  if (auto key = LetterKey(c)) return Event(3, Nav(*key, {false, alt}));
  switch (c) {  // rxvt's Ctrl+arrows
    case 'a':
      return Event(3, Nav(kUp, {true, alt}));
    case 'b':
      return Event(3, Nav(kDown, {true, alt}));
    case 'c':
      return Event(3, Nav(kRight, {true, alt}));
    case 'd':
      return Event(3, Nav(kLeft, {true, alt}));
    case 'M':
      return Event(3, Key("\r"));
    default:
      break;
  }
  // Application keypad: the characters printed on its keys.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (c >= 'j' && c <= 'y') return Event(3, Key(std::string(1, kKeypad[c - 'j'])));
  if (c == 'X') return Event(3, Key("="));
  return Drop(3);
}

Parsed ParseEscape(std::string_view s, bool timedOut) {  // s starts with ESC
  if (s.size() < 2) return timedOut ? Event(1, Key("\x1b")) : Incomplete();
  switch (s[1]) {
    case '[':
      return ParseCsi(s, false);
    case 'O':
      return ParseSs3(s, false);
    case 's':
    case '\x13':
      return Event(2, {TermEvent::Kind::kScreenshot, {}, {}});
    case keys::kEsc: {
      // ESC ESC [..] is how some terminals send Alt with a cursor key;
      // otherwise the first ESC is simply an Esc key.
      if (s.size() < 3) return timedOut ? Event(1, Key("\x1b")) : Incomplete();
      if (s[2] != '[' && s[2] != 'O') break;
      Parsed inner = s[2] == '[' ? ParseCsi(s.substr(1), true) : ParseSs3(s.substr(1), true);
      if (inner.what != Parsed::What::kIncomplete) inner.length += 1;
      return inner;
    }
    default:
      break;
  }
  // Alt with any other key is no key of the suite: Esc and the key itself,
  // which is also what a script that types Esc quickly followed by a letter
  // means.
  return Event(1, Key("\x1b"));
}

int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) return 2;
  if ((lead & 0xf0) == 0xe0) return 3;
  if ((lead & 0xf8) == 0xf0) return 4;
  return 0;
}

Parsed ParseUtf8(std::string_view s, bool timedOut) {
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  const int length = Utf8Length(lead);
  if (length == 0) return Drop(1);
  if (s.size() < size_t(length)) return timedOut ? Drop(1) : Incomplete();
  char32_t cp = lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xc0) != 0x80) return Drop(i);
    cp = (cp << 6) | (c & 0x3f);
  }
  if (auto key = Cp437Key(cp)) return Event(length, *key);
  return Drop(length);  // CP437 has no such character
}

Parsed ParseFront(std::string_view s, bool timedOut) {
  const unsigned char c = static_cast<unsigned char>(s[0]);
  if (c == 0x1b) return ParseEscape(s, timedOut);
  if (c == 0x7f || c == 0x08) return Event(1, Key("\b"));
  // NUL (Ctrl+Space) would read as the start of an extended key.
  if (c == 0) return Drop(1);
  if (c < 0x80) return Event(1, Key(std::string(1, char(c))));
  return ParseUtf8(s, timedOut);
}

}  // namespace

TermInputDecoder::Step TermInputDecoder::decodeOne(bool timedOut, std::vector<TermEvent>& out) {
  Parsed parsed = ParseFront(pending_, timedOut);
  if (parsed.what == Parsed::What::kIncomplete) {
    if (!timedOut) return Step::kIncomplete;
    // A sequence that never finished: its ESC was a key of its own.
    parsed = pending_[0] == keys::kEsc ? Event(1, Key("\x1b")) : Drop(1);
  }
  if (parsed.what == Parsed::What::kEvent) out.push_back(parsed.event);
  pending_.erase(0, parsed.length);
  return Step::kDone;
}

void TermInputDecoder::drain(bool timedOut, std::vector<TermEvent>& out) {
  while (!pending_.empty() && decodeOne(timedOut, out) == Step::kDone) {
  }
}

std::vector<TermEvent> TermInputDecoder::feed(std::string_view bytes, int64_t nowMs) {
  std::vector<TermEvent> out = tick(nowMs);  // what waited too long stands alone
  if (pending_.empty()) pendingSinceMs_ = nowMs;
  const size_t before = pending_.size() + bytes.size();
  pending_.append(bytes);
  drain(false, out);
  if (pending_.size() != before) pendingSinceMs_ = nowMs;
  return out;
}

std::vector<TermEvent> TermInputDecoder::tick(int64_t nowMs) {
  std::vector<TermEvent> out;
  if (!pending_.empty() && nowMs - pendingSinceMs_ >= kEscTimeoutMs) drain(true, out);
  return out;
}

int TermInputDecoder::waitLimitMs(int64_t nowMs) const {
  if (pending_.empty()) return -1;
  const int64_t left = pendingSinceMs_ + kEscTimeoutMs - nowMs;
  return left > 0 ? int(left) : 0;
}

}  // namespace vel
