/*
 * Answers a PC's bytes as a small state machine and paces the replies at the line rate. receive
 * feeds characters in: in send mode each "A" asks for one item, otherwise they gather into lines
 * that onLine hands to the current mode. Replies go into one queue, and dueBytes takes off what
 * the caller's time allows. Command switches modes, alters the files or disturbs that same queue,
 * so a stall, noise or a loss hits whatever is waiting. Times passed in must share one clock with
 * startS.
 */
#include "sim/polycorder_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vel {

namespace {

constexpr double kBitsPerChar = 10;  // start, 8 data, stop
constexpr std::string_view kReady = "READY\r\n";
constexpr std::string_view kEndOfTransfer = "XXXXX????";

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\n");
  return std::string(text.substr(first, last - first + 1));
}

// A reply the PC reads whole once ten characters are waiting.
std::string CountReply(long count) {
  char text[32];
  std::snprintf(text, sizeof text, "%9ld\r", count);
  return text;
}

bool IsTimeStamped(const std::vector<std::string>& lines) {
  return !lines.empty() && lines.front().starts_with("$G");
}

}  // namespace

// Looks one character ahead so that CR LF ends a line once. Blank lines are kept, and a last line
// without an end still counts: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitPolycorderLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

PolycorderDevice::PolycorderDevice(PolycorderFiles files, int baud, double startS)
    : files_(std::move(files)), charS_(kBitsPerChar / baud), nextCharS_(startS) {
  // Without a directory file of its own the folder's files are listed, as
  // they stand now: a file removed later stays listed, as on the device.
  if (!files_.count("DIRFILE")) {
    std::vector<std::string> names;
    for (const auto& entry : files_) names.push_back(entry.first);
    names.push_back("&");
    files_["DIRFILE"] = std::move(names);
  }
  queue(kReady, startS);
}

void PolycorderDevice::queue(std::string_view bytes, double nowS) {
  // An idle line starts pacing from now; otherwise the idle time would count as sending time and a
  // long reply would come out in one burst. max keeps a stall that reaches past now.
  if (queued_.empty()) nextCharS_ = std::max(nextCharS_, nowS);
  queued_ += bytes;
}

std::string PolycorderDevice::dueBytes(double nowS) {
  if (queued_.empty() || nowS < nextCharS_) return "";
  // The character at nextCharS_ is itself due, hence the + 1. At 1000 baud a character takes 10
  // ms, so 25 ms past nextCharS_ gives floor(2.5) + 1 = 3 characters.
  const double count = std::floor((nowS - nextCharS_) / charS_) + 1;
  size_t n = std::min(queued_.size(), static_cast<size_t>(std::min(count, 1e9)));
  if (holdAt_ != std::string::npos) n = std::min(n, holdAt_);
  std::string due = queued_.substr(0, n);
  queued_.erase(0, n);
  // Moves on by the characters sent, not to nowS, so a caller that comes late does not slow the
  // average rate.
  nextCharS_ += static_cast<double>(n) * charS_;
  if (holdAt_ != std::string::npos) {
    // Once the characters ahead of the planned pause are gone, its length is added to the next due
    // time. A pause at 0 takes this path with n = 0 and sends nothing yet.
    holdAt_ -= n;
    if (holdAt_ == 0) {
      holdAt_ = std::string::npos;
      nextCharS_ += holdS_;
    }
  }
  return due;
}

std::vector<std::string> PolycorderDevice::takeEvents() {
  std::vector<std::string> taken;
  taken.swap(events_);
  return taken;
}

double PolycorderDevice::secondsToNext(double nowS) const {
  if (queued_.empty()) return -1;
  return std::max(0.0, nextCharS_ - nowS);
}

void PolycorderDevice::receive(std::string_view bytes, double nowS) {
  for (const char c : bytes) {
    if (mode_ == PolycorderMode::kSend) {
      if (c == 'A') onSendRequest(nowS);
      continue;
    }
    if (c == '\n') continue;
    if (c != '\r') {
      // A line without end (noise, a stuck sender) cannot grow without bound.
      if (input_.size() < 4096) input_ += c;
      continue;
    }
    const std::string line = std::move(input_);
    input_.clear();
    onLine(line, nowS);
  }
}

