#include "logger/logging_display.h"

#include <string>
#include <utility>

#include "core/data_file_records.h"
#include "core/number_text.h"
#include "logger/acquire_reading.h"
#include "logger/error_window.h"
#include "logger/graph_panels.h"
#include "logger/instrument_link.h"
#include "logger/show_centred_between.h"

namespace vel {

namespace {

constexpr int32_t kReadingsLimit = 32000;
constexpr int32_t kWarningReadings = 31900;
constexpr int kRightColumn = 65;
constexpr int kValueColumn = 71;
constexpr int kHintColumn = 22;
constexpr int kHintWidth = 38;  // columns 22-59
constexpr int kLabelColour = 15;
constexpr int kTextColour = 7;

void PrintAt(Screen& screen, int row, int column, std::string_view text, int colour = kTextColour) {
  screen.setForeground(colour);
  screen.locate(row, column);
  screen.print(text);
}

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

int NextStep(const LoggingSession& session) {
  return session.counters.stepIndex % session.setup.stepCount + 1;
}

const PlanStep& StepOf(const LoggingSession& session, int step) {
  return session.setup.stepPlan[static_cast<size_t>(step)];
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

float PanelRange(const LoggingSession& session, int panel) {
  return panel == 1 ? session.instrument.condRange : session.instrument.inphaseRange;
}

// Clears a panel, redraws its axes and, when asked, its stored curves.
void RedrawPanel(Screen& screen, LoggingSession& session, int panel, bool withCurves) {
  GraphState& graph = *session.graph;
  graph.pendingLabel.reset();
  DrawPanelAxes(screen, graph, panel, PanelRange(session, panel), session.setup.stationIncrement);
  if (withCurves) RedrawCurves(screen, graph, panel, session.setup, session.counters);
}

void Rescale(Screen& screen, LoggingSession& session, const AcquireOutcome& outcome) {
  GraphState& graph = *session.graph;
  const bool curves = session.counters.readingsInLine >= 1;
  // A hidden panel takes its new span too, for when a dialogue shows it.
  if (outcome.condRangeChanged) {
    SetPanelFromRange(graph.panels[1], session.instrument.condRange);
    if (graph.panels[1].shown) RedrawPanel(screen, session, 1, curves);
  }
  if (outcome.inphaseRangeChanged) {
    SetPanelFromRange(graph.panels[2], session.instrument.inphaseRange);
    if (graph.panels[2].shown) RedrawPanel(screen, session, 2, curves);
  }
}

void HandleScaleKey(Rec72k& program, LoggingSession& session, int scanCode) {
  const ScaleKeyOutcome outcome =
      ApplyScaleKey(*session.graph, session.instrument.condRange, scanCode);
  if (outcome.kind == ScaleKeyOutcome::Kind::kRefused) {
    program.platform.speaker.tone(600, 1);
  } else if (outcome.kind == ScaleKeyOutcome::Kind::kAccepted) {
    RedrawPanel(program.platform.screen, session, outcome.panel,
                session.counters.readingsInLine >= 2);
  }
}

// A failure while the display is up: the port is opened afresh and the
// curves restart; no message. False when the port still cannot be opened
// after the span a reception may take: the instrument is gone (a hung-up
// line, an adapter pulled out), which is met as a line without data is, by
// going back to SETUP, rather than by retrying for ever.
bool RecoverFromFailure(Rec72k& program, LoggingSession& session) {
  CloseInstrumentLink(session);
  ClearCurveMarks(*session.graph);
  if (session.simulation || OpenInstrumentLink(program.platform, session).ok()) return true;
  program.platform.clock.sleep(kReceptionTimeoutSeconds);
  return OpenInstrumentLink(program.platform, session).ok();
}

// The file is closed and no longer offered for logging: SETUP asks for
// another.
void GiveUpDataFile(LoggingSession& session) {
  SurveySetup& setup = session.setup;
  if (session.dataFile) session.dataFile->close();
  session.dataFile.reset();
  setup.dataFileName.clear();
  setup.lineNames.fill("");
  setup.lineCount = 0;
  setup.direction = 0;
  session.counters = LoggingCounters{};
}

void EndAtReadingsLimit(Rec72k& program, LoggingSession& session) {
  const std::string name = BareFileName(session.setup.dataFileName);
  GiveUpDataFile(session);
  ShowErrorWindow(program, "There are 32000 readings in file " + name, "Specify new file");
}

// A reading that could not be written ends the logging: going on without a
// word would let the operator walk the line with nothing recorded. The file
// holds every reading counted so far, and no part of the failed one.
void EndAtWriteFailure(Rec72k& program, LoggingSession& session, Status failure) {
  GiveUpDataFile(session);
  ShowErrorWindow(program, LoggerErrorText(failure.code));
}

Status WriteReadingRecord(LoggingSession& session, int step, float station) {
  if (!session.dataFile) return Status::Fail(err::kBadFileNameNumber);
  const InstrumentState& instrument = session.instrument;
  const bool first = step == 1;
  const std::string record = logger_records::ReadingRecord(
      first ? 'S' : 'R', instrument.reportedMode, first ? '1' : StepOf(session, step).orientation,
      session.setup.autoMode != 0 ? instrument.triggerState : '0', station, instrument.reading[1],
      instrument.reading[2],
      session.setup.gpsOption != 0
          ? std::optional<float>(static_cast<float>(instrument.arrivalTime))
          : std::nullopt);
  // Whole and on the device before the screen counts it: a crash loses no
  // counted reading, and a full disk leaves no part of this one.
  return session.dataFile->appendWhole(record);
}

void ShowWarning(Rec72k& program, LoggingSession& session) {
  program.platform.speaker.tone(1000, 0.1);
  Screen& screen = program.platform.screen;
  PrintAt(screen, 1, 66, "W A R N I N G");
  PrintAt(screen, 2, 66,
          NumberOutput(static_cast<float>(kReadingsLimit - session.counters.readingsInFile)) +
              "rdgs left");
}

void PlotReading(Screen& screen, LoggingSession& session, int step) {
  GraphState& graph = *session.graph;
  const SurveySetup& setup = session.setup;
  if (step == 1) graph.plotX += kStationPixels;
  if (graph.plotX > kScrollColumn) {
    ScrollPanels(screen, graph, setup.stationIncrement, setup.stepCount);
  }
  const auto s = static_cast<size_t>(step);
  const bool mark = setup.autoMode != 0 && session.instrument.triggerState == '1';
  for (size_t panel = 1; panel <= 2; ++panel) {
    if (!graph.panels[panel].shown) continue;
    const int colour = setup.stepColours[panel][s];
    PlotCurvePoint(screen, graph, static_cast<int>(panel), step, session.instrument.reading[panel],
                   colour);
    if (mark) DrawMarker(screen, graph.panels[panel], graph.plotX, colour);
  }
  const auto ring = static_cast<size_t>(session.counters.ringIndex[s]);
  for (size_t panel = 1; panel <= 2; ++panel) {
    graph.history[panel][s][ring] = session.instrument.reading[panel];
  }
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

enum class Taken { kTaken, kRefused, kLimitReached, kFailed };

// kFailed: the reading could not be written; the logging has ended.
Taken TakeReading(Rec72k& program, LoggingSession& session) {
  Platform& platform = program.platform;
  SurveySetup& setup = session.setup;
  LoggingCounters& counters = session.counters;
  if (session.sound) platform.speaker.tone(800, 0.1);
  const int16_t stepBefore = counters.stepIndex;
  counters.stepIndex = static_cast<int16_t>(NextStep(session));
  const int step = counters.stepIndex;
  const PlanStep& planned = StepOf(session, step);
  if (session.simulation && planned.orientation == '2')
    LowerForSecondOrientation(session.instrument);
  if (session.instrument.reportedMode != planned.mode) {
    counters.stepIndex = stepBefore == 0 ? static_cast<int16_t>(setup.stepCount) : stepBefore;
    return Taken::kRefused;
  }
  if (counters.readingsInFile + 1 > kReadingsLimit) {
    EndAtReadingsLimit(program, session);
    return Taken::kLimitReached;
  }
  const float station = step == 1 && counters.readingsInLine >= 1
                            ? setup.currentStation + setup.stationIncrement
                            : setup.currentStation;
  if (Status written = WriteReadingRecord(session, step, station); !written.ok()) {
    EndAtWriteFailure(program, session, written);
    return Taken::kFailed;
  }
  const auto s = static_cast<size_t>(step);
  ++counters.readingsInFile;
  ++counters.readingsInLine;
  ++counters.stepCount[s];
  counters.ringIndex[s] = static_cast<int16_t>(counters.ringIndex[s] % kHistoryLength + 1);
  setup.currentStation = station;
  if (counters.readingsInFile > kWarningReadings) ShowWarning(program, session);
  PlotReading(platform.screen, session, step);
  if (setup.autoMode == 0) ShowManualValues(platform.screen, session);
  return Taken::kTaken;
}

// Whether this reading is offered for logging: every one in auto mode, the
// first of each trigger press in manual mode.
bool OfferedForLogging(LoggingSession& session) {
  if (session.setup.autoMode != 0) return true;
  LoggingCounters& counters = session.counters;
  if (session.instrument.triggerState == '0') {
    counters.triggerLatch = 0;
    return false;
  }
  if (counters.triggerLatch != 0) return false;
  counters.triggerLatch = 1;
  return true;
}

void ToggleLogging(Screen& screen, LoggingSession& session) {
  session.logging = !session.logging;
  ShowLoggingState(screen, session);
  ShowLabelRowHints(screen, session, *session.graph);
}

bool IsKey(const std::string& key, char lower, char upper) {
  return key.size() == 1 && (key[0] == lower || key[0] == upper);
}

}  // namespace

void DrawGraphPanels(Rec72k& program, LoggingSession& session) {
  const bool opening = !session.graph;
  if (opening) session.graph = std::make_shared<GraphState>();
  GraphState& graph = *session.graph;
  Screen& screen = program.platform.screen;
  LayOutPanels(graph, program.settings.display.screenMode, session.setup.component);
  // The spans set with the scale keys stay from line to line; only the
  // inphase panel alone starts again from its range.
  if (opening) SetPanelFromRange(graph.panels[1], session.instrument.condRange);
  if (opening || session.setup.component == 'I')
    SetPanelFromRange(graph.panels[2], session.instrument.inphaseRange);
  for (int panel = 1; panel <= 2; ++panel) RedrawPanel(screen, session, panel, false);
  ClearCurveMarks(graph);
  if (graph.panels[1].shown)
    PrintAt(screen, graph.panels[1].labelRow, 10, "Quad-phase", kLabelColour);
  if (graph.panels[2].shown) PrintAt(screen, graph.panels[2].labelRow, 12, "Inphase", kLabelColour);
}

void StartGraphLine(Rec72k& program, LoggingSession& session) {
  if (!session.graph) session.graph = std::make_shared<GraphState>();
  GraphState& graph = *session.graph;
  graph.windowStart = session.setup.startStation;
  graph.plotX = kPanelLeft;
  graph.history = {};
  DrawGraphPanels(program, session);
}

void RunLoggingDisplay(Rec72k& program, LoggingSession& session) {
  Platform& platform = program.platform;
  Screen& screen = platform.screen;
  if (!session.graph) DrawGraphPanels(program, session);
  session.logging = false;
  bool linkUp = session.simulation || OpenInstrumentLink(platform, session).ok();
  if (!linkUp) linkUp = RecoverFromFailure(program, session);
  ShowRightHandArea(program, session);
  ShowInformationRows(screen, session, *session.graph);
  ShowLabelRowHints(screen, session, *session.graph);
  RefreshValues(screen, session);
  session.pendingKey.clear();
  session.simulationWaitStart.reset();
  while (linkUp) {
    const std::string key = session.pendingKey.empty() ? platform.keyboard.poll()
                                                       : std::exchange(session.pendingKey, "");
    if (key == " ") {
      ToggleLogging(screen, session);
    } else if (IsEsc(key)) {
      break;
    } else if (IsKey(key, 's', 'S')) {
      session.sound = !session.sound;
      ShowSound(screen, session);
    } else if (IsExtended(key) && !session.logging) {
      HandleScaleKey(program, session, ScanCode(key));
      continue;
    }
    const AcquireOutcome outcome = AcquireReading(program, session, key);
    if (outcome.kind == AcquireOutcome::Kind::kGivenUp) break;
    if (outcome.kind == AcquireOutcome::Kind::kFailed) {
      if (!RecoverFromFailure(program, session)) break;
      continue;
    }
    if (outcome.kind == AcquireOutcome::Kind::kReady) {
      Rescale(screen, session, outcome);
      if (OfferedForLogging(session) && session.logging) {
        const Taken taken = TakeReading(program, session);
        if (taken == Taken::kLimitReached || taken == Taken::kFailed) break;
      }
    }
    RefreshValues(screen, session);
  }
  CloseInstrumentLink(session);
  session.logging = false;
}

}  // namespace vel
