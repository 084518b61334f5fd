#include "logger/file_dialogue.h"

#include <functional>
#include <optional>

#include "core/console_kit.h"
#include "core/number_text.h"
#include "logger/data_file_refusal.h"
#include "logger/error_window.h"
#include "logger/step_plan.h"

namespace vel {
namespace {

// How a step of the dialogue ended.
enum class Step { kOn, kAgain, kEscape, kFailed };

Step AskGpsOption(DialogueLines& lines, SurveySetup& setup, ConsoleKit& kit) {
  lines.Explain(16, "<Esc> to exit");
  lines.Explain(6, "if this option is enabled a time stamp");
  lines.Explain(7, "will be attached to each reading in the file.");
  lines.Prompt(4, std::string("Enter GPS option (Y)es/(N)o (default is ") +
                      (setup.gpsOption == 1 ? "Y" : "N") + "): ");
  std::string key = lines.Key();
  if (IsEsc(key)) return Step::kEscape;
  if (!IsEnter(key)) setup.gpsOption = key == "Y" ? 1 : 0;
  lines.Answer(4, setup.gpsOption == 1 ? "Y" : "N");
  lines.Blank(6);
  lines.Blank(7);
  lines.Blank(4);
  kit.PrintAt(16, 65, setup.gpsOption == 1 ? " GPS Option On" : std::string(14, ' '));
  return Step::kOn;
}

std::optional<std::string> AskFileName(DialogueLines& lines) {
  lines.Explain(6, "default extension name is .K72");
  lines.Explain(7, "(maximum 24 character including drive and path)");
  lines.Prompt(4, "Enter file name: ");
  std::optional<std::string> typed = lines.Edit(4, 25);
  lines.Blank(6);
  lines.Blank(7);
  return typed;
}

// An existing file longer than one byte: overwrite it, or another name.
Step AskOverwrite(DialogueLines& lines, Files& files, const std::string& name, bool& overwrite,
                  Status& failure) {
  Result<std::unique_ptr<File>> probe = files.open(name, OpenMode::kAppend);
  if (!probe.ok()) {
    failure = probe.status();
    return Step::kFailed;
  }
  Result<int64_t> length = (*probe)->length();
  (*probe)->close();
  if (!length.ok()) {
    failure = length.status();
    return Step::kFailed;
  }
  if (*length <= 1) return Step::kOn;
  lines.Tone(tone::kLoggerFileExistsFirst);
  lines.Tone(tone::kLoggerFileExistsSecond);
  lines.Explain(6, "File " + name + " exists");
  lines.Explain(7, "(O)verwrite or (C)hange (default is C):");
  std::string key = lines.Key();
  lines.Blank(6);
  lines.Blank(7);
  if (IsEsc(key)) return Step::kEscape;
  if (key != "O") return Step::kAgain;
  overwrite = true;
  return Step::kOn;
}

Step AskComponent(DialogueLines& lines, SurveySetup& setup) {
  lines.Explain(6, "(C)onductivity, (I)nphase, or (B)oth");
  lines.Prompt(5, "Enter Component  (default is B)    : ");
  for (;;) {
    std::string key = lines.Key();
    if (IsEsc(key)) return Step::kEscape;
    if (key == "C" || key == "I" || key == "B" || IsEnter(key)) {
      setup.component = IsEnter(key) ? 'B' : key[0];
      lines.Answer(5, setup.component == 'C'   ? "Conductivity"
                      : setup.component == 'I' ? "Inphase"
                                               : "Both");
      lines.Blank(6);
      return Step::kOn;
    }
    lines.Tone(tone::kAlert);
  }
}

Step AskAutoMode(DialogueLines& lines, SurveySetup& setup, bool simulation) {
  if (simulation) lines.Explain(7, "(Only Auto mode during Simulation)");
  lines.Prompt(6, "(A)uto/(M)anual Mode (default is M): ");
  std::string key = lines.Key();
  if (IsEsc(key)) return Step::kEscape;
  setup.autoMode = simulation || key == "A" ? 1 : 0;
  lines.Answer(6, setup.autoMode == 1 ? "Auto" : "Manual");
  lines.Blank(7);
  return Step::kOn;
}

Step AskReadingRate(DialogueLines& lines, SurveySetup& setup) {
  lines.Explain(8, "(maximum 2 readings/s)");
  lines.Prompt(7, "Number of Readings/s (default is 2): ");
  std::optional<std::string> typed = lines.Edit(7, 7);
  if (!typed) return Step::kEscape;
  if (typed->empty()) lines.ShowTyped(7, "2");
  float rate = typed->empty() ? 2.0f : static_cast<float>(LeadingNumber(*typed));
  // A negative rate would give a negative interval; it counts as 0.
  if (rate < 0) rate = 0;
  setup.readingsPerSecond = rate;
  setup.readingInterval = rate == 0 ? 0.5f : 1.0f / rate;
  lines.Blank(8);
  return Step::kOn;
}

Step AskSamplingTime(DialogueLines& lines, SurveySetup& setup) {
  lines.Explain(8, "(0 if 1 Sample/Station, Maximum 10 seconds,");
  lines.Explain(9, "Approximately 5 Readings per second)");
  lines.Prompt(7, "Sampling Time       (default is 0) : ");
  std::optional<std::string> typed = lines.Edit(7, 7);
  if (!typed) return Step::kEscape;
  // A negative time would leave no sample slot at all; it counts as 0.
  int seconds = RoundToInt16(typed->empty() ? 0.0 : LeadingNumber(*typed));
  if (seconds < 0) seconds = 0;
  if (seconds > 32766) seconds = 32766;
  lines.ShowTyped(7, std::to_string(seconds) + " s      ");
  setup.samplingSlots = static_cast<int16_t>(seconds + 1);
  lines.Blank(8);
  lines.Blank(9);
  return Step::kOn;
}

Step AskDipoleMode(DialogueLines& lines, SurveySetup& setup) {
  const bool manual = setup.autoMode == 0;
  lines.Explain(9, manual ? "(Vertical, Horizontal, or Both)" : "(Vertical or Horizontal)");
  lines.Prompt(8, "Enter Dipole Mode   (default is V) : ");
  for (;;) {
    std::string key = lines.Key();
    if (IsEsc(key)) return Step::kEscape;
    if (key == "V" || IsEnter(key) || key == "H" || (manual && key == "B")) {
      setup.dipoleMode = IsEnter(key) ? 'V' : key[0];
      if (!manual) lines.Answer(8, std::string(1, setup.dipoleMode));
      lines.Blank(9);
      return Step::kOn;
    }
    lines.Tone(tone::kLoggerRefusal);
  }
}

Step AskOrientations(DialogueLines& lines, SurveySetup& setup) {
  setup.orientationCount = 1;
  if (setup.autoMode == 1) return Step::kOn;
  lines.Explain(9, "(maximum 2 orientations)");
  lines.Blank(8);
  lines.Prompt(8, "Number of Orientations  (def. is 1): ");
  for (;;) {
    std::string key = lines.Key();
    if (IsEsc(key)) return Step::kEscape;
    if (key == "1" || IsEnter(key) || key == "2") {
      setup.orientationCount = key == "2" ? 2 : 1;
      lines.Blank(9);
      return Step::kOn;
    }
    lines.Tone(tone::kLoggerRefusal);
  }
}

Step PlanSteps(Rec72k& program, DialogueLines& lines, SurveySetup& setup) {
  lines.Blank(8);
  lines.Prompt(8, "Mode & Orientations                : ");
  lines.Answer(8,
               std::string(1, setup.dipoleMode) + " & " + std::to_string(setup.orientationCount));
  if (setup.dipoleMode == 'B') {
    if (!AskBothModeSteps(program, setup)) return Step::kEscape;
  } else {
    PlanFixedModeSteps(setup);
  }
  SetStepColours(setup, program.settings.colourTable);
  return Step::kOn;
}

Step AskOperator(DialogueLines& lines, SurveySetup& setup) {
  lines.Explain(10, "(maximum 6 characters)");
  lines.Prompt(9, "Enter Name of Operator             : ");
  std::optional<std::string> typed = lines.Edit(9, 6);
  if (!typed) return Step::kEscape;
  setup.operatorName = *typed;
  lines.Blank(10);
  return Step::kOn;
}

// Closes the file of the last dialogue and opens the new one.
Status OpenDataFile(LoggingSession& session, Files& files, const std::string& name,
                    bool overwrite) {
  if (session.dataFile) {
    session.dataFile->close();
    session.dataFile.reset();
  }
  if (overwrite) {
    Status removed = files.remove(name);
    if (!removed.ok()) return removed;
  }
  Result<std::unique_ptr<File>> opened = files.open(name, OpenMode::kAppend);
  if (!opened.ok()) return opened.status();
  session.dataFile = std::move(*opened);
  SurveySetup& setup = session.setup;
  setup.dataFileName = name;
  setup.lineCount = 0;
  setup.lineNames = {};
  session.counters = LoggingCounters{};
  return Status::Ok();
}

// Steps 1 to 4: the GPS option and a file name that may be used.
Step ChooseFile(Rec72k& program, DialogueLines& lines, LoggingSession& session, Status& failure) {
  for (;;) {
    Step gps = AskGpsOption(lines, session.setup, program.kit);
    if (gps != Step::kOn) return gps;
    std::optional<std::string> typed = AskFileName(lines);
    if (!typed) return Step::kEscape;
    if (typed->empty()) {
      lines.Blank(4);
      continue;
    }
    std::string name = DataFileNameFor(*typed);
    bool overwrite = false;
    Files& files = program.platform.files;
    if (const std::string refusal = DataFileRefusal(files, name); !refusal.empty()) {
      ShowErrorWindow(program, refusal, "choose another name for the file");
      lines.Blank(4);
      continue;
    }
    Step existing = AskOverwrite(lines, files, name, overwrite, failure);
    if (existing == Step::kFailed || existing == Step::kEscape) return existing;
    if (existing == Step::kAgain) {
      lines.Blank(4);
      continue;
    }
    failure = OpenDataFile(session, files, name, overwrite);
    return failure.ok() ? Step::kOn : Step::kFailed;
  }
}

// Steps 7 to 14, each ending the dialogue on Esc.
bool AskSurveySettings(Rec72k& program, DialogueLines& lines, LoggingSession& session) {
  SurveySetup& setup = session.setup;
  if (AskComponent(lines, setup) != Step::kOn) return false;
  if (AskAutoMode(lines, setup, session.simulation) != Step::kOn) return false;
  Step timing = setup.autoMode == 1 ? AskReadingRate(lines, setup) : AskSamplingTime(lines, setup);
  if (timing != Step::kOn) return false;
  if (AskDipoleMode(lines, setup) != Step::kOn) return false;
  if (AskOrientations(lines, setup) != Step::kOn) return false;
  if (PlanSteps(program, lines, setup) != Step::kOn) return false;
  return AskOperator(lines, setup) == Step::kOn;
}

}  // namespace

std::string DataFileNameFor(std::string typed) {
  ConsoleKit::AddDefaultExtension(typed, "K72");
  return typed;
}

DialogueOutcome RunFileDialogue(Rec72k& program, LoggingSession& session, LineDialogueMemo& memo,
                                const std::function<void()>& clearWindow) {
  for (;;) {
    DialogueLines lines(program);
    Status failure;
    Step file = ChooseFile(program, lines, session, failure);
    if (file == Step::kFailed) return {DialogueEnd::kFailed, failure};
    if (file != Step::kOn) return {};
    memo.lastLineRow.clear();
    if (!AskSurveySettings(program, lines, session)) return {};
    DialogueOutcome line = RunLineDialogue(program, session, memo, true);
    if (line.end != DialogueEnd::kAgainFromFile) return line;
    clearWindow();
  }
}

}  // namespace vel
