#pragma once
// Key scripts of scripted runs. Tokens are separated by white space:
//
//   "text"        types the characters one key each; \" is a quote and \\ a
//                 backslash inside, other escapes are refused; printable
//                 ASCII, and in UTF-8 the characters code page 437 has
//                 ("é" is the key 130), as a terminal types them
//   Enter Esc ... named keys, also with Ctrl+ and Alt+ (Ctrl+Left, Alt+PgUp,
//                 Ctrl+Enter, Ctrl+C, Alt+X); names are not case sensitive
//   a  Z  7       a single letter or digit is that key (case kept)
//   wait:SECONDS  no key for that long (fractions allowed: wait:0.5)
//   snap:NAME     a snapshot; NAME of letters, digits, "-", "_" and "."
//   # ...         a comment to the end of the line (only at a token's start;
//                 type "#" to get the key)
//
// The reader takes its bytes one at a time from a callback, so a script on
// standard input is consumed only up to the end of the token in hand.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

struct KeyEvent {
  enum class Kind { kKey, kWait, kSnap };
  Kind kind = Kind::kKey;
  std::string key;       // kKey: the DOS key text ("\r", "\0H" ...)
  std::string spelling;  // kKey: the key written as a script token
  double seconds = 0;    // kWait
  std::string name;      // kSnap
  bool operator==(const KeyEvent&) const = default;
};

/// Where and why a script is bad.
struct KeyScriptError {
  int line = 0;  // 1-based, of the bad token's start
  int column = 0;
  std::string message;
  /// "key script line L, column C: message".
  std::string describe() const;
};

/// A bad token met while the program runs (a script read lazily); it ends
/// the run the way a used-up script does, but as a failure.
class BadKeyScript : public std::runtime_error {
 public:
  explicit BadKeyScript(const KeyScriptError& error) : std::runtime_error(error.describe()) {}
};

/// Turns one bare token (not a string, not a comment) into its events;
/// false with a message when it is not valid.
bool ParseKeyToken(std::string_view token, std::vector<KeyEvent>& events, std::string& message);

/// The script token of one event, so an unused rest can be handed on.
std::string KeyEventToken(const KeyEvent& event);

class KeyScriptReader {
 public:
  /// `nextByte` gives the next byte (0-255) or -1 at the end of the script.
  explicit KeyScriptReader(std::function<int()> nextByte);

  enum class Step { kEvents, kEnd, kError };
  /// Reads one token and appends its events (a "" string gives none). After
  /// an error every further call reports it again.
  Step next(std::vector<KeyEvent>& events, KeyScriptError& error);

 private:
  int get();
  Step fail(int line, int column, std::string message, KeyScriptError& error);
  Step readString(int line, int column, std::vector<KeyEvent>& events, KeyScriptError& error);
  // Reads the rest of the UTF-8 character whose lead byte starts `utf8`,
  // appending it; its CP437 code, or -1 when it is none or CP437 lacks it.
  int ReadCp437Character(std::string& utf8);

  std::function<int()> nextByte_;
  int line_ = 1;
  int column_ = 0;  // of the byte last read
  bool failed_ = false;
  KeyScriptError error_;
};

/// Parses a whole script; false with the first error.
bool ParseKeyScript(std::string_view text, std::vector<KeyEvent>& events, KeyScriptError& error);

}  // namespace vel
