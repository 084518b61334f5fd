#pragma once
// A FIFO whose both ends the test holds, with bytes already in it: a program
// opening it for reading or writing does not wait for the other end, so code
// that takes it for a file gets the bytes (and a test of that fails instead
// of hanging).

#include <string>

namespace vel::testing {

class HeldFifo {
 public:
  /// Makes the FIFO at `path` and puts `contents` (less than a pipe holds) in it.
  explicit HeldFifo(const std::string& path, const std::string& contents = "");
  ~HeldFifo();
  HeldFifo(const HeldFifo&) = delete;
  HeldFifo& operator=(const HeldFifo&) = delete;

  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vel::testing
