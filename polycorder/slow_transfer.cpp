#include "core/number_text.h"
#include "polycorder/convert_file.h"
#include "polycorder/copy_menus.h"

namespace vel {

namespace {

// How long a line of the Polycorder's own output may take.
constexpr int kItemTimeoutMs = 10000;

std::string Cleaned(const std::string& line) {
  std::string text;
  for (const char c : line) {
    if (c != '|' && c != '\n') text += c;
  }
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void ShowItem(ConsoleKit& kit, int width, int number, const std::string& text) {
  kit.PrintAt(21, 30, std::string(static_cast<size_t>(width), ' '));
  kit.PrintAt(21, 30, NumberOutput(static_cast<float>(number)) + "  " + text);
}

// The instructions before the copy; false after Esc.
bool ReadyToCopy(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  kit.PrintAt(20, 6, "<Esc> to exit or Set POLYCORDER MODE to 2-2 (unless already done),");
  kit.PrintAt(21, 6, "select file (use arrow key or type) and press Polycorder <ENTER>,");
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(22, 6, "wait ");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.PrintAt(22, 11, "until Polycorder display will be changed, then press any key in PC");
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.ShowCentred("  After above is done, the lines of transmitted file should be displayed  ", 24);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  const std::string key = program.platform.keyboard.read();
  kit.ClearRows(20, 22);
  kit.ClearRow(24, 1);
  return !IsEsc(key);
}

Status CopyLines(Vel72k& program, SerialPort& port, File& out) {
  ConsoleKit& kit = program.kit;
  int width = 12;
  for (int k = 1; k <= 3; ++k) {
    if (Status st = port.write("A", false); !st.ok()) return st;
    Result<std::string> item = port.readItem(kItemTimeoutMs);
    if (!item.ok()) return item.status();
    std::string text = *item;
    if (k == 1) text += ":" + program.platform.clock.date().substr(6, 4);
    if (k == 3 && text.starts_with("@G")) width = 22;
    kit.ClearRows(21, 21);
    ShowItem(kit, 20, k, text);
    if (Status st = out.write(text + "\r\n"); !st.ok()) return st;
  }
  for (int number = 4;; ++number) {
    if (Status st = port.write("A", false); !st.ok()) return st;
    Result<std::string> line = port.readLine(kItemTimeoutMs);
    if (!line.ok()) return line.status();
    const std::string& raw = *line;
    const std::string text = Cleaned(raw);
    if (text.starts_with("&") || text.ends_with("&") || raw.starts_with("&")) {
      return out.write("&\r\n");
    }
    if (text.starts_with("$G") || text.starts_with("$S")) continue;
    if (Status st = out.write(text + "\r\n"); !st.ok()) return st;
    ShowItem(kit, width, number, text);
  }
}

}  // namespace

Status SlowTransfer(Vel72k& program, CopyState& state) {
  ConsoleKit& kit = program.kit;
  if (!ReadyToCopy(program)) return Status::Ok();
  Result<std::unique_ptr<File>> out =
      program.platform.files.open(state.diskFile, OpenMode::kOutput);
  if (!out.ok()) return out.status();
  kit.SetTextColour(colour::kBlack, colour::kLightGrey);
  kit.ShowCentred("  File " + state.diskFile + " is transmitted  ", 24);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  Result<std::unique_ptr<SerialPort>> port =
      program.platform.serial.open(state.port + ":9600,N,8,1,RS,DS");
  if (!port.ok()) return port.status();
  if (Status st = CopyLines(program, **port, **out); !st.ok()) return st;
  if (Status st = (*out)->close(); !st.ok()) return st;
  port->reset();
  state.formerDisk = state.diskFile;
  state.formerCreated = state.createdFile;
  state.copied.push_back(state.diskFile);
  kit.ClearRows(20, 22);
  kit.ClearRow(24, 1);
  kit.Beep(60, 1);
  kit.ShowCentred("Converting " + state.diskFile + " to " + state.createdFile, 21);
  if (Status st = ConvertPolycorderFile(program, state.diskFile, state.createdFile); !st.ok()) {
    return st;
  }
  kit.Beep(70, 2);
  kit.Beep(80, 5);
  kit.Beep(50, 7);
  state.diskFile.clear();
  state.createdFile.clear();
  return Status::Ok();
}

}  // namespace vel
