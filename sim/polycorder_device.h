#pragma once
// The simulated Polycorder behind polycorder-sim: the dump program's
// request protocol, the file output of mode 2-2, the file input of mode
// 3-2 and the terminal of mode 7-3, over a folder of files. Pure: bytes
// and the time come in from the caller, and the characters to send come
// out paced at the line rate, so tests run it on a virtual clock.
//
// The forms both sides rely on:
// - a reply to a request is the line count (or -1) right-justified in nine
//   columns and a CR: exactly the ten characters the PC waits for;
// - DIRFILE holds one name a line and ends with a line "&", counted in its
//   line count (the PC lowers the count by one for the names);
// - the number 10 from the PC ends with a CR;
// - every line of a file goes out ended by a CR; the file output of mode
//   2-2 sends "DAT", the file's name and "@RT72" (or "@GP72" for a file
//   with time stamps) as its first three items, then each line as "|", the
//   line, CR and LF, and finally "&".

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

/// The files on the Polycorder: name (case kept) -> lines without ends.
using PolycorderFiles = std::map<std::string, std::vector<std::string>>;

/// The lines of a text with CR, LF or CR LF line ends.
std::vector<std::string> SplitPolycorderLines(std::string_view text);

enum class PolycorderMode {
  kOff,       // no program runs: nothing is answered
  kDump,      // the dump program, after "READY"
  kSend,      // mode 2-2: a line for each "A"
  kReceive,   // mode 3-2: a CR for each line until "#"
  kTerminal,  // mode 7-3
};

/// What a command asks of the program around the device.
struct DeviceCommandResult {
  bool ok = true;
  bool quit = false;
  double hangUpSeconds = -1;  // >= 0: close the line, reopen after this long
  std::string message;
};

class PolycorderDevice {
 public:
  PolycorderDevice(PolycorderFiles files, int baud, double startS);

  /// Characters from the PC.
  void receive(std::string_view bytes, double nowS);
  /// The characters whose time has come, taken off the queue.
  std::string dueBytes(double nowS);
  /// Seconds until the next character is due; -1 when none is queued.
  double secondsToNext(double nowS) const;

  /// "mode off|dump|terminal", "send NAME", "receive NAME", "stall SECONDS",
  /// "stallafter LINES SECONDS" (the next file pauses after that many lines),
  /// "noise N", "drop N" (the next N characters waiting are lost), "dirfile off|on", "remove NAME",
  /// "type TEXT", "echo on|off" (mode 3-2 sends each line back before asking for the next), "hangup
  /// [SECONDS]", "quit".
  DeviceCommandResult Command(std::string_view line, double nowS);

  PolycorderMode mode() const { return mode_; }
  const PolycorderFiles& files() const { return files_; }
  /// What the terminal display has shown (mode 7-3), a line each.
  const std::vector<std::string>& shown() const { return shown_; }
  /// A file mode 3-2 finished receiving since the last call (name empty when none).
  std::pair<std::string, std::vector<std::string>> takeReceived();
  /// The line was dropped: what was queued is lost, a request starts over.
  void hungUp();
  /// What the dump program did since the last call ("request NAME",
  /// "lines N", "acknowledged", "end of transfer"), a line each.
  std::vector<std::string> takeEvents();

 private:
  enum class DumpState { kRequest, kStart, kSending, kAck };

  void queue(std::string_view bytes, double nowS);
  void onLine(const std::string& line, double nowS);
  void onDumpLine(const std::string& line, double nowS);
  void answerRequest(const std::string& name, double nowS);
  void onSendRequest(double nowS);
  // The commands that set a mode, and those that make trouble on the line;
  // false when the command is none of theirs.
  bool ModeCommand(const std::string& verb, const std::string& arg, double nowS,
                   std::string& message);
  bool FaultCommand(const std::string& verb, const std::string& arg, double nowS,
                    std::string& message);
  std::vector<std::string> dirfile() const;

  PolycorderFiles files_;
  double charS_;
  PolycorderMode mode_ = PolycorderMode::kDump;
  DumpState dump_ = DumpState::kRequest;
  std::vector<std::string> pendingLines_;
  bool dirfileThere_ = true;
  std::string queued_;
  double nextCharS_;
  std::string input_;
  std::string sendName_;
  size_t sendNext_ = 0;
  std::string receiveName_;
  std::vector<std::string> receiving_;
  std::pair<std::string, std::vector<std::string>> received_;
  std::vector<std::string> shown_;
  unsigned noiseSeed_ = 7;
  bool echo_ = false;
  std::vector<std::string> events_;
  int stallAfterLines_ = -1;
  double stallAfterS_ = 0;
  // A pause planned inside the queue: after `holdAt_` more characters.
  size_t holdAt_ = std::string::npos;
  double holdS_ = 0;
};

}  // namespace vel
