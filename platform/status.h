#pragma once
// Failures that the screens report travel as values: a classic numeric code
// (0 = success), never as exceptions.

#include <utility>

namespace vel {

/// The classic failure codes the screens translate into their messages.
namespace err {
inline constexpr int kNone = 0;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNameNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kCommBufferOverflow = 69;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMedia = 72;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
/// No classic code: the user ended a wait for a device (Esc). Screens end
/// what they were doing without a message.
inline constexpr int kAborted = 1000;
}  // namespace err

/// Outcome of an operation: 0 or one of the codes in `err`.
struct Status {
  int code = err::kNone;
  constexpr bool ok() const { return code == err::kNone; }
  static constexpr Status Ok() { return {}; }
  static constexpr Status Fail(int c) { return {c}; }
};

/// A value or a failure code.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status failure) : status_(failure) {}   // NOLINT
  bool ok() const { return status_.ok(); }
  int code() const { return status_.code; }
  Status status() const { return status_; }
  T& value() { return value_; }
  const T& value() const { return value_; }
  T& operator*() { return value_; }
  T* operator->() { return &value_; }

 private:
  T value_{};
  Status status_{};
};

}  // namespace vel
