#pragma once
// The suite's tones in one table, so a screen sounds a refusal or a warning
// by its name and the same event always sounds the same. The lengths are in
// clock ticks (1/18.2 s).

#include "platform/speaker.h"

namespace vel {

/// One tone of the speaker.
struct SpeakerTone {
  double hz = 0;
  double ticks = 0;
};

namespace tone {
/// The kit's plain beep: a quarter second of 800 Hz.
inline constexpr SpeakerTone kPlain{800, 0.25 * kTicksPerSecond};
/// The logger's plain beep, longer than the kit's.
inline constexpr SpeakerTone kLoggerPlain{800, 4.5};
/// A key the current question does not take.
inline constexpr SpeakerTone kRefusal{100, 0.5};
/// A key the plot has no operation for, or a refused selection.
inline constexpr SpeakerTone kPlotRefusal{100, 1};
/// Backspace at the start of an input field; a value out of its range.
inline constexpr SpeakerTone kLowRefusal{60, 1};
}  // namespace tone

/// Sounds `t` on the speaker.
inline void Sound(Speaker& speaker, SpeakerTone t) {
  speaker.tone(t.hz, t.ticks);
}

}  // namespace vel
