/*
 * Turns the disk files left by a transfer into data files, then reports the files that need the
 * operator's attention. ConvertCopiedFiles closes the copied list with an end mark, gets its work
 * from CopiedPairs, settles each target through CreatedName and AskOverwrite, and hands both names
 * to ConvertPolycorderFile. ShowTransferReports comes last and empties the two report lists in the
 * CopyState. NamesScratchFileOf also serves the copy menus, so the same names are refused there.
 */
#include "polycorder/copy_conversion.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "polycorder/convert_file.h"
#include "textout/scratch_guard.h"

namespace vel {

namespace {

constexpr SpeakerTone kExistsTone{100, 2};
constexpr SpeakerTone kConvertTone{60, 1};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The pairs (Polycorder name, disk file) the transfer copied.
std::vector<std::pair<std::string, std::string>> CopiedPairs(Files& files, const CopyState& state,
                                                             const std::string& singleDisk) {
  // A single transfer does not use the list: its one pair joins the requested Polycorder name with
  // the disk name passed in.
  if (!singleDisk.empty()) return {{state.requested, singleDisk}};
  std::vector<std::pair<std::string, std::string>> pairs;
  Result<std::unique_ptr<File>> list = files.open(kCopiedList, OpenMode::kInput);
  if (!list.ok()) return pairs;
  // Any failed read ends the list, as does the mark ConvertCopiedFiles appends. Listed files have
  // the same name on both sides, hence the doubled line.
  for (std::string line; (*list)->readLine(line).ok();) {
    if (line.starts_with("&")) break;
    if (!line.empty()) pairs.emplace_back(line, line);
  }
  return pairs;
}

// The data file to make of a disk file; empty when the operator gave up.
std::string CreatedName(Vel72k& program, const CopyState& state, const std::string& disk,
                        bool single) {
  ConsoleKit& kit = program.kit;
  std::string created = single && disk == state.requested && !state.createdFile.empty()
                            ? state.createdFile
                            : K72Name(disk);
  for (;;) {
    // Inside the loop, so a name typed at the question passes the same two tests. A reserved name
    // gives up this file rather than asking again.
    if (NamesScratchFileOf(program, created)) {
      ShowCopyFailure(kit, err::kPathFileAccess);
      return {};
    }
    if (FileLength(program.platform.files, created) <= 2) return created;
    kit.Beep(kExistsTone);
    std::string answer;
    if (!AskOverwrite(kit, program.platform.keyboard, created, "Give the extension name K72",
                      answer)) {
      return {};
    }
    if (answer.empty()) return created;
    created = answer;
  }
}

void ShowBoxedLines(ConsoleKit& kit, int top, int left, int right,
                    const std::vector<std::string>& head, const std::vector<std::string>& names,
                    size_t maxLines, const std::vector<std::string>& tail) {
  const size_t shown = std::min(names.size(), maxLines);
  // Counts both borders and one spare row: top 3 with two head lines, one name line and one tail
  // line gives bottom 9, with text on rows 4 to 7.
  const int bottom = top + 2 + static_cast<int>(head.size() + shown + tail.size());
  kit.DrawSingleBox(top, left, std::min(bottom, 25), right);
  int row = top + 1;
  for (const std::string& line : head) kit.ShowCentred(line, row++);
  for (size_t i = 0; i < shown; ++i) kit.ShowCentred(names[i], row++);
  for (const std::string& line : tail) kit.ShowCentred(line, row++);
  kit.platform().keyboard.read();
}

}  // namespace

bool NamesCopyTemporary(const std::string& name) {
  const std::string upper = Upper(name);
  const size_t cut = upper.find_last_of("\\/:");
  // The directory is left out of the comparison, so the names are reserved in every directory; the
  // two constants have to be in upper case to match.
  const std::string bare = cut == std::string::npos ? upper : upper.substr(cut + 1);
  return bare == kDirectoryCopy || bare == kCopiedList;
}

bool NamesScratchFileOf(Vel72k& program, const std::string& name) {
  return NamesCopyTemporary(name) || NamesScratchFile(program, name);
}

// The name typed is not checked here, so a caller must test the answer itself, as CreatedName does
// by looping.
bool AskOverwrite(ConsoleKit& kit, Keyboard& keyboard, const std::string& name,
                  const std::string& hint, std::string& answer) {
  kit.SaveScreenBlock(10, 18, 5, 75, false);
  kit.DrawSingleBox(10, 5, 18, 75);
  kit.ShowCentred("   File " + name + " already exists on the disk  ", 12);
  kit.ShowCentred("(O)verwrite or any other key to change name", 13);
  const std::string key = keyboard.read();
  answer.clear();
  bool going = true;
  if (key != "O" && key != "o") {
    kit.ShowCentred(hint, 16);
    for (;;) {
      kit.ClearRows(15, 15);
      kit.PrintAt(15, 10, "Enter new file name (<Esc> to exit): ");
      int extKey = 0;
      answer = kit.EditTextLine(18, colour::kWhite, colour::kBlack, extKey);
      kit.SetTextColour(colour::kLightGrey, colour::kBlack);
      if (IsEsc(answer)) {
        answer.clear();
        going = false;
        // Leaves the loop, not the function, so that the saved screen block is put back below.
        break;
      }
      if (!answer.empty() && extKey == 0) break;
    }
  }
  kit.SaveScreenBlock(10, 18, 5, 75, true);
  return going;
}

Status ConvertCopiedFiles(Vel72k& program, CopyState& state, const std::string& singleDisk) {
  ConsoleKit& kit = program.kit;
  Files& files = program.platform.files;
  // Must run before CopiedPairs reads the list. The handle lives only for this statement, so it is
  // released before the list is opened again.
  if (Result<std::unique_ptr<File>> list = files.open(kCopiedList, OpenMode::kAppend); list.ok()) {
    (*list)->write("&\r\n");
  }
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.ShowCentred("Converting Polycorder format to VEL72K format", 24);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  const bool single = !singleDisk.empty();
  for (const auto& [polycorderName, disk] : CopiedPairs(files, state, singleDisk)) {
    // Less than 2 bytes counts as nothing received: what is there is deleted, and just a single
    // transfer tells the operator and waits for a key.
    if (FileLength(files, disk) < 2) {
      if (files.exists(disk)) files.remove(disk);
      if (single) {
        kit.ShowCentred("File " + disk + " does not exist", 21);
        kit.ShowCentred("any key to continue...", 22);
        program.platform.keyboard.read();
      }
      continue;
    }
    const std::string created = CreatedName(program, state, disk, single);
    // Giving up skips just this file, while a failed conversion below ends the whole batch before
    // the reports.
    if (created.empty()) continue;
    kit.ClearRows(20, 22);
    kit.Beep(kConvertTone);
    kit.ShowCentred("Converting " + polycorderName + " to " + created, 21);
    if (Status st = ConvertPolycorderFile(program, disk, created); !st.ok()) return st;
  }
  kit.ClearRows(20, 22);
  kit.ClearRow(24, 1);
  ShowTransferReports(program, state);
  return Status::Ok();
}

void ShowTransferReports(Vel72k& program, CopyState& state) {
  ConsoleKit& kit = program.kit;
  if (!state.missing.empty()) {
    ShowBoxedLines(kit, 3, 1, 80,
                   {"Following files are listed in DIRFILE but do not exist in the Polycorder",
                    "(they were probably erased using Mode 4-2)"},
                   PackNames(state.missing, 68), 20, {"press any key to continue..."});
  }
  if (!state.otherInstruments.empty()) {
    std::vector<std::string> codes;
    // Codes are two characters with one between them: "AB CD" is cut at 0 and 3. The bound also
    // takes a last code with nothing after it.
    for (size_t at = 0; at + 2 <= state.otherInstruments.size(); at += 3) {
      codes.push_back(state.otherInstruments.substr(at, 2));
    }
    ShowBoxedLines(kit, 6, 4, 76,
                   {"Following files were acquired using other than TR72K instrument."},
                   PackNames(codes, 68), 12,
                   {"Above files may not be properly copied to the disk",
                    "and they can not be converted using corresponding VEL program",
                    "  press any key to continue...  "});
  }
  state.missing.clear();
  state.otherInstruments.clear();
}

}  // namespace vel
