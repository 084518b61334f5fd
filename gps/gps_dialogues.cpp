/*
 * Asks the question behind one menu item and stores the answer straight in the caller's
 * GpsMergeSettings. RunGpsItemDialogue picks the question by item number and sets the text colour
 * around it. Single-key questions hand AskKey a lambda that both stores the choice and says
 * whether the key counted; typed answers come through ReadTyped, where Esc shows up as a special
 * text. Input file names are also tested on disk by CheckGpsInputFile before they are kept.
 */
#include "gps/gps_dialogues.h"

#include "core/file_error_text.h"
#include "core/number_text.h"
#include "gps/gps_reports.h"

namespace vel {
namespace {

constexpr int kInputNameLength = 26;

// One key, upper-cased; 0 for an extended key, taken whole so its scan code
// is not read as a letter.
char ReadAnswerKey(ConsoleKit& kit) {
  const std::string key = kit.platform().keyboard.read();
  if (key.size() != 1) return 0;
  const char c = key[0];
  // Only a to z change, so 'd' gives 'D', while digits, Enter and Esc come through as they are.
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Asks until `take` accepts a key; a refused key beeps.
template <class Take>
void AskKey(ConsoleKit& kit, Take take) {
  while (!take(ReadAnswerKey(kit))) kit.Beep(tone::kRefusal);
}

// The answer typed after the prompt; "\x1b" after Esc.
std::string ReadTyped(ConsoleKit& kit, int maxLen) {
  int extKey = 0;
  std::string typed;
  // A line that ends with an extended key is thrown away and the edit starts again; only extKey 0
  // hands the text back.
  do {
    typed = kit.EditTextLine(maxLen, colour::kWhite, colour::kBlack, extKey);
  } while (extKey != 0);
  return typed;
}

void AskOutputFile(Vel72k& program, GpsMergeSettings& settings) {
  for (;;) {
    const Status asked = program.kit.AskNewFileName(settings.outputName, settings.outputFormat,
                                                    settings.outputAction);
    if (asked.ok()) return;
    program.kit.ShowMessageBox(1, FileErrorText(asked.code, FileErrorUse::kLineSave), "", 14, 15);
    // The refused name is dropped before the next round, so it is not offered to AskNewFileName
    // again.
    settings.outputName.clear();
  }
}

// Items 2 and 3: the name of a file that must be on the disk.
void AskInputFile(Vel72k& program, std::string& name, bool dataFile) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    // Cleared on each round, because a refused name brings the prompts up again on the same rows.
    kit.ClearRows(19, 22);
    if (dataFile) {
      kit.ShowCentred("Default extension for file name is .K72", 20);
      kit.ShowCentred("for file names without extension name place . at the end", 21);
    } else {
      kit.ShowCentred("This file is not checked for its contents during entry", 20);
    }
    kit.SetTextColour(colour::kWhite, colour::kBlack);
    kit.ShowCentred(dataFile ? "Enter name of TR72K data file: " : "Enter name of GPS data file: ",
                    22);
    name = ReadTyped(kit, kInputNameLength);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    if (IsEsc(name)) {
      // The earlier name was already overwritten by the typed text, so Esc leaves the item without
      // a file instead of restoring it.
      name.clear();
      return;
    }
    // Enter on an empty line just asks again; only Esc or a name that passes the check ends the
    // loop.
    if (name.empty()) continue;
    // Done before the check, so that the name tested is the one stored. A GPS file name is kept
    // exactly as typed.
    if (dataFile) ConsoleKit::AddDefaultExtension(name, "K72");
    const GpsInputCheck check = CheckGpsInputFile(program.platform.files, name, dataFile);
    if (check == GpsInputCheck::kFits) return;
    if (check == GpsInputCheck::kMissing) {
      ShowGpsMessage(kit, "File " + name + " does not exists on the disk", "");
    } else {
      ShowGpsMessage(kit, "File " + name + " is not the TR72K with Time Stamp data file format,",
                     "check content of this file");
    }
    name.clear();
  }
}

void AskGpsFormat(ConsoleKit& kit, GpsMergeSettings& settings) {
  kit.ShowCentred("(T)rimble 4000, (A)shtech Reliance, (S)okkia GIR1000,", 20);
  kit.ShowCentred("Trimble Pathfinder ProXL/ProXR (D)os or (W)indows format", 21);
  kit.ShowCentred("(N)MEA data message GGA command,  (default is D):", 22);
  // GpsFormatOfKey stores the format itself, and its result decides whether AskKey beeps and waits
  // for another key.
  AskKey(kit, [&](char key) { return GpsFormatOfKey(key, settings.gpsFormat); });
}

void AskTimeColumn(ConsoleKit& kit, GpsMergeSettings& settings) {
  kit.ShowCentred("Column containing Time of each reading", 19);
  kit.ShowCentred("can be placed as the last column in XYZ file.", 20);
  kit.ShowCentred("This parameter can be used later at delay time correction.", 21);
  kit.ShowCentred("Place Time in XYZ file Y/N (default is Y) : ", 22);
  AskKey(kit, [&](char key) {
    if (key != 'N' && key != 'Y' && key != keys::kEnter) return false;
    // Only N, Y and Enter get this far, so anything but N means yes.
    settings.timeColumn = key != 'N';
    return true;
  });
}

void AskTimeShift(ConsoleKit& kit, GpsMergeSettings& settings) {
  kit.ShowCentred("Time Shift is applied to the recorded Polycorder (TR72K) time.", 19);
  kit.ShowCentred("If the Polycorder time is ahead of GPS time, enter negative value.", 20);
  kit.ShowCentred("If the Polycorder time is behind the GPS time, enter positive value.", 21);
  kit.ShowCentred("Enter Time Shift for Polycorder (in seconds): ", 22);
  const std::string typed = ReadTyped(kit, 9);
  // Esc sets the shift to 0, even if another value was entered earlier; text without a leading
  // number gives 0 as well.
  settings.timeShift = IsEsc(typed) ? 0.0f : static_cast<float>(LeadingNumber(typed));
}

void AskDipoleMode(ConsoleKit& kit, GpsMergeSettings& settings) {
  kit.ShowCentred("Dipoles Mode  (V)ertical or (H)orizontal (default is V):", 20);
  AskKey(kit, [&](char key) {
    if (key != 'V' && key != 'H' && key != keys::kEnter) return false;
    // Enter takes the vertical default here, as only V, H and Enter pass the test above.
    settings.dipoleMode = key == 'H' ? DipoleMode::kHorizontal : DipoleMode::kVertical;
    return true;
  });
}

void AskOrientation(ConsoleKit& kit, GpsMergeSettings& settings) {
  kit.ShowCentred("Instrument Orientation  (1) or (2)  (default is 1):", 20);
  AskKey(kit, [&](char key) {
    if (key != '1' && key != '2' && key != keys::kEnter) return false;
    settings.orientation = key == '2' ? Orientations::kSecond : Orientations::kFirst;
    return true;
  });
}

void AskComponents(ConsoleKit& kit, GpsMergeSettings& settings) {
  kit.ShowCentred("(C)onductivity, (I)nphase or (B)oth components  (default is B):", 20);
  AskKey(kit, [&](char key) {
    if (key == 'C') {
      settings.components = Components::kConductivity;
    } else if (key == 'I') {
      settings.components = Components::kInphase;
    } else if (key == 'B' || key == keys::kEnter) {
      settings.components = Components::kBoth;
    } else {
      // Any other key, including Esc and the 0 of an extended key, leaves the setting untouched
      // and makes AskKey beep.
      return false;
    }
    return true;
  });
}

}  // namespace

