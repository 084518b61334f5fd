#include "polycorder/upload_to_polycorder.h"

#include <cctype>

#include "core/number_text.h"
#include "polycorder/convert_file.h"
#include "polycorder/copy_menus.h"
#include "polycorder/copy_state.h"

namespace vel {

namespace {

constexpr SpeakerTone kMissingTone{100, 2};
constexpr const char* kDoneTune = "L16T200CEGCEGCEGCEGC";
// How long the Polycorder may take to ask for the next line.
constexpr int kRequestTimeoutMs = 30000;

struct UploadSettings {
  std::string port = "COM1";
  std::string baud = "9600";
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void DrawUploadScreen(ConsoleKit& kit) {
  kit.OpenMenuScreen(8, 19, 0, 0, 0, 0);
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.ShowCentred(" ****  VEL72KRT   Load Polycorder from PC  ****", 2);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.ShowCentred("Set Polycorder (Mode 5-2) to", 4);
  kit.ShowCentred("Baud Rate 9600, Data Bits 8, Parity N and Mating Call CR", 5);
  kit.SetTextColour(colour::kRed, colour::kBlack);
  kit.ShowCentred("(To enter <CR> in Polycorder (ASCII number 13), use keys: CTL 0 1 3)", 6);
  kit.ShowCentred("(<CR> is represented on Polycorder display as a left arrow)", 7);
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.PrintAt(9, 4, "Files to upload:");
  kit.PrintAt(11, 15, "FORM72K.600 - Format file");
  kit.PrintAt(12, 15, "TR72KRT     - Program TR72KRT for Polycorder");
  kit.ShowCentred("Load format files only when the Polycorder is reset.", 14);
  kit.ShowCentred("Format file must be loaded prior to TR72KRT file.", 15);
}

std::string AskBaud(ConsoleKit& kit, Keyboard& keyboard) {
  kit.ClearRows(20, 23);
  kit.PrintAt(21, 10, "Select Baud Rate (press corresponding key - default is 9600)");
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(22, 10, "(1) 19200, (2) 9600, (3) 4800, (4) 2400, (5) 1200,  (6) 300");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  static const char* kRates[] = {"19200", "9600", "4800", "2400", "1200", "300"};
  for (;;) {
    const std::string key = keyboard.read();
    if (IsEnter(key)) return "9600";
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return kRates[key[0] - '1'];
    kit.Beep(tone::kPlotRefusal);
  }
}

// Sends the lines as the Polycorder asks for them, to the line "#".
Status SendLines(Vel72k& program, SerialPort& port, const std::vector<std::string>& lines,
                 const std::string& countText) {
  ConsoleKit& kit = program.kit;
  size_t next = 0;
  for (int items = 1;; ++items) {
    Result<std::string> item = port.readItem(kRequestTimeoutMs);
    if (!item.ok()) return item.status();
    if (items == 1) {
      kit.PrintAt(24, 24, "transmitting line :");
      kit.PrintAt(24, 50, countText);
      kit.SetTextColour(colour::kWhite, colour::kBlack);
    }
    // Anything but the empty request (an echo, noise) sends nothing.
    if (!item->empty()) continue;
    // A file without its "#" ends with the end of its lines.
    if (next >= lines.size()) return Status::Fail(err::kInputPastEnd);
    const std::string& line = lines[next++];
    kit.PrintAt(24, 44, FormatPicture(items, "####"));
    if (Status st = port.write(line + "\r\n", false); !st.ok()) return st;
    if (line == "#") return Status::Ok();
  }
}

Status Upload(Vel72k& program, const UploadSettings& settings, const std::string& name) {
  ConsoleKit& kit = program.kit;
  Result<std::vector<std::string>> lines = ReadTextLines(program.platform.files, name);
  if (!lines.ok()) return lines.status();
  kit.ShowCentred("Set POLYCORDER MODE to 3-2,", 22);
  kit.ShowCentred("then numbers of transmitted lines should appear below", 23);
  Result<std::unique_ptr<SerialPort>> port =
      program.platform.serial.open(settings.port + ":" + settings.baud + ",N,8,1,RS,DS");
  if (!port.ok()) return port.status();
  const Status st = SendLines(program, **port, *lines, UploadLineCountText(Upper(name)));
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  return st;
}

}  // namespace

std::string UploadLineCountText(const std::string& upperName) {
  if (upperName.empty() || upperName == "TR72KRT") return "of 2319";
  if (upperName == "FORM72K.600") return "of 33";
  return std::string(7, ' ');
}

void UploadToPolycorder(Vel72k& program, int& model) {
  model = 600;
  ConsoleKit& kit = program.kit;
  Keyboard& keyboard = program.platform.keyboard;
  UploadSettings settings;
  DrawUploadScreen(kit);
  for (;;) {
    kit.ClearRows(20, 23);
    kit.ClearRow(24, 1);
    kit.SetTextColour(colour::kBlack, colour::kLightGrey);
    kit.ShowCentred("  Serial Port " + settings.port + "   ", 19);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.ShowCentred("(Press <F1> to change serial port)", 23);
    kit.SetTextColour(colour::kWhite, colour::kBlack);
    kit.PrintAt(21, 10, "Enter file (<Esc> exit): ");
    int extKey = 0;
    const std::string name = kit.EditTextLine(16, colour::kWhite, colour::kBlack, extKey);
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    if (extKey == scan::kF1) {
      settings.port =
          AskSerialPort(kit, keyboard, 21, tone::kPlotRefusal, "press corresponding key");
      continue;
    }
    if (extKey == scan::kF2) {
      settings.baud = AskBaud(kit, keyboard);
      continue;
    }
    if (extKey != 0) continue;
    if (IsEsc(name)) return;
    // The file is looked at, not made: a missing name leaves nothing behind.
    if (FileLength(program.platform.files, name) < 1) {
      kit.Beep(kMissingTone);
      kit.ShowMessageBox(1, "File " + name + " is not present on the disk,", "", 8, 15);
      continue;
    }
    if (Status st = Upload(program, settings, name); !st.ok()) {
      ShowCopyFailure(kit, st.code);
      continue;
    }
    program.platform.speaker.play(kDoneTune);
    kit.ClearRows(21, 24);
    kit.ClearRow(24, 1);
    kit.PrintAt(22, 7, "File " + name + " is transferred to Polycorder, any key to continue...");
    keyboard.read();
    kit.ClearRow(22, 1);
  }
}

}  // namespace vel
