#include "platform/keyboard.h"
#include "polycorder/copy_state.h"
#include "polycorder/upload_to_polycorder.h"

namespace vel {

namespace {

constexpr int kReadSliceMs = 200;

void ShowTitle(ConsoleKit& kit) {
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(1, 25, "------  C O M T E S T  ------");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
}

void ShowPass(ConsoleKit& kit, int model) {
  kit.screen().clear();
  ShowTitle(kit);
  kit.PrintAt(2, 10,
              "Program to test cable and communication with Polycorder " + std::to_string(model));
  kit.PrintAt(4, 14, "Polycorder communication parameters (mode 5-2) :");
  if (model == 516) {
    kit.PrintAt(5, 8, "Baud Rate 1200, Parity N and Mating Call <CR> (type CTL 0 1 3)");
  } else {
    kit.PrintAt(5, 3,
                "Baud Rate 9600, Data Bits 8, Parity N and Mating Call <CR> (type CTL 0 1 3)");
  }
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(7, 18, "Set Polycorder to terminal mode (mode 7-3)");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  kit.PrintAt(9, 3, "Communication   (P)olycorder to computer or (C)omputer to Polycorder");
  kit.PrintAt(10, 3, "(<Esc> to end program) :");
}

bool IsZ(const std::string& text) {
  return text == "Z" || text == "z";
}

// Shows what comes from the Polycorder until it sends Z. The read is
// retried after a failure; Esc on the PC also ends the wait, since the
// Polycorder may never send.
void PolycorderToComputer(Vel72k& program, SerialPort& port) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(12, 24, "What you type on the Polycorder,");
  kit.PrintAt(13, 15, "should appear after <ENTER> on the computer display");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  for (int row = 15; row <= 17; ++row) kit.PrintAt(row, 1, std::string(78, ' '));
  kit.PrintAt(15, 1, "  Type any string on Polycorder, end by <ENTER> (exit by Z) :");
  kit.PrintAt(16, 1, "  ----> ");
  for (;;) {
    Result<std::string> item = port.readItem(kReadSliceMs);
    if (item.ok()) {
      kit.PrintAt(16, 9, std::string(71, ' '));
      kit.SetTextColour(colour::kWhite, colour::kBlack);
      kit.PrintAt(16, 9, *item);
      kit.SetTextColour(colour::kLightGrey, colour::kBlack);
      if (IsZ(*item)) return;
      continue;
    }
    if (item.code() == err::kDeviceIo) program.platform.clock.sleep(kReadSliceMs / 1000.0);
    if (IsEsc(program.platform.keyboard.poll())) return;
  }
}

void ComputerToPolycorder(Vel72k& program, SerialPort& port) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(12, 25, "What you type on the computer,");
  kit.PrintAt(13, 14, "should appear after <ENTER> on the Polycorder display");
  for (;;) {
    kit.SetTextColour(colour::kLightGrey, colour::kBlack);
    kit.PrintAt(15, 1, std::string(80, ' '));
    kit.PrintAt(16, 1, std::string(80, ' '));
    kit.PrintAt(15, 1, "  Type any string on computer, end by <ENTER> (exit by Z) :");
    kit.PrintAt(16, 3, "");
    int extKey = 0;
    std::string text = kit.EditTextLine(70, colour::kWhite, colour::kBlack, extKey);
    if (IsEsc(text)) text.clear();
    // A failed send is tried again, a few times, not for ever.
    for (int attempt = 0; attempt < 5 && !port.write(text + "\r\n", false).ok(); ++attempt) {
      program.platform.clock.sleep(0.2);
    }
    if (IsZ(text)) return;
  }
}

}  // namespace

std::string CommTestSettings(int model) {
  return model == 516 ? "COM1:1200,N,7,1,RS,DS" : "COM1:9600,N,8,1,RS,DS";
}

void PolycorderCommTest(Vel72k& program) {
  ConsoleKit& kit = program.kit;
  Keyboard& keyboard = program.platform.keyboard;
  kit.OpenMenuScreen(0, 0, 0, 0, 0, 0);
  kit.screen().clear();
  ShowTitle(kit);
  kit.PrintAt(4, 11, "Polycorder (7)20 or (5)16 is to be used (default is 720):");
  const int model = keyboard.read() == "5" ? 516 : 720;
  kit.PrintAt(4, 1, std::string(80, ' '));
  std::unique_ptr<SerialPort> port;
  Status openFailure;
  for (;;) {
    ShowPass(kit, model);
    // The port stays open from pass to pass (the model does not change);
    // it is opened again only when that failed. Closing and opening a line
    // at once can fail where it stands open happily.
    if (!port) {
      Result<std::unique_ptr<SerialPort>> opened =
          program.platform.serial.open(CommTestSettings(model));
      openFailure = opened.status();
      if (opened.ok()) port = std::move(*opened);
    }
    const std::string key = keyboard.read();
    if (IsEsc(key)) {
      kit.screen().clear();
      if (port) port->write("  TURN ME OFF           Please !\r\n", false);
      port.reset();
      kit.Beep(100, 3);
      kit.Beep(200, 1);
      return;
    }
    if (!port) {
      // Nothing to test on: the port's failure is shown, then the question again.
      ShowCopyFailure(kit, openFailure.code);
      continue;
    }
    if (key == "P" || key == "p") {
      PolycorderToComputer(program, *port);
    } else {
      ComputerToPolycorder(program, *port);
    }
  }
}

}  // namespace vel
