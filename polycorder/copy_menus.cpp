/*
 * Runs the screens for copying files from the Polycorder over a serial port, in a fast or a slow
 * form chosen once at the start. CopyFromPolycorder keeps the choices in one CopyState: each turn
 * draws the menu from it, RunMenu gives an item number, and RunFastItem or RunSlowItem changes the
 * state, starts a transfer through Copy, or ends the menu with a result. The questions write on
 * the rows below the menu and leave their text to the next redraw. Files the operator agrees to
 * overwrite are deleted at the answer, before a transfer starts.
 */
#include "polycorder/copy_menus.h"

#include <cctype>

#include "polycorder/copy_conversion.h"
#include "polycorder/fast_transfer.h"

namespace vel {

namespace {

constexpr SpeakerTone kOptionRefused{50, 1};
constexpr SpeakerTone kStoreExists{100, 3};

// The numbers index the label tables, whose entry 0 is a blank, and follow the rows drawn by
// DrawFastMenu and DrawSlowMenu. An item added here needs its label, its drawn row, a case and a
// new count in the grid.
enum FastItem { kPolyName = 1, kDisk, kCreated, kPort, kCopy, kReturn, kEnd };
enum SlowItem { kSlowDisk = 1, kSlowCreated, kSlowPort, kSlowCopy, kSlowReturn, kSlowEnd };

// Static because the menu grid is given the address of the vector, which must outlive the menu.
const std::vector<std::string>& FastLabels() {
  static const std::vector<std::string> labels{"",
                                               "Polycorder file name",
                                               "Disk file in Polycorder format",
                                               "Created file in VEL72K format",
                                               "Serial port",
                                               "C O P Y   F I L E S ",
                                               "Return to Main Menu",
                                               "End program"};
  return labels;
}

const std::vector<std::string>& SlowLabels() {
  static const std::vector<std::string> labels{"",
                                               "File name to store data",
                                               "Created file in VEL72K format",
                                               "Serial port",
                                               "C O P Y   F I L E S ",
                                               "Return to Main Menu",
                                               "End program"};
  return labels;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The entry box: Esc chooses the slow mode.
bool ChooseFastMode(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.OpenMenuScreen(0, 0, 0, 0, 0, 0);
  kit.screen().clear();
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.DrawSingleBox(12, 22, 19, 58);
  kit.ShowCentred("To go to", 14);
  kit.ShowCentred("SLOW DUMPING MODE", 15);
  kit.ShowCentred("press Esc key", 16);
  kit.ShowCentred("otherwise any key to continue", 17);
  const bool fast = !IsEsc(program.platform.keyboard.read());
  // The fast text has three more lines (19 to 21), so its box ends at 24 with the prompt on row
  // 23; the slow box ends at 20 with the prompt on 19. Either one covers the first box, rows 12 to
  // 19.
  const int bottom = fast ? 24 : 20;
  kit.DrawSingleBox(10, 16, bottom, 64);
  kit.ShowCentred("Set Polycorder (Mode 5-2) communication", 12);
  kit.ShowCentred("Baud rate   - 9600", 13);
  kit.ShowCentred("Data Bits   - 8   ", 14);
  kit.ShowCentred("Parity      - N   ", 15);
  kit.ShowCentred("Mating call - <CR>", 16);
  kit.ShowCentred("              (type CTL 0 1 3)", 17);
  kit.ShowCentred(" ", 18);
  if (fast) {
    kit.ShowCentred("Then run Polycorder program DUMP72K", 19);
    kit.ShowCentred("and wait for prompt READY", 20);
    kit.ShowCentred("(from now on Polycorder is driven by PC),", 21);
  }
  kit.ShowCentred("press any key to continue...", bottom - 1);
  program.platform.keyboard.read();
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  return fast;
}

void ShowNames(ConsoleKit& kit, const std::vector<std::string>& names, int firstRow, int lastRow) {
  int row = firstRow;
  for (const std::string& line : PackNames(names, 64)) {
    // Lines past lastRow are dropped without a sign; the fast menu has room for five, the slow one
    // for six.
    if (row > lastRow) break;
    kit.ShowCentred(line, row++);
  }
}

void DrawFastMenu(ConsoleKit& kit, const CopyState& s) {
  kit.OpenMenuScreen(11, 19, 23, 3, 0, 0);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("***  VEL72KRT    Fast File Copy from the Polycorder  ***", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (!s.copied.empty()) {
    kit.ShowCentred("Files copied from Polycorder", 4);
    ShowNames(kit, s.copied, 5, 9);
  }
  // Rows 12 to 18 must stay in step with the first row and item count of the grid in
  // CopyFromPolycorder (12 and 7 here, 13 and 6 for the slow menu), or the highlight falls on the
  // wrong line.
  kit.PrintAt(12, 17, "Polycorder file name            : " + s.requested);
  kit.PrintAt(13, 17, "Disk file in Polycorder format  : " + (s.all() ? "As above" : s.diskFile));
  kit.PrintAt(14, 17, "Created file in VEL72K format   : " + (s.all() ? "*.K72" : s.createdFile));
  kit.PrintAt(15, 17, "Serial port                     : " + s.port);
  kit.PrintAt(16, 17, "C O P Y   F I L E S ");
  kit.PrintAt(17, 17, "Return to Main Menu");
  kit.PrintAt(18, 17, "End Program");
}

void DrawSlowMenu(ConsoleKit& kit, const CopyState& s) {
  kit.OpenMenuScreen(12, 19, 23, 4, 0, 0);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred("***  VEL72KRT   Copy Files from Polycorder  ***", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ShowCentred("Slow Mode", 3);
  if (!s.copied.empty()) {
    kit.ShowCentred("List of transmitted files from Polycorder", 5);
    ShowNames(kit, s.copied, 6, 11);
  }
  // The former pair uses rows 20 to 22, the same rows as the questions, so AskStoreFile and
  // AskCreatedFile clear them first.
  if (!s.formerDisk.empty()) {
    kit.SetTextColour(colour::kMagenta, colour::kBlack);
    kit.ShowCentred("Formerly", 20);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.PrintAt(21, 22, "Transmitted file             : " + s.formerDisk);
    kit.PrintAt(22, 22, "Created file in VEL72K format: " + s.formerCreated);
  }
  kit.PrintAt(13, 17, "File name to store data      : " + s.diskFile);
  kit.PrintAt(14, 17, "Created file in VEL72K format: " + s.createdFile);
  kit.PrintAt(15, 17, "Serial port                  : " + s.port);
  kit.PrintAt(16, 17, "C O P Y   F I L E S ");
  kit.PrintAt(17, 17, "Return to Main Menu");
  kit.PrintAt(18, 17, "End Program");
}

void OptionNotValid(ConsoleKit& kit, Keyboard& keyboard) {
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(20, 10, "Option not valid if ALL files listed in the Polycorder");
  kit.PrintAt(21, 10, "are to be transferred to PC");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.PrintAt(22, 10, "any key to continue...");
  kit.Beep(kOptionRefused);
  keyboard.read();
}

// An entry that ends with an extended key is dropped and comes back empty, which callers treat
// like a bare ENTER.
std::string Edit(ConsoleKit& kit, int maxLen) {
  int extKey = 0;
  std::string text = kit.EditTextLine(maxLen, colour::kWhite, colour::kBlack, extKey);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  return extKey != 0 ? std::string() : text;
}

void AskPolycorderName(ConsoleKit& kit, CopyState& s) {
  kit.PrintAt(20, 10, "Specified below file will be sent to the Polycorder");
  kit.PrintAt(21, 10, "Enter ALL or press <ENTER> to dump all files listed in DIRFILE");
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.ShowCentred("   Type using same case as in the logger, usually UPPER case   ", 24);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(22, 10, "Enter file (<ENTER> all, <Esc> exit): ");
  const std::string name = Edit(kit, 12);
  if (IsEsc(name)) return;
  // Just these two spellings mean everything: the case of a name is kept for the logger, so "All"
  // is taken as a file of that name.
  if (name.empty() || name == "ALL" || name == "all") {
    s.requested = "ALL";
    s.diskFile.clear();
    s.createdFile = "*.K72";
    return;
  }
  // A new Polycorder name resets both file names, so earlier choices for them are lost: "RUN1"
  // also becomes the disk file.
  s.requested = name;
  s.diskFile = name;
  s.createdFile = K72Name(name);
}

// The question about an existing file of the menus: true for O.
bool OverwriteAnswer(Vel72k& program, const std::string& first) {
  ConsoleKit& kit = program.kit;
  kit.PlainBeep();
  kit.ClearRows(21, 22);
  kit.ShowCentred(first, 21);
  kit.ShowCentred("(O)verwrite or any other key to change names :", 22);
  const std::string key = program.platform.keyboard.read();
  return key == "O" || key == "o";
}

void AskDiskFile(Vel72k& program, CopyState& s) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ClearRows(20, 22);
    kit.PrintAt(20, 10, "Program will create disk file with the specified name");
    kit.PrintAt(21, 10, "Press <ENTER> if Polycorder's names are desired.");
    kit.PrintAt(22, 10, "Enter file name (<Esc> to exit): ");
    std::string name = Edit(kit, 12);
    if (IsEsc(name)) return;
    if (name.empty()) name = s.requested;
    if (NamesScratchFileOf(program, name)) {
      ShowCopyFailure(kit, err::kPathFileAccess);
      continue;
    }
    // Any content at all calls for the question, unlike the created file, which may hold up to 5
    // bytes before it is asked about.
    if (FileLength(program.platform.files, name) > 0) {
      if (!OverwriteAnswer(program, "File already exist on the disk.")) continue;
      program.platform.files.remove(name);
    }
    s.diskFile = name;
    return;
  }
}

// The created-file question of both menus; false after Esc.
bool AskCreatedFile(Vel72k& program, CopyState& s) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ClearRows(20, 22);
    kit.PrintAt(21, 10, "Enter file to be created in VEL72K format");
    kit.PrintAt(22, 10, "Enter file name");
    // Continues the prompt above, whose 15 characters from column 10 end at column 24.
    kit.PrintAt(22, 25, s.createdFile.empty() ? ": " : " (default is " + s.createdFile + "): ");
    std::string name = Edit(kit, 18);
    if (IsEsc(name)) return false;
    if (name.empty()) name = s.createdFile;
    if (name.empty()) {
      kit.Beep(tone::kRefusal);
      continue;
    }
    if (NamesScratchFileOf(program, name)) {
      ShowCopyFailure(kit, err::kPathFileAccess);
      continue;
    }
    // Files of up to 5 bytes are taken as empty and pass without the question; a longer one is
    // deleted once the operator agrees.
    if (FileLength(program.platform.files, name) > 5) {
      if (!OverwriteAnswer(program, "   File " + name + " already exists   ")) continue;
      program.platform.files.remove(name);
    }
    s.createdFile = name;
    return true;
  }
}

// The slow menu's store file: C keeps an existing file and asks again.
void AskStoreFile(Vel72k& program, CopyState& s) {
  ConsoleKit& kit = program.kit;
  for (;;) {
    kit.ClearRows(20, 22);
    kit.PrintAt(21, 20, "File name to store data (<Esc> to exit): ");
    const std::string typed = Edit(kit, 18);
    if (IsEsc(typed)) {
      // Empties the store name, so the copy item refuses to run until one is given; in
      // AskDiskFile, by contrast, Esc keeps the old name.
      s.diskFile.clear();
      return;
    }
    const std::string name = Upper(typed);
    if (name.empty()) continue;
    if (NamesScratchFileOf(program, name)) {
      ShowCopyFailure(kit, err::kPathFileAccess);
      continue;
    }
    if (FileLength(program.platform.files, name) > 1) {
      kit.Beep(kStoreExists);
      kit.SetTextColour(colour::kWhite, colour::kBlack);
      kit.PrintAt(22, 5,
                  " File " + name + " already exist  (O)verwrite or (C)hange   (default is O) :");
      kit.SetTextColour(colour::kLightGrey, colour::kBlack);
      const std::string key = program.platform.keyboard.read();
      // Here every key but C means overwrite, the reverse of OverwriteAnswer, where only O does.
      if (key == "C" || key == "c") continue;
      program.platform.files.remove(name);
    }
    s.diskFile = name;
    s.createdFile = K72Name(name);
    if (FileLength(program.platform.files, s.createdFile) > 5) {
      // The default data file is there already: O replaces it, any other
      // key asks for another name.
      if (OverwriteAnswer(program, "   File " + s.createdFile + " already exists   ")) {
        program.platform.files.remove(s.createdFile);
      } else if (!AskCreatedFile(program, s)) {
        // Esc at that question leaves no data file name; the store file stays chosen, but the copy
        // item refuses to run until the created-file item is answered.
        s.createdFile.clear();
      }
    }
    return;
  }
}

// Runs one chosen item that is no transfer; true when the menu ends.
bool LeaveWith(Vel72k& program, OpResult& result, OpResult chosen) {
  // The guard in CopyFromPolycorder does this again as the menu returns, so the removal must
  // tolerate files that are already gone.
  RemoveCopyTemporaries(program.platform.files);
  result = chosen;
  return true;
}

// The copy item of either menu: refused until its files are named, then
// the transfer, whose failure has its message.
void Copy(Vel72k& program, CopyState& s, bool specified, Status (*transfer)(Vel72k&, CopyState&)) {
  // Both transfers share one signature, so each menu passes its own function in. A failure is
  // shown and the menu goes on, with the state as the transfer left it.
  if (!specified) {
    program.kit.ShowMessageBox(1, "Files are not specified", "", 10, 16);
  } else if (Status st = transfer(program, s); !st.ok()) {
    ShowCopyFailure(program.kit, st.code);
  }
}
bool RunFastItem(Vel72k& program, CopyState& s, int item, OpResult& result) {
  ConsoleKit& kit = program.kit;
  Keyboard& keyboard = program.platform.keyboard;
  switch (item) {
    case kPolyName:
      AskPolycorderName(kit, s);
      break;
    case kDisk:
      // ALL takes its names from the Polycorder, so a single disk or data file name has no meaning
      // there.
      if (s.all()) {
        OptionNotValid(kit, keyboard);
      } else {
        AskDiskFile(program, s);
      }
      break;
    case kCreated:
      if (s.all()) {
        OptionNotValid(kit, keyboard);
      } else {
        AskCreatedFile(program, s);
      }
      break;
    case kPort:
      s.port = AskSerialPort(kit, keyboard, 21, tone::kRefusal);
      break;
    case kCopy:
      // The Polycorder name alone is enough here: ALL leaves the disk name empty, so testing that
      // as the slow menu does would refuse every such copy.
      Copy(program, s, !s.requested.empty(), FastTransfer);
      break;
    case kReturn:
      return LeaveWith(program, result, OpResult::kMainMenu);
    case kEnd:
      return LeaveWith(program, result, OpResult::kEndProgram);
    default:
      break;
  }
  return false;
}

bool RunSlowItem(Vel72k& program, CopyState& s, int item, OpResult& result) {
  ConsoleKit& kit = program.kit;
  switch (item) {
    case kSlowDisk:
      AskStoreFile(program, s);
      break;
    case kSlowCreated:
      AskCreatedFile(program, s);
      break;
    case kSlowPort:
      s.port = AskSerialPort(kit, program.platform.keyboard, 21, tone::kRefusal);
      break;
    case kSlowCopy:
      // Both names are needed, since AskStoreFile can leave either one empty.
      Copy(program, s, !s.diskFile.empty() && !s.createdFile.empty(), SlowTransfer);
      break;
    case kSlowReturn:
      return LeaveWith(program, result, OpResult::kMainMenu);
    case kSlowEnd:
      return LeaveWith(program, result, OpResult::kEndProgram);
    default:
      break;
  }
  return false;
}

}  // namespace

