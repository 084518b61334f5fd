/*
 * Asks the questions about output files: the name, whether to append or overwrite, and the contour
 * format. AskNewFileName repeats its whole dialogue until a name is accepted, Esc is pressed or a
 * file operation fails. Single-key answers come through ReadAnswerKey, which makes them upper
 * case, so the callers compare capitals only.
 */
#include "core/console_kit.h"

#include <algorithm>

#include "core/held_scratch_file.h"

namespace vel {
namespace {

char UpperAscii(char c) {
  // Only a-z change; code page 437 letters such as "é" keep their byte.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = UpperAscii(c);
  return text;
}

}  // namespace

char ConsoleKit::ReadAnswerKey() {
  const std::string key = p_.keyboard.read();
  // An extended key is no answer; taking it whole keeps its scan code from
  // being read as a letter (71 Home is "G", 83 Delete is "S").
  if (key.size() != 1) return '\0';
  return UpperAscii(key[0]);
}

void ConsoleKit::AddDefaultExtension(std::string& name, std::string_view ext) {
  // Only the last part of a path counts: a dot in a folder name is no
  // extension of the file.
  const size_t nameStart = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  // In "C:\DATA.OLD\LINE1" the last dot stands before the last backslash, so the extension is
  // added. "LINE1.TXT" stays and "LINE1." loses its dot.
  const bool hasDot =
      dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
  if (!hasDot) {
    name += '.';
    name += ext;
  } else if (dot + 1 == name.size()) {
    name.pop_back();
  }
}

Status ConsoleKit::AskNewFileName(std::string& name, char kind, char& action) {
  for (;;) {
    ClearRows(20, 21);
    std::string_view ext;
    if (kind == 'S') {
      ext = "DAT";
      ShowCentred("Unless otherwise specified the default extension name is .DAT", 20);
    } else if (kind == 'G') {
      ext = "XYZ";
      ShowCentred("Unless otherwise specified the default extension name is .XYZ", 20);
    }
    SetTextColour(colour::kWhite, colour::kBlack);
    ShowCentred("Enter name for file to be created (<Esc> to exit) :", 21);
    int extKey = 0;
    // An extended key ends the editor with an empty text, which would otherwise count as an empty
    // name. The editor leaves the cursor at the start of the field, so the next pass edits in the
    // same place.
    do {
      name = EditTextLine(12, colour::kWhite, colour::kBlack, extKey);
    } while (extKey != 0);
    name = UpperAscii(name);

    if (IsEsc(name)) {
      ClearRows(20, 21);
      // The empty name is how the caller learns of Esc, since the status is Ok here as well.
      name.clear();
      return Status::Ok();
    }
    if (name.empty()) {
      Beep(tone::kRefusal);
      continue;
    }
    if (!ext.empty()) AddDefaultExtension(name, ext);
    // A running copy's points live there.
    if (IsHeldScratchFile(p_.files.hostPath(name))) {
      ShowMessageBox(2, name + " holds the entered data,", "choose another name for the file", 14,
                     15);
      continue;
    }

    Result<std::unique_ptr<File>> opened = p_.files.open(name, OpenMode::kAppend);
    if (!opened.ok()) return opened.status();
    Result<int64_t> length = (*opened)->length();
    (*opened)->close();
    if (!length.ok()) return length.status();

    // A file of 3 bytes gets 'O' without a question; one of 4 bytes is asked about.
    if (*length > 3) {
      Beep(tone::kFileExistsFirst);
      Beep(tone::kFileExistsSecond);
      SetTextColour(colour::kWhite, colour::kBlack);
      ClearRows(20, 21);
      ShowCentred("**** This file already exist on the disk ****", 20);
      ShowCentred("(A)ppend, (O)verwrite or (C)hange (default is C):", 21);
      const char answer = ReadAnswerKey();
      SetTextColour(colour::kLightGrey, colour::kBlack);
      // Every other key, Enter and extended keys included, means change: the loop asks for a new
      // name and action is left as it was.
      if (answer != 'A' && answer != 'O') continue;
      action = answer;
    } else {
      action = 'O';
    }
    ClearRows(20, 21);
    return Status::Ok();
  }
}

char ConsoleKit::AskContourFormat() {
  ClearRows(19, 20);
  // 0 stands for no answer yet. An extended key arrives as 0 too and ends in the refusal beep, so
  // the question is repeated.
  char format = 0;
  while (format == 0) {
    ShowCentred("(A)SCII generic XYZ file, (S)urfer, (G)eosoft format (default is A):", 20);
    const char key = ReadAnswerKey();
    if (key == 'G' || key == 'S' || key == 'A') {
      format = key;
    } else if (key == keys::kEnter) {
      format = 'A';
    } else {
      Beep(tone::kRefusal);
    }
  }
  ClearRows(19, 20);
  return format;
}

}  // namespace vel
