#include "logger/logging_display.h"

#include <string>
#include <utility>

#include "core/tones.h"
#include "logger/acquire_reading.h"
#include "logger/graph_panels.h"
#include "logger/instrument_link.h"
#include "logger/logging_records.h"
#include "logger/logging_text_panel.h"

namespace vel {

namespace {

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
    Sound(program.platform.speaker, tone::kScaleRefusal);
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