std::string AskSerialPort(ConsoleKit& kit, Keyboard& keyboard, int row, SpeakerTone refusal,
                          const char* hint) {
  // Clears rows 20 to 23, so row has to lie from 20 to 22 for the question and the hint under it
  // to start on blank rows.
  kit.ClearRows(20, 23);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(row, 10, "Select port COM(1), COM(2), COM(3) or COM(4) (default is 1)");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  if (hint) kit.PrintAt(row + 1, 10, hint);
  // There is no way out without a port: ENTER and 1 give "COM1", 3 gives "COM3", and other keys,
  // Esc included, beep and wait again.
  for (;;) {
    const std::string key = keyboard.read();
    if (IsEnter(key) || key == "1") return "COM1";
    if (key == "2" || key == "3" || key == "4") return "COM" + key;
    kit.Beep(refusal);
  }
}

void CopyFromPolycorder(Vel72k& program, OpResult& result) {
  // However the screens are left (also when a scripted run ends in them),
  // the temporary files go with them.
  struct TemporariesGuard {
    Files& files;
    ~TemporariesGuard() { RemoveCopyTemporaries(files); }
  } guard{program.platform.files};
  CopyState s;
  s.fast = ChooseFastMode(program);
  ConsoleKit& kit = program.kit;
  const MenuGrid grid{s.fast ? 12 : 13,
                      17,
                      0,
                      s.fast ? 7 : 6,
                      s.fast ? &FastLabels() : &SlowLabels(),
                      colour::kLightGrey,
                      colour::kBlack};
  // Kept outside the loop so the highlight need not return to the first item after each redraw.
  MenuHighlight at = MenuHighlight::First(grid);
  for (;;) {
    if (s.fast) {
      DrawFastMenu(kit, s);
    } else {
      DrawSlowMenu(kit, s);
    }
    kit.SetTextColour(colour::kBlack, colour::kLightGrey);
    kit.ShowCentred("     Use arrow keys to select mode and <ENTER> to execute     ", 24);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.ShowHighlight(grid, at);
    const int item = kit.RunMenu(grid, at);
    // Takes the hint away before the item runs, as AskPolycorderName writes its own on the same
    // row.
    kit.ClearRow(24, 1);
    const bool done =
        s.fast ? RunFastItem(program, s, item, result) : RunSlowItem(program, s, item, result);
    if (done) return;
  }
}

}  // namespace vel
