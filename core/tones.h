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
/// A letter the vel72krt mode or orientation question does not take.
inline constexpr SpeakerTone kLetterRefusal{150, 0.5};
/// A key the hardcopy device question does not take.
inline constexpr SpeakerTone kHardcopyRefusal{50, 0.5};
/// A key the station edit's question of the way does not take.
inline constexpr SpeakerTone kStationWayRefusal{50, 0.5};
/// A segment's increment answered with 0 or nothing: the current one stays.
inline constexpr SpeakerTone kNoIncrement{100, 0.5};
/// A key a logger question does not take (mode, orientation, direction).
inline constexpr SpeakerTone kLoggerRefusal{200, 0.5};
/// A logger scale key that would go past the last scale.
inline constexpr SpeakerTone kScaleRefusal{600, 1};
/// Page Down or Page Up past the end of the file list.
inline constexpr SpeakerTone kListEnd{60, 2};

/// A message window opens: this tone, then kMessageSecond.
inline constexpr SpeakerTone kMessageFirst{120, 2};
inline constexpr SpeakerTone kMessageSecond{100, 2};
/// The question about a file already on the disk: this, then kFileExistsSecond.
inline constexpr SpeakerTone kFileExistsFirst{200, 2};
inline constexpr SpeakerTone kFileExistsSecond{260, 3};
/// The logger's question about a file already on the disk: this, then
/// kLoggerFileExistsSecond.
inline constexpr SpeakerTone kLoggerFileExistsFirst{100, 2};
inline constexpr SpeakerTone kLoggerFileExistsSecond{150, 1};
/// An error window, the window of an empty store, a component key the
/// logger does not take.
inline constexpr SpeakerTone kAlert{500, 1};
/// The question whether to go on although the entered data will be lost.
inline constexpr SpeakerTone kDataLossWarning{50, 2};
/// A contour file was asked for and no record went into it.
inline constexpr SpeakerTone kNothingWritten{100, 2};

/// The line operations' window: Down past the last line, Up past the first.
inline constexpr SpeakerTone kListBottom{1000, 1};
inline constexpr SpeakerTone kListTop{100, 4};
/// Enter on a line already picked in the window.
inline constexpr SpeakerTone kAlreadyPicked{200, 1};
/// The line save's question about a file already on the disk: this, then
/// kSaveExistsSecond.
inline constexpr SpeakerTone kSaveExistsFirst{100, 1};
inline constexpr SpeakerTone kSaveExistsSecond{150, 2};
/// Adding the components of a line that has only one.
inline constexpr SpeakerTone kOneComponent{150, 1};

/// The curve editor: no curve to edit; no reading in the plotted range; a
/// fiducial marker reached; 200 tags; the line choice wrapping round; the
/// end of editing; a panel slot past the first or last; the line limit of
/// the video mode; the store's 32000 points.
inline constexpr SpeakerTone kNoCurve{100, 5};
inline constexpr SpeakerTone kRangeMismatch{150, 2};
inline constexpr SpeakerTone kMarkerReached{100, 2};
inline constexpr SpeakerTone kTooManyTags{100, 2};
inline constexpr SpeakerTone kChoiceWrap{60, 1};
inline constexpr SpeakerTone kEditFinish{60, 1};
inline constexpr SpeakerTone kSlotRefusal{200, 1};
inline constexpr SpeakerTone kLineLimit{200, 2};
inline constexpr SpeakerTone kStoreFull{100, 3};

/// The marker adjustment: a station equal to the former one (this, then
/// the second); the end of the walk (this, then the second).
inline constexpr SpeakerTone kEqualStationFirst{200, 2};
inline constexpr SpeakerTone kEqualStationSecond{100, 2};
inline constexpr SpeakerTone kWalkEndFirst{100, 2};
inline constexpr SpeakerTone kWalkEndSecond{50, 1};

/// The logger took a reading (when its sound is on).
inline constexpr SpeakerTone kReadingClick{800, 0.1};
/// The samples of a reading are all in.
inline constexpr SpeakerTone kReadingDone{500, 2};
/// The data file is close to its limit of readings.
inline constexpr SpeakerTone kReadingsWarning{1000, 0.1};

/// A printer plot size of 0, too large, or wider than the paper.
inline constexpr SpeakerTone kPrinterSizeRefusal{150, 1};
/// A key a printer plot question does not take.
inline constexpr SpeakerTone kPrinterKeyRefusal{100, 1};
/// A paper width the printer plot cannot take (0, or past the raster).
inline constexpr SpeakerTone kPaperWidthRefusal{100, 2};
/// The paper is narrower than the plot: this, then kPaperNarrowerSecond.
inline constexpr SpeakerTone kPaperNarrowerFirst{100, 2};
inline constexpr SpeakerTone kPaperNarrowerSecond{150, 2};
/// A hardcopy menu item that asks for an answer was chosen (the plotter's
/// menu and the printer plot's).
inline constexpr SpeakerTone kAnswerItem{40, 0.6};
/// A hardcopy size or pen that cannot be taken (two tones).
inline constexpr SpeakerTone kWrongInputFirst{700, 1};
inline constexpr SpeakerTone kWrongInputSecond{300, 2};
/// The plot's title does not fit on the page (two tones).
inline constexpr SpeakerTone kNoTitleRoomFirst{200, 1};
inline constexpr SpeakerTone kNoTitleRoomSecond{140, 3};
}  // namespace tone

/// Sounds `t` on the speaker.
inline void Sound(Speaker& speaker, SpeakerTone t) {
  speaker.tone(t.hz, t.ticks);
}

}  // namespace vel