GpsInputCheck CheckGpsInputFile(Files& files, const std::string& name, bool dataFile) {
  // Looking first: opening a missing name for reading must not make it.
  if (!files.exists(name)) return GpsInputCheck::kMissing;
  auto opened = files.open(name, OpenMode::kInput);
  // A file that exists but cannot be opened is reported as missing too.
  if (!opened.ok()) return GpsInputCheck::kMissing;
  File& file = **opened;
  Result<int64_t> length = file.length();
  // Three bytes are refused and four accepted; an unreadable length counts as missing. The file is
  // closed on this path as well.
  if (!length.ok() || *length <= 3) {
    file.close();
    return GpsInputCheck::kMissing;
  }
  std::string first;
  // For a GPS file the short circuit skips the read, so its contents never matter.
  const bool read = !dataFile || file.readLine(first).ok();
  file.close();
  // Searching back from position 0 matches only at the very start: "GP72K V1.00" passes, "TR72K
  // V1.00" does not.
  if (dataFile && (!read || first.rfind("GP72", 0) != 0)) return GpsInputCheck::kNotTimeStamped;
  return GpsInputCheck::kFits;
}

void RunGpsItemDialogue(Vel72k& program, GpsMergeSettings& settings, int item) {
  ConsoleKit& kit = program.kit;
  // Item 10 goes without this prompt.
  if (item <= 9) kit.ShowAnswerPrompt(24, 1);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  switch (item) {
    case 1:
      AskOutputFile(program, settings);
      break;
    case 2:
      AskInputFile(program, settings.dataFileName, true);
      break;
    case 3:
      AskInputFile(program, settings.gpsFileName, false);
      break;
    case 4:
      settings.outputFormat = kit.AskContourFormat();
      break;
    case 5:
      AskGpsFormat(kit, settings);
      break;
    case 6:
      AskTimeColumn(kit, settings);
      break;
    case 7:
      AskTimeShift(kit, settings);
      break;
    case 8:
      AskDipoleMode(kit, settings);
      break;
    case 9:
      AskOrientation(kit, settings);
      break;
    // Item 10 lands here, but so would any number outside 1 to 9, so the caller must keep to the
    // menu's range.
    default:
      AskComponents(kit, settings);
      break;
  }
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

}  // namespace vel
