#include "logger/logging_text_panel.h"

#include <string>

#include "core/number_text.h"
#include "core/tones.h"
#include "logger/logging_records.h"
#include "logger/show_centred_between.h"

namespace vel {

namespace {

constexpr int kRightColumn = 65;
constexpr int kValueColumn = 71;
constexpr int kHintColumn = 22;
constexpr int kHintWidth = 38;  // columns 22-59

void Blank(Screen& screen, int row, int column, int width) {
  PrintAt(screen, row, column, std::string(static_cast<size_t>(width), ' '));
}

std::string DirectionWord(char direction) {
  switch (direction) {
    case 'W':
      return "West";
    case 'E':
      return "East";
    case 'S':
      return "South";
    case 'N':
      return "North";
    default:
      return "";
  }
}

}  // namespace

void PrintAt(Screen& screen, int row, int column, std::string_view text, int colour) {
  screen.setForeground(colour);
  screen.locate(row, column);
  screen.print(text);
}

void ShowLoggingState(Screen& screen, const LoggingSession& session) {
  PrintAt(screen, 10, kRightColumn, session.logging ? "<SPACE> to Stop" : "<SPACE> to Log ");
  PrintAt(screen, 14, 68, session.logging ? " LOGGING" : "STAND BY");
}

void ShowSound(Screen& screen, const LoggingSession& session) {
  PrintAt(screen, 12, 76, session.sound ? "off" : "on ");
}

// The rows of the right-hand area that do not change while logging.
void ShowRightHandArea(Rec72k& program, const LoggingSession& session) {
  Screen& screen = program.platform.screen;
  const SurveySetup& setup = session.setup;
  for (int row = 1; row <= 23; ++row) Blank(screen, row, kRightColumn, 15);
  PrintAt(screen, 2, 66, " DATA LOGGING ");
  PrintAt(screen, 3, 69, " File");
  // Centred as on the SETUP menu, so the name does not move between them.
  Blank(screen, 4, 64, 1);
  ShowCentredBetween(program.kit, setup.dataFileName.substr(0, 14), 4, 64, 79);
  PrintAt(screen, 5, kRightColumn,
          "Line : " + setup.lineNames[static_cast<size_t>(setup.lineCount)]);
  PrintAt(screen, 6, kRightColumn, "Dir  : " + DirectionWord(setup.direction));
  PrintAt(screen, 7, kRightColumn, "Start: " + TrimmedNumberText(setup.startStation).substr(0, 7));
  PrintAt(screen, 8, kRightColumn,
          "Incr.: " + TrimmedNumberText(setup.stationIncrement).substr(0, 7));
  PrintAt(screen, 11, kRightColumn, "<Esc> to SETUP");
  PrintAt(screen, 12, kRightColumn, "<S>  sound off");
  ShowSound(screen, session);
  ShowLoggingState(screen, session);
  screen.box(504, 100, 637, 188, kTextColour);
  PrintAt(screen, 15, kRightColumn, "Stat.:");
  if (setup.component == 'B') {
    PrintAt(screen, 16, kRightColumn, "Cond.:");
    PrintAt(screen, 17, kRightColumn, "I/P  :");
  } else {
    PrintAt(screen, 16, kRightColumn, setup.component == 'C' ? "Cond.:" : "I/P  :");
  }
  PrintAt(screen, 18, kRightColumn, "Mode Gn-Q  Gn-I");
  if (setup.gpsOption != 0) PrintAt(screen, 20, kRightColumn, " GPS Option On");
  PrintAt(screen, 21, kRightColumn, "No of Readings");
  PrintAt(screen, 22, 66, "in Line:");
  PrintAt(screen, 23, 66, "in File:");
}

// The expected step on the second information row (manual mode).
void ShowNextStep(Screen& screen, const LoggingSession& session, int row) {
  if (session.setup.stepCount <= 1 || session.setup.autoMode != 0) return;
  const PlanStep& next = StepOf(session, NextStep(session));
  PrintAt(screen, row, 34, next.mode == 'V' ? "VERTICAL  " : "HORIZONTAL", kLabelColour);
  PrintAt(screen, row, 58, std::string(1, next.orientation), kLabelColour);
}

void ShowInformationRows(Screen& screen, const LoggingSession& session, const GraphState& graph) {
  const SurveySetup& setup = session.setup;
  Blank(screen, graph.infoRow1, 3, 59);
  Blank(screen, graph.infoRow2, 3, 59);
  std::string text;
  if (setup.autoMode != 0) {
    text = "Auto Mode  :" + FormatPicture(setup.readingsPerSecond, "##.##") + "/s       ";
  } else {
    text = "Manual Mode   Sampling:" + NumberOutput(static_cast<float>(setup.samplingSlots - 1)) +
           "s    ";
  }
  text += std::string("Dipole: ") + setup.dipoleMode +
          "  Orientations: " + std::to_string(setup.orientationCount);
  PrintAt(screen, graph.infoRow1, 3, text);
  if (setup.stepCount > 1) {
    PrintAt(screen, graph.infoRow2, 4, "Set Instrument to Dipole Mode ");
    PrintAt(screen, graph.infoRow2, 44, " Orientation ");
    ShowNextStep(screen, session, graph.infoRow2);
  }
}

// The label rows: scale hints in STAND BY, units while LOGGING in manual mode.
void ShowLabelRowHints(Screen& screen, const LoggingSession& session, const GraphState& graph) {
  const GraphPanel& cond = graph.panels[1];
  const GraphPanel& inphase = graph.panels[2];
  for (const GraphPanel* panel : {&cond, &inphase}) {
    if (panel->shown) Blank(screen, panel->labelRow, kHintColumn, kHintWidth);
  }
  if (!session.logging) {
    if (cond.shown) {
      PrintAt(screen, cond.labelRow, kHintColumn,
              std::string("Scale: TOP/BOTTOM Ctrl/Alt & ") + char{24} + "/" + char{25} + ")");
    }
    if (inphase.shown) {
      PrintAt(screen, inphase.labelRow, kHintColumn, "Scale: TOP/BOT. Ctrl/Alt & PgUp/PgDn");
    }
    return;
  }
  if (session.setup.autoMode != 0) return;
  const bool deviations = session.setup.samplingSlots > 1;
  if (cond.shown) {
    PrintAt(screen, cond.labelRow, 35, "[mS/m]");
    if (deviations) PrintAt(screen, cond.labelRow, 44, "Dev:");
  }
  if (inphase.shown) {
    PrintAt(screen, inphase.labelRow, 35, "[ppt] ");
    if (deviations) PrintAt(screen, inphase.labelRow, 44, "Dev:");
  }
}

void RefreshValues(Screen& screen, const LoggingSession& session) {
  const SurveySetup& setup = session.setup;
  const InstrumentState& instrument = session.instrument;
  const int colour = setup.stepColours[1][static_cast<size_t>(session.counters.stepIndex)];
  PrintAt(screen, 15, kValueColumn, FormatPicture(setup.currentStation, "#####.###"));
  if (setup.component == 'B') {
    PrintAt(screen, 16, kValueColumn, FormatPicture(instrument.reading[1], "#####.###"), colour);
    PrintAt(screen, 17, kValueColumn, FormatPicture(instrument.reading[2], "#####.###"), colour);
  } else {
    const float value = instrument.reading[setup.component == 'C' ? 1 : 2];
    PrintAt(screen, 16, kValueColumn, FormatPicture(value, "#####.###"), colour);
  }
  PrintAt(screen, 19, 66, std::string(1, instrument.reportedMode));
  PrintAt(screen, 19, 70, FormatPicture(instrument.condRange, "####"));
  PrintAt(screen, 19, 75, FormatPicture(instrument.inphaseRange, "####"));
  PrintAt(screen, 22, 74, FormatPicture(session.counters.readingsInLine, "####"));
  PrintAt(screen, 23, 74, FormatPicture(session.counters.readingsInFile, "####"));
}

void ShowWarning(Rec72k& program, LoggingSession& session) {
  Sound(program.platform.speaker, tone::kReadingsWarning);
  Screen& screen = program.platform.screen;
  PrintAt(screen, 1, 66, "W A R N I N G");
  PrintAt(screen, 2, 66,
          NumberOutput(static_cast<float>(kReadingsLimit - session.counters.readingsInFile)) +
              "rdgs left");
}

void ShowManualValues(Screen& screen, const LoggingSession& session) {
  const GraphState& graph = *session.graph;
  for (size_t panel = 1; panel <= 2; ++panel) {
    const GraphPanel& p = graph.panels[panel];
    if (!p.shown) continue;
    Blank(screen, p.labelRow, 25, 9);
    PrintAt(screen, p.labelRow, 25, FormatPicture(session.instrument.reading[panel], "#####.###"));
    if (session.setup.samplingSlots > 1) {
      Blank(screen, p.labelRow, 48, 8);
      PrintAt(screen, p.labelRow, 48,
              FormatPicture(session.instrument.deviation[panel], "####.###"));
    }
  }
  ShowNextStep(screen, session, graph.infoRow2);
}

}  // namespace vel
