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

// The line to the Polycorder. It stays open from pass to pass (the model
// does not change): closing and opening a line at once can fail where it
// stands open happily. A line that failed as a device (hung up, unplugged)
// never works again, so it is closed then and opened anew when next used,
// which finds the port again once it is back.
class TestLine {
 public:
  TestLine(SerialPorts& ports, int model) : ports_(ports), model_(model) {}

  // The open port, opened now when it is not; nullptr when that failed.
  SerialPort* port() {
    if (!port_) {
      Result<std::unique_ptr<SerialPort>> opened = ports_.open(CommTestSettings(model_));
      openFailure_ = opened.status();
      if (opened.ok()) port_ = std::move(*opened);
    }
    return port_.get();
  }
  // Takes note of a failure of the port: a device failure closes it.
  void Failed(const Status& failure) {
    if (failure.code == err::kDeviceIo) port_.reset();
  }
  const Status& openFailure() const { return openFailure_; }
  void Close() { port_.reset(); }

 private:
  SerialPorts& ports_;
  int model_;
  std::unique_ptr<SerialPort> port_;
  Status openFailure_;
};

// Shows what comes from the Polycorder until it sends Z. A failed read is
// tried again without a word (on a line opened again when it failed as a
// device); Esc on the PC also ends the wait, since the Polycorder may never
// send.
void PolycorderToComputer(Vel72k& program, TestLine& line) {
  ConsoleKit& kit = program.kit;
  kit.SetTextColour(colour::kWhite, colour::kBlack);
  kit.PrintAt(12, 24, "What you type on the Polycorder,");
  kit.PrintAt(13, 15, "should appear after <ENTER> on the computer display");
  kit.SetTextColour(colour::kLightGrey, colour::kBlack);
  for (int row = 15; row <= 17; ++row) kit.PrintAt(row, 1, std::string(78, ' '));
  kit.PrintAt(15, 1, "  Type any string on Polycorder, end by <ENTER> (exit by Z) :");
  kit.PrintAt(16, 1, "  ----> ");
  for (;;) {
    SerialPort* port = line.port();
    Result<std::string> item = port ? port->readItem(kReadSliceMs) : line.openFailure();
    if (item.ok()) {
      kit.PrintAt(16, 9, std::string(71, ' '));
      kit.SetTextColour(colour::kWhite, colour::kBlack);
      kit.PrintAt(16, 9, *item);
      kit.SetTextColour(colour::kLightGrey, colour::kBlack);
      if (IsZ(*item)) return;
      continue;
    }
    line.Failed(item.status());
    // A time-out has waited its slice in the port; any other failure
    // comes back at once and waits here.
    if (item.code() != err::kDeviceTimeout) program.platform.clock.sleep(kReadSliceMs / 1000.0);
    if (IsEsc(program.platform.keyboard.poll())) return;
  }
}

// Sends `text` and CR LF; a failed send is tried again, a few times, not
// for ever.
void SendLine(Vel72k& program, TestLine& line, const std::string& text) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    SerialPort* port = line.port();
    const Status sent = port ? port->write(text + "\r\n", false) : line.openFailure();
    if (sent.ok()) return;
    line.Failed(sent);
    program.platform.clock.sleep(0.2);
  }
}

void ComputerToPolycorder(Vel72k& program, TestLine& line) {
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
    SendLine(program, line, text);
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
  TestLine line(program.platform.serial, model);
  for (;;) {
    ShowPass(kit, model);
    SerialPort* port = line.port();
    const std::string key = keyboard.read();
    if (IsEsc(key)) {
      kit.screen().clear();
      if (port) port->write("  TURN ME OFF           Please !\r\n", false);
      line.Close();
      kit.Beep(100, 3);
      kit.Beep(200, 1);
      return;
    }
    if (!port) {
      // Nothing to test on: the port's failure is shown, then the question again.
      ShowCopyFailure(kit, line.openFailure().code);
      continue;
    }
    if (key == "P" || key == "p") {
      PolycorderToComputer(program, line);
    } else {
      ComputerToPolycorder(program, line);
    }
  }
}

}  // namespace vel
