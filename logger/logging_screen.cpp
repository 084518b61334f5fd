#include "logger/logging_screen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/saved_screen_area.h"
#include "logger/dialogue_lines.h"
#include "logger/error_window.h"
#include "logger/file_dialogue.h"
#include "logger/line_dialogue.h"
#include "logger/logging_display.h"
#include "logger/show_centred_between.h"

namespace vel {
namespace {

constexpr int kMenuCol = 65;
constexpr int kMenuWidth = 15;  // columns 65-79

// The right-hand area of the SETUP menu and the live values: cleared,
// characters included, and framed.
void ClearRightArea(Rec72k& program) {
  Screen& screen = program.platform.screen;
  ConsoleKit& kit = program.kit;
  const int bottom = program.settings.graphHeight + 5;
  kit.SetTextColour(colour::kBlack, colour::kBlack);
  const int lastRow = std::min(screen.rows(), bottom / 8 + 1);
  for (int row = 2; row <= lastRow; ++row) kit.PrintAt(row, 64, std::string(17, ' '));
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  screen.fillBox(502, 11, 639, bottom, 0);
  screen.box(502, 11, 639, bottom, 7);
}

std::string MenuField(const std::string& label, const std::string& value) {
  return (label + value + std::string(kMenuWidth, ' ')).substr(0, kMenuWidth);
}

void DrawSetupMenu(Rec72k& program, const LoggingSession& session) {
  ConsoleKit& kit = program.kit;
  const SurveySetup& setup = session.setup;
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.PrintAt(2, 67, " SETUP MENU ");
  kit.PrintAt(3, 69, " File");
  kit.PrintAt(4, kMenuCol, std::string(kMenuWidth, ' '));
  if (!setup.dataFileName.empty())
    ShowCentredBetween(kit, setup.dataFileName.substr(0, 14), 4, 64, 79);
  kit.PrintAt(5, kMenuCol,
              MenuField("Line : ", setup.lineCount > 0 ? setup.lineNames[setup.lineCount] : ""));
  kit.PrintAt(6, kMenuCol, MenuField("Dir  : ", DirectionWord(setup.direction)));
  kit.PrintAt(7, kMenuCol, MenuField("Start: ", ShortNumberText(setup.startStation, 7)));
  kit.PrintAt(8, kMenuCol, MenuField("Incr.: ", ShortNumberText(setup.stationIncrement, 7)));
  kit.PrintAt(11, kMenuCol, "F - enter File");
  kit.PrintAt(12, kMenuCol, "L - enter Line");
  kit.PrintAt(13, kMenuCol, "<Esc>   exit");
  kit.PrintAt(14, kMenuCol, "<SPACE> to Log");
  kit.PrintAt(16, kMenuCol, setup.gpsOption == 1 ? " GPS Option On" : std::string(14, ' '));
}

// Failures of the dialogues: the message, then the file and everything
// that belonged to it is given up.
void ReportSetupFailure(Rec72k& program, LoggingSession& session, Status failure) {
  ShowErrorWindow(program, LoggerErrorText(failure.code));
  if (session.dataFile) session.dataFile->close();
  session.dataFile.reset();
  SurveySetup& setup = session.setup;
  setup.dataFileName.clear();
  setup.lineNames = {};
  setup.lineCount = 0;
  setup.direction = 0;
  session.counters = LoggingCounters{};
}

void RunDialogue(Rec72k& program, LoggingSession& session, LineDialogueMemo& memo, bool lineAlone) {
  DialogueOutcome outcome;
  {
    SavedScreenArea window(program.platform.screen, 72, lineAlone ? 45 : 12, 480, 132);
    window.ClearAndFrame(7);
    if (lineAlone) {
      outcome = RunLineDialogue(program, session, memo, false);
    } else {
      outcome = RunFileDialogue(program, session, memo, [&window] { window.ClearAndFrame(7); });
    }
  }
  if (outcome.end == DialogueEnd::kFailed) ReportSetupFailure(program, session, outcome.failure);
  // A file without a line is not offered for logging; it stays open until
  // the next file dialogue.
  if (session.setup.lineCount == 0) session.setup.dataFileName.clear();
  // A file dialogue left before a new file was opened keeps the old file,
  // whose header fixed whether its readings are time-stamped.
  if (session.setup.lineCount > 0) session.setup.gpsOption = session.fileGpsOption;
  DrawGraphPanels(program, session);
}

bool ConfirmExit(Rec72k& program) {
  SavedScreenArea window(program.platform.screen, 72, 12, 480, 132);
  window.ClearAndFrame(7);
  DialogueLines lines(program);
  lines.Prompt(8, "Exit Logging (Y)es/(N)o (default is N):");
  return lines.Key() == "Y";
}

void LeaveLoggingScreen(LoggingSession& session) {
  session.link.reset();
  if (session.dataFile) session.dataFile->close();
  session.dataFile.reset();
}

bool ReadyToLog(const LoggingSession& session) {
  const SurveySetup& setup = session.setup;
  return !setup.dataFileName.empty() && setup.lineCount > 0 && session.dataFile != nullptr;
}

void EnterSession(LoggingSession& session, int instrument) {
  session = LoggingSession{};
  session.simulation = instrument == 0;
  session.sound = true;
  session.logging = false;
  session.instrument.reportedMode = 'V';
  session.instrument.condRange = 1000;
  session.instrument.inphaseRange = 1000;
}

}  // namespace

void RunLoggingScreen(Rec72k& program, int instrument) {
  LoggerSettings& settings = program.settings;
  if (settings.display.screenMode == 0) {
    program.kit.ShowMessageBoxPaged(1, 0, 1, "NO GRAPHIC MODE", "", 20, 10);
    return;
  }
  LoggingSession session;
  EnterSession(session, instrument);
  Screen& screen = program.platform.screen;
  screen.setMode(settings.display.screenMode);
  screen.setTextRows(settings.textRows);
  screen.setCursorVisible(false);
  DrawGraphPanels(program, session);
  LineDialogueMemo memo;
  for (;;) {
    ClearRightArea(program);
    DrawSetupMenu(program, session);
    std::string key = program.platform.keyboard.read();
    if (key.size() != 1) continue;
    switch (std::toupper(static_cast<unsigned char>(key[0]))) {
      case 27:
        if (ConfirmExit(program)) {
          LeaveLoggingScreen(session);
          return;
        }
        break;
      case 'F':
        RunDialogue(program, session, memo, false);
        break;
      case 'L':
        RunDialogue(program, session, memo, true);
        break;
      case ' ':
        if (ReadyToLog(session)) {
          RunLoggingDisplay(program, session);
        } else {
          ShowErrorWindow(program, "File name and Line name must be specified");
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace vel