void PolycorderDevice::onLine(const std::string& line, double nowS) {
  switch (mode_) {
    case PolycorderMode::kDump:
      onDumpLine(Trimmed(line), nowS);
      break;
    case PolycorderMode::kReceive:
      if (receiveName_.empty()) break;
      // The closing "#" is stored as the file's last line too, and gets no CR in answer.
      receiving_.push_back(line);
      if (line == "#") {
        received_ = {receiveName_, std::move(receiving_)};
        files_[receiveName_] = received_.second;
        receiving_.clear();
        receiveName_.clear();
      } else {
        if (echo_) queue(line + "\r", nowS);
        queue("\r", nowS);
      }
      break;
    case PolycorderMode::kTerminal:
      shown_.push_back(line);
      break;
    case PolycorderMode::kOff:
    case PolycorderMode::kSend:
      break;
  }
}

// Steps through request, start and acknowledge: a name is answered with a count, the first "10"
// releases the lines, the second ends the exchange. A "10" at any other time does nothing. The end
// mark and "10" are tested before names, so a file called "10" cannot be requested.
void PolycorderDevice::onDumpLine(const std::string& line, double nowS) {
  if (line.empty()) return;
  if (line == kEndOfTransfer) {
    events_.push_back("end of transfer");
    queued_.clear();
    holdAt_ = std::string::npos;
    dump_ = DumpState::kRequest;
    queue(kReady, nowS);
    return;
  }
  if (line == "10") {
    if (dump_ == DumpState::kStart) {
      size_t chars = 0;
      for (size_t i = 0; i < pendingLines_.size(); ++i) {
        if (static_cast<int>(i) == stallAfterLines_) {
          // The pause goes behind everything already queued, including any rest of the count
          // reply. With "stallafter 2 5" it sits before the third line; a file of two lines never
          // gets here and leaves the stall armed for the next.
          holdAt_ = queued_.size();
          holdS_ = stallAfterS_;
          stallAfterLines_ = -1;
        }
        queue(pendingLines_[i] + "\r", nowS);
        chars += pendingLines_[i].size() + 1;
      }
      events_.push_back("lines " + std::to_string(pendingLines_.size()) + " (" +
                        std::to_string(chars) + " characters)");
      dump_ = DumpState::kAck;
    } else if (dump_ == DumpState::kAck) {
      // The PC has what it wants: whatever is still going out stops.
      events_.push_back(queued_.empty() ? "acknowledged" : "acknowledged early");
      queued_.clear();
      holdAt_ = std::string::npos;
      dump_ = DumpState::kRequest;
    }
    return;
  }
  // A new request cancels what was going on.
  queued_.clear();
  holdAt_ = std::string::npos;
  events_.push_back("request " + line);
  answerRequest(line, nowS);
}

std::vector<std::string> PolycorderDevice::dirfile() const {
  const auto it = files_.find("DIRFILE");
  return it == files_.end() ? std::vector<std::string>{"&"} : it->second;
}

void PolycorderDevice::answerRequest(const std::string& name, double nowS) {
  // A refused request must leave no start pending, or a following "10" would send the lines of an
  // earlier file.
  dump_ = DumpState::kRequest;
  const bool all = name == "ALL";
  const auto it = files_.find(name);
  if (all ? !dirfileThere_ : (it == files_.end() || name == "DIRFILE")) {
    queue(CountReply(-1), nowS);
    return;
  }
  // A copy, so removing the file between the count and the start does not change what is sent.
  pendingLines_ = all ? dirfile() : it->second;
  queue(CountReply(static_cast<long>(pendingLines_.size())), nowS);
  dump_ = DumpState::kStart;
}

void PolycorderDevice::onSendRequest(double nowS) {
  const auto it = files_.find(sendName_);
  if (it == files_.end()) return;
  const std::vector<std::string>& lines = it->second;
  // Numbers the requests: 0 to 2 give the header, then comes one line each, then the end mark. A
  // two-line file sends its lines at 3 and 4 and "&" at 5; later requests get nothing. The order
  // of the tests keeps k - 3 from wrapping below zero.
  const size_t k = sendNext_++;
  if (k == 0) {
    queue("DAT\r", nowS);
  } else if (k == 1) {
    queue(sendName_ + "\r", nowS);
  } else if (k == 2) {
    queue(IsTimeStamped(lines) ? "@GP72\r" : "@RT72\r", nowS);
  } else if (k - 3 < lines.size()) {
    queue("|" + lines[k - 3] + "\r\n", nowS);
  } else if (k - 3 == lines.size()) {
    queue("&\r\n", nowS);
  }
}

std::pair<std::string, std::vector<std::string>> PolycorderDevice::takeReceived() {
  auto taken = std::move(received_);
  received_ = {};
  return taken;
}

// Keeps the mode, the files, nextCharS_ and the place in a file being sent, so a running stall
// outlasts the hang-up.
void PolycorderDevice::hungUp() {
  queued_.clear();
  holdAt_ = std::string::npos;
  input_.clear();
  dump_ = DumpState::kRequest;
}

