#pragma once
// An in-memory serial line for tests and simulators: two connected ends,
// each a SerialPort. The program opens end A through MemorySerialPorts; the
// other side (a test, or a device simulator on another thread) works end B
// or the peer calls. Reads wait with real time-outs.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace vel {

class MemorySerialLine {
 public:
  MemorySerialLine();
  ~MemorySerialLine();
  MemorySerialLine(const MemorySerialLine&) = delete;
  MemorySerialLine& operator=(const MemorySerialLine&) = delete;

  /// The program's end and the far end.
  SerialPort& endA();
  SerialPort& endB();

  /// Sends bytes to end A, exactly as given.
  void peerWrite(std::string_view bytes);
  /// Takes everything end A has sent so far.
  std::string peerRead();
  /// Makes the next call on end A (however it was reached) fail with `code`.
  void injectFailure(int code);

  struct State;
  /// An end A that applies `settings` (the LF option) to what it writes.
  std::unique_ptr<SerialPort> openEndA(const SerialSettings& settings);

 private:
  std::shared_ptr<State> state_;
  std::unique_ptr<SerialPort> endA_;
  std::unique_ptr<SerialPort> endB_;
};

class MemorySerialPorts final : public SerialPorts {
 public:
  /// Connects COMn to `line`.
  void attach(int port, std::shared_ptr<MemorySerialLine> line);
  Result<std::unique_ptr<SerialPort>> open(std::string_view settings) override;

 private:
  std::map<int, std::shared_ptr<MemorySerialLine>> lines_;
};

}  // namespace vel
