#include "logger/logging_records.h"

#include <optional>
#include <string>

#include "core/data_file_records.h"
#include "core/tones.h"
#include "logger/acquire_reading.h"
#include "logger/error_window.h"
#include "logger/graph_panels.h"
#include "logger/logging_text_panel.h"

namespace vel {

int NextStep(const LoggingSession& session) {
  return session.counters.stepIndex % session.setup.stepCount + 1;
}

const PlanStep& StepOf(const LoggingSession& session, int step) {
  return session.setup.stepPlan[static_cast<size_t>(step)];
}

namespace {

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

}  // namespace

Taken TakeReading(Rec72k& program, LoggingSession& session) {
  Platform& platform = program.platform;
  SurveySetup& setup = session.setup;
  LoggingCounters& counters = session.counters;
  if (session.sound) Sound(platform.speaker, tone::kReadingClick);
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

}  // namespace vel
