/*
 * Turns a PLAY string into a flat list of tones and silences. ParseMusicMacro walks the text once
 * with a Reader, and each command letter either changes the State or appends sounds made from it,
 * so a setting affects only the notes after it. NoteMs and NoteHz supply the numbers, and AddNote
 * splits a note into its sounding and silent parts.
 */
#include "platform/support/music_macro.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vel {
namespace {

constexpr double kMiddleCHz = 261.6255653;  // C of octave 3

struct Reader {
  std::string_view text;
  size_t at = 0;

  bool done() const { return at >= text.size(); }
  char peek() const {
    return done() ? '\0' : char(std::toupper(static_cast<unsigned char>(text[at])));
  }
  void skipBlanks() {
    while (!done() && (text[at] == ' ' || text[at] == ';')) ++at;
  }
  // A number if one follows, else `fallback`.
  int number(int fallback) {
    skipBlanks();
    if (done() || !std::isdigit(static_cast<unsigned char>(text[at]))) return fallback;
    int value = 0;
    while (!done() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      // The cap keeps a long run of digits from overflowing; the callers clamp to their own ranges
      // afterwards.
      value = std::min(value * 10 + (text[at] - '0'), 100000);
      ++at;
    }
    return value;
  }
  int dots() {
    int count = 0;
    while (peek() == '.') ++at, ++count;
    return count;
  }
};

struct State {
  int tempo = 120;
  int octave = 4;
  int length = 4;
  double articulation = 7.0 / 8.0;
};

double NoteMs(const State& s, int length, int dots) {
  // A quarter note at tempo 120 lasts 500 ms; one dot makes it 750, two make it 875.
  double ms = 4.0 / std::clamp(length, 1, 64) * 60000.0 / std::clamp(s.tempo, 32, 255);
  double part = ms;
  for (int i = 0; i < dots; ++i) {
    part /= 2;
    ms += part;
  }
  return ms;
}

// A semitone above C of octave 0, 0-83.
double NoteHz(int semitone) {
  // Semitone 36 is middle C itself, and 45 gives the A of 440 Hz.
  return kMiddleCHz * std::pow(2.0, (semitone - 36) / 12.0);
}

void AddNote(std::vector<Sound>& out, const State& s, double hz, double ms) {
  // The two parts add up to `ms`, so articulation never shifts the beat: 500 ms at 7/8 is 437.5 of
  // tone and 62.5 of silence.
  out.push_back({hz, ms * s.articulation});
  if (s.articulation < 1.0) out.push_back({0, ms * (1.0 - s.articulation)});
}

}  // namespace

std::vector<Sound> ParseMusicMacro(std::string_view mml) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
  std::vector<Sound> out;
  State s;
  Reader r{mml};
  while (!r.done()) {
    r.skipBlanks();
    const char c = r.peek();
    if (c == '\0') break;
    // Stepping on before the letter is examined skips unknown characters and guarantees that the
    // loop ends.
    ++r.at;
    if (c >= 'A' && c <= 'G') {
      int semitone = s.octave * 12 + kSemitone[c - 'A'];
      if (r.peek() == '#' || r.peek() == '+')
        ++semitone, ++r.at;
      else if (r.peek() == '-')
        --semitone, ++r.at;
      const int length = r.number(s.length);
      const int dots = r.dots();
      // The clamp catches a flat C in octave 0 (-1) and a sharp B in octave 6 (84).
      AddNote(out, s, NoteHz(std::clamp(semitone, 0, 83)), NoteMs(s, length, dots));
    } else if (c == 'N') {
      const int n = std::clamp(r.number(0), 0, 84);
      const int dots = r.dots();
      const double ms = NoteMs(s, s.length, dots);
      if (n == 0)
        out.push_back({0, ms});
      else
        AddNote(out, s, NoteHz(n - 1), ms);
    } else if (c == 'P') {
      // Read in its own statement because the dots follow the number, and the order of evaluating
      // call arguments is not fixed.
      const int length = r.number(s.length);
      out.push_back({0, NoteMs(s, length, r.dots())});
    } else if (c == 'T') {
      s.tempo = std::clamp(r.number(120), 32, 255);
    } else if (c == 'O') {
      s.octave = std::clamp(r.number(4), 0, 6);
    } else if (c == 'L') {
      s.length = std::clamp(r.number(4), 1, 64);
    } else if (c == '>') {
      s.octave = std::min(s.octave + 1, 6);
    } else if (c == '<') {
      s.octave = std::max(s.octave - 1, 0);
    } else if (c == 'M') {
      const char kind = r.peek();
      // The second letter is taken whatever it is; otherwise the F of MF or the B of MB would play
      // as a note.
      if (kind != '\0') ++r.at;
      if (kind == 'N') s.articulation = 7.0 / 8.0;
      if (kind == 'L') s.articulation = 1.0;
      if (kind == 'S') s.articulation = 3.0 / 4.0;
    }
  }
  return out;
}

}  // namespace vel
