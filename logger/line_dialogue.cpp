#include "logger/line_dialogue.h"

#include <optional>
#include <string_view>

#include "core/data_file_records.h"
#include "core/number_text.h"
#include "logger/logging_display.h"

namespace vel {
namespace {

bool LineExists(const SurveySetup& setup, const std::string& name) {
  for (int i = 1; i <= setup.lineCount; ++i)
    if (setup.lineNames[i] == name) return true;
  return false;
}

std::string LastLineRow(const SurveySetup& setup) {
  return "Incr.: " + ShortNumberText(setup.stationIncrement, 6) +
         "  Start: " + ShortNumberText(setup.startStation, 6) +
         "  Final: " + ShortNumberText(setup.currentStation, 6);
}

void ShowLastLine(DialogueLines& lines, const SurveySetup& setup, LineDialogueMemo& memo) {
  if (setup.lineCount == 0) return;
  lines.Explain(7, "Last Survey Line: " + setup.lineNames[setup.lineCount] +
                       "    Dir: " + DirectionWord(setup.direction));
  if (memo.lastLineRow.empty()) memo.lastLineRow = LastLineRow(setup);
  lines.Explain(8, memo.lastLineRow);
}

// A message, then a key; the dialogue ends.
void Refuse(DialogueLines& lines, int row1, const char* text1, int row2, const char* text2,
            int keyRow) {
  lines.Beep();
  lines.Explain(row1, text1);
  if (text2 != nullptr) lines.Explain(row2, text2);
  lines.Explain(keyRow, "press any key to continue");
}

std::optional<std::string> AskName(DialogueLines& lines, const SurveySetup& setup) {
  for (;;) {
    lines.Explain(12, "(maximum 8 characters)");
    lines.Explain(16, "<Esc> to exit");
    lines.Prompt(10, "Enter Name of Survey Line          : ");
    std::optional<std::string> typed = lines.Edit(10, 9);
    if (!typed) return std::nullopt;
    std::string name = KeptLineName(*typed);
    if (name.empty()) {
      lines.Beep();
      continue;
    }
    if (!LineExists(setup, name)) return name;
    lines.Beep();
    lines.Explain(11, "Line " + name + " exists, any key to proceed...");
    lines.WaitForAnyKey();
    lines.Blank(11);
    lines.Blank(10);
  }
}

std::optional<char> AskDirection(DialogueLines& lines) {
  lines.Prompt(11, "Enter Direction of Line (N/S/W/E)  : ");
  for (;;) {
    std::string key = lines.Key();
    if (IsEsc(key)) return std::nullopt;
    if (key.size() == 1 && !DirectionWord(key[0]).empty()) {
      lines.Answer(11, DirectionWord(key[0]));
      return key[0];
    }
    lines.Tone(tone::kLoggerRefusal);
  }
}

// A station number; empty gives `empty`, and with `nonZero` a 0 does too.
// The number taken is shown in place of what was typed.
std::optional<float> AskStation(DialogueLines& lines, int row, float empty, bool nonZero) {
  std::optional<std::string> typed = lines.Edit(row, 7);
  if (!typed) return std::nullopt;
  float value = typed->empty() ? empty : static_cast<float>(LeadingNumber(*typed));
  if (nonZero && value == 0) value = empty;
  if (typed->empty() || value == empty) {
    std::string shown = ShortNumberText(value, 7);
    lines.ShowTyped(row, shown + std::string(7 - shown.size(), ' '));
  }
  return value;
}

// The stations of a line must read back from the file as the screen shows
// them: the start and the station this many increments on must be written
// in full by the reading record's picture. Past that station a line goes on
// in the record's fixed-point columns, which still hold every station that
// the most readings of a file can reach from there.
constexpr double kStationsInFullPicture = 1000;

bool StartFits(float start) {
  return logger_records::FitsReadingPicture(start);
}

bool IncrementFits(float start, float increment) {
  return logger_records::FitsReadingPicture(static_cast<double>(start) +
                                            kStationsInFullPicture * increment);
}

// AskStation until `fits` takes the answer: a refused one sounds, and the
// prompt is shown again with an empty answer.
template <typename Fits>
std::optional<float> AskFittingStation(DialogueLines& lines, int row, std::string_view prompt,
                                       float empty, bool nonZero, Fits fits) {
  for (;;) {
    lines.Prompt(row, prompt);
    std::optional<float> value = AskStation(lines, row, empty, nonZero);
    if (!value || fits(*value)) return value;
    lines.Beep();
    lines.Blank(row);
  }
}

enum class Confirm { kYes, kNo, kEscape };

Confirm AskConfirm(DialogueLines& lines) {
  lines.Blank(14);
  lines.Blank(16);
  lines.Prompt(15, "Are these settings O.K.  (Y)es/(N)o :");
  lines.Explain(16, "(press Y or <ENTER> if Yes)");
  for (;;) {
    std::string key = lines.Key();
    if (key == "Y" || IsEnter(key)) return Confirm::kYes;
    if (key == "N") return Confirm::kNo;
    if (IsEsc(key)) return Confirm::kEscape;
  }
}

void BlankDialogueRows(DialogueLines& lines) {
  for (int row = 7; row <= 16; ++row) lines.Blank(row);
}

}  // namespace

std::string KeptLineName(const std::string& typed) {
  size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  size_t last = typed.find_last_not_of(' ');
  return typed.substr(first, last - first + 1).substr(0, kLineNameLength);
}

std::string DirectionWord(char direction) {
  switch (direction) {
    case 'N':
      return "North";
    case 'S':
      return "South";
    case 'W':
      return "West";
    case 'E':
      return "East";
    default:
      return "";
  }
}

Status CreateLine(Rec72k& program, LoggingSession& session, const std::string& name) {
  SurveySetup& setup = session.setup;
  if (!session.dataFile) return Status::Fail(err::kBadFileNameNumber);
  File& file = *session.dataFile;
  const bool firstLine = setup.lineCount == 0;
  const char component = setup.component == 'C' ? 'Q' : setup.component;
  std::string records[3];
  int count = 0;
  if (firstLine)
    records[count++] = logger_records::HeaderRecord(setup.gpsOption == 1, setup.dataFileName);
  records[count++] =
      logger_records::LineRecord(name, component, setup.dipoleMode, setup.orientationCount,
                                 setup.direction, setup.autoMode == 0, setup.readingInterval);
  Clock& clock = program.platform.clock;
  records[count++] = logger_records::TimeRecord(clock.date(), clock.time());
  for (int i = 0; i < count; ++i) {
    if (Status written = file.appendWhole(records[i]); !written.ok()) return written;
  }
  LoggingCounters& counters = session.counters;
  counters.readingsInLine = 0;
  counters.stepIndex = 0;
  counters.stepCount = {};
  counters.ringIndex = {};
  if (firstLine) {
    session.instrument.condRange = 1000;
    session.fileGpsOption = setup.gpsOption;
  }
  ++setup.lineCount;
  setup.lineNames[setup.lineCount] = name.substr(0, kLineNameLength);
  setup.currentStation = setup.startStation;
  StartGraphLine(program, session);
  return Status::Ok();
}

DialogueOutcome RunLineDialogue(Rec72k& program, LoggingSession& session, LineDialogueMemo& memo,
                                bool fromFile) {
  SurveySetup& setup = session.setup;
  DialogueLines lines(program);
  if (!session.dataFile || setup.dataFileName.empty()) {
    Refuse(lines, 10, "File name has to be specified", 0, nullptr, 12);
    lines.WaitForAnyKey();
    return {};
  }
  if (setup.lineCount >= kMaxLinesInFile) {
    Refuse(lines, 10, "60 lines already in file", 11, "Specify new file", 13);
    // The file is full: closed now, and no longer offered for logging.
    session.dataFile->close();
    session.dataFile.reset();
    setup.dataFileName.clear();
    lines.WaitForAnyKey();
    return {};
  }
  for (;;) {
    BlankDialogueRows(lines);
    ShowLastLine(lines, setup, memo);
    // The answers are kept apart until the line is made: a dialogue left
    // before that leaves the current line's direction, start and increment
    // as they were, and its readings go on in its own steps.
    std::optional<std::string> name = AskName(lines, setup);
    if (!name) return {};
    std::optional<char> direction = AskDirection(lines);
    if (!direction) return {};
    lines.Explain(14, "(maximum 7 digits)");
    std::optional<float> start =
        AskFittingStation(lines, 12, "Enter Start Station of Survey Line : ", 0, false, StartFits);
    if (!start) return {};
    std::optional<float> increment =
        AskFittingStation(lines, 13, "Enter Station Increment (def. is 1): ", 1, true,
                          [&start](float value) { return IncrementFits(*start, value); });
    if (!increment) return {};
    switch (AskConfirm(lines)) {
      case Confirm::kEscape:
        return {};
      case Confirm::kNo:
        if (fromFile) return {DialogueEnd::kAgainFromFile, {}};
        continue;
      case Confirm::kYes:
        break;
    }
    setup.direction = *direction;
    setup.startStation = *start;
    setup.stationIncrement = *increment;
    Status created = CreateLine(program, session, *name);
    if (!created.ok()) return {DialogueEnd::kFailed, created};
    memo.lastLineRow.clear();
    return {};
  }
}

}  // namespace vel