DeviceCommandResult PolycorderDevice::Command(std::string_view line, double nowS) {
  const std::string text = Trimmed(line);
  const size_t space = text.find(' ');
  const std::string verb = text.substr(0, space);
  const std::string arg = space == std::string::npos ? "" : Trimmed(text.substr(space + 1));
  DeviceCommandResult r;
  if (verb.empty()) return r;
  if (verb == "quit") {
    r.quit = true;
  } else if (verb == "hangup") {
    r.hangUpSeconds = arg.empty() ? 2 : std::max(0.0, std::atof(arg.c_str()));
    hungUp();
  } else if (!ModeCommand(verb, arg, nowS, r.message) &&
             !FaultCommand(verb, arg, nowS, r.message)) {
    r.ok = false;
    r.message = "unknown command: " + text;
  }
  return r;
}

// Each change of mode calls hungUp first, which drops old output and half-read input; queuing
// before it would lose the new mode's opening bytes.
bool PolycorderDevice::ModeCommand(const std::string& verb, const std::string& arg, double nowS,
                                   std::string& message) {
  if (verb == "mode" && (arg == "off" || arg == "dump" || arg == "terminal")) {
    hungUp();
    mode_ = arg == "off" ? PolycorderMode::kOff
                         : (arg == "dump" ? PolycorderMode::kDump : PolycorderMode::kTerminal);
    if (mode_ == PolycorderMode::kDump) queue(kReady, nowS);
    message = "mode " + arg;
  } else if (verb == "send" && files_.count(arg)) {
    hungUp();
    mode_ = PolycorderMode::kSend;
    sendName_ = arg;
    sendNext_ = 0;
    message = "mode 2-2: sending " + arg;
  } else if (verb == "receive" && !arg.empty()) {
    hungUp();
    mode_ = PolycorderMode::kReceive;
    receiveName_ = arg;
    receiving_.clear();
    queue("\r", nowS);
    message = "mode 3-2: receiving " + arg;
  } else if (verb == "type" && mode_ == PolycorderMode::kTerminal) {
    queue(arg + "\r", nowS);
    message = "typed";
  } else if (verb == "echo" && (arg == "on" || arg == "off")) {
    echo_ = arg == "on";
    message = "echo " + arg;
  } else {
    return false;
  }
  return true;
}

bool PolycorderDevice::FaultCommand(const std::string& verb, const std::string& arg, double nowS,
                                    std::string& message) {
  int lines = 0;
  double seconds = 0;
  if (verb == "stall" && std::atof(arg.c_str()) > 0) {
    // Adds to a stall still running: two stalls of 5 s typed together hold the line for about 10
    // s.
    nextCharS_ = std::max(nextCharS_, nowS) + std::atof(arg.c_str());
    message = "stalled";
  } else if (verb == "stallafter" && std::sscanf(arg.c_str(), "%d %lf", &lines, &seconds) == 2 &&
             lines >= 0 && seconds > 0) {
    stallAfterLines_ = lines;
    stallAfterS_ = seconds;
    message = "the next file stalls after " + std::to_string(lines) + " lines";
  } else if (verb == "noise" && std::atoi(arg.c_str()) > 0) {
    std::string noise;
    for (int i = 0; i < std::atoi(arg.c_str()) && i < 100000; ++i) {
      noiseSeed_ = noiseSeed_ * 1103515245u + 12345u;
      // Gives 1 to 255, never a NUL. The seed starts fixed, so the same commands repeat the same
      // noise.
      noise += static_cast<char>(1 + (noiseSeed_ >> 16) % 255);
    }
    if (queued_.empty()) nextCharS_ = std::max(nextCharS_, nowS);
    queued_.insert(0, noise);
    message = "noise queued";
  } else if (verb == "drop" && std::atoi(arg.c_str()) > 0) {
    // Characters lost on the line: the next ones waiting never go out.
    const size_t lost = std::min(queued_.size(), static_cast<size_t>(std::atoi(arg.c_str())));
    queued_.erase(0, lost);
    // Keeps the pause at the same place in the text: with 80 characters before it, dropping 50
    // leaves 30, and dropping 100 leaves 0, so the pause comes next.
    if (holdAt_ != std::string::npos) holdAt_ -= std::min(holdAt_, lost);
    message = "characters dropped";
  } else if (verb == "dirfile" && (arg == "on" || arg == "off")) {
    dirfileThere_ = arg == "on";
    message = "DIRFILE " + arg;
  } else if (verb == "remove" && arg != "DIRFILE" && files_.erase(arg)) {
    message = "removed " + arg;
  } else {
    return false;
  }
  return true;
}

}  // namespace vel
