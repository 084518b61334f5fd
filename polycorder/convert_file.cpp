/*
 * Converts Polycorder text files into VEL72K data files, one by one or from a full-screen
 * dialogue. ConversionScreen loops over AskSource, AskTarget and ConvertPolycorderFile and lists
 * each success; an empty name from either question means Esc and ends the screen.
 * ConvertPolycorderFile is also a way in: with an empty source it opens the screen, which calls it
 * back with names that are not empty. AskSource reads a file once to check it, and the conversion
 * reads it again.
 */
#include "polycorder/convert_file.h"

#include "platform/keyboard.h"
#include "polycorder/conversion_file_list.h"
#include "polycorder/polycorder_conversion.h"
#include "polycorder/polycorder_error_text.h"
#include "textout/scratch_guard.h"

namespace vel {

namespace {

constexpr int kNameLength = 28;

// Cuts after the last backslash, slash or colon, so "A:RUN1.DAT" gives "RUN1.DAT"; a name without
// one of these is returned whole.
std::string BareName(const std::string& name) {
  const size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Where the conversions made so far are listed: 14 a column, left of the
// line first, then right, then left again.
struct ConversionList {
  int count = 0;
  void Add(ConsoleKit& kit, const std::string& source, const std::string& target) {
    // The 16th conversion has count 15, so it goes to row 7 in the right column (43); the 29th has
    // k 0 again and overwrites row 6 on the left.
    const int k = count % 28;
    ++count;
    const int row = k % 14 + 6;
    const int col = k < 14 ? 5 : 43;
    // Blanks the slot first, as a shorter pair would leave letters of the older one. From column 5
    // the 35 blanks end at 39, just short of the dividing line at 40.
    kit.PrintAt(row, col, std::string(35, ' '));
    kit.PrintAt(row, col, source.substr(0, 14));
    kit.PrintAt(row, col + 15, std::string(1, static_cast<char>(26)));
    kit.PrintAt(row, col + 18, target.substr(0, 14));
  }
};

void DrawConversionScreen(ConsoleKit& kit) {
  kit.OpenMenuScreen(5, 0, 0, 20, 23, 0);
  for (int row = 6; row <= 19; ++row) kit.PrintAt(row, 40, std::string(1, static_cast<char>(179)));
  kit.PrintAt(5, 40, std::string(1, static_cast<char>(209)));
  kit.PrintAt(20, 40, std::string(1, static_cast<char>(193)));
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("***  VEL72KRT  File Conversion Menu  ***", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ShowCentred("Converts Polycorder data files to VEL72K file format", 4);
}

void ShowFailure(ConsoleKit& kit, int code) {
  kit.ShowMessageBox(1, PolycorderErrorText(code) + " (" + std::to_string(code) + ")", "", 10, 10);
}

// Asks for the file to convert until one is a Polycorder data file; empty
// after Esc.
std::string AskSource(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  bool keepNote = false;  // the F1 window's note on row 22 stays for the next entry
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.ClearRow(20, 3);
    kit.PrintAt(20, 3, "  Current Directory: " + program.platform.files.currentDirectory());
    // The directory text can run over column 40, so the foot of the dividing line is drawn after
    // it.
    kit.PrintAt(20, 40, std::string(1, static_cast<char>(193)));
    kit.ClearRows(21, keepNote ? 21 : 22);
    keepNote = false;
    kit.ClearRow(24, 1);
    kit.ShowCentred("<F1> list data files     <Esc> exit", 24);
    kit.PrintAt(21, 6, "Polycorder file to be converted: ");
    int extKey = 0;
    const std::string name = kit.EditTextLine(kNameLength, colour::kWhite, colour::kBlack, extKey);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    if (extKey == scan::kF1) {
      keepNote = !ShowConversionFileList(kit, program.platform.files);
      continue;
    }
    if (IsEsc(name)) return {};
    if (name.empty()) continue;
    Result<std::vector<std::string>> lines = ReadTextLines(program.platform.files, name);
    if (!lines.ok()) {
      ShowFailure(kit, lines.code());
      continue;
    }
    // The signature is on the third line; the size test has to come first, since a shorter file
    // has no element 2.
    if (lines->size() < 3 || !HasPolycorderSignature((*lines)[2])) {
      kit.PlainBeep();
      kit.ShowMessageBox(1, "This is not TR72KRT data file", "", 5, 15);
      continue;
    }
    return name;
  }
}

// True when the operator lets an existing file be overwritten.
bool MayOverwrite(Vel72k& program, const std::string& target) {
  ConsoleKit& kit = program.kit;
  kit.PlainBeep();
  // SaveScreenBlock takes top, bottom, left, right, while DrawSingleBox takes top, left, bottom,
  // right; both calls cover the same area.
  kit.SaveScreenBlock(10, 15, 10, 70, false);
  kit.DrawSingleBox(10, 10, 15, 70);
  kit.ShowCentred(">>>   File " + target + " already exists   <<<", 12);
  kit.ShowCentred("(O)verwrite or any other key to change names :", 13);
  const std::string key = program.platform.keyboard.read();
  kit.SaveScreenBlock(10, 15, 10, 70, true);
  return key == "O" || key == "o";
}

// Asks for the file to create; empty after Esc.
std::string AskTarget(Vel72k& program, const std::string& source) {
  ConsoleKit& kit = program.kit;
  const std::string fallback = DefaultConvertedName(source);
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.ClearRow(24, 1);
    kit.ShowCentred("<Esc> exit", 24);
    kit.ClearRows(22, 22);
    kit.PrintAt(22, 6, "File to be created (default is " + fallback + "): ");
    int extKey = 0;
    std::string target = kit.EditTextLine(kNameLength, colour::kWhite, colour::kBlack, extKey);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    if (IsEsc(target)) return {};
    if (extKey != 0) continue;
    // The default is filled in before the checks, so it is tested like a typed name.
    if (target.empty()) target = fallback;
    if (NamesScratchFile(program, target)) {
      ShowFailure(kit, err::kPathFileAccess);
      continue;
    }
    Files& files = program.platform.files;
    if (files.exists(target)) {
      auto file = files.open(target, OpenMode::kInput);
      const int64_t length = file.ok() ? (*file)->length().value() : 0;
      // Up to 2 bytes count as an empty file and pass without the question, and so does a file
      // that cannot be opened, whose length is taken as 0.
      if (length > 2 && !MayOverwrite(program, target)) continue;
    }
    return target;
  }
}

}  // namespace

Result<std::vector<std::string>> ReadTextLines(Files& files, const std::string& name) {
  Result<std::unique_ptr<File>> file = files.open(name, OpenMode::kInput);
  if (!file.ok()) return file.status();
  std::vector<std::string> lines;
  for (std::string line;;) {
    const Status st = (*file)->readLine(line);
    // Both codes end the loop with the lines read so far kept; another failure drops them and
    // returns its status.
    if (st.code == err::kInputPastEnd || st.code == err::kPathFileAccess) break;
    if (!st.ok()) return st;
    lines.push_back(line);
  }
  (*file)->close();
  return lines;
}

std::string DefaultConvertedName(const std::string& source) {
  const std::string bare = BareName(source);
  // Without a dot, find gives npos and the whole name stays: "RUN1" becomes "RUN1.K72". The
  // directory is dropped, so the default lies in the current one.
  return bare.substr(0, bare.find('.')) + ".K72";
}

Status ConvertPolycorderFile(Vel72k& program, const std::string& source,
                             const std::string& target) {
  if (source.empty()) {
    ConversionScreen(program);
    return Status::Ok();
  }
  Result<std::vector<std::string>> lines = ReadTextLines(program.platform.files, source);
  if (!lines.ok()) return lines.status();
  // All lines are in memory before the target is written. The beep follows a failed write too, but
  // not a failed read.
  const Status st = program.platform.files.replaceWhole(target, ConvertPolycorderLines(*lines));
  program.kit.PlainBeep();
  return st;
}

void ConversionScreen(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  DrawConversionScreen(kit);
  ConversionList list;
  for (;;) {
    const std::string source = AskSource(program);
    if (source.empty()) return;
    const std::string target = AskTarget(program, source);
    if (target.empty()) return;
    kit.ClearRows(21, 21);
    kit.PrintAt(21, 6, "Converting " + source + " to " + target);
    const Status st = ConvertPolycorderFile(program, source, target);
    if (!st.ok()) {
      ShowFailure(kit, st.code);
      continue;
    }
    list.Add(kit, source, target);
  }
}

}  // namespace vel
