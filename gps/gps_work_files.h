#pragma once
// The files of one merge run besides the user's three: the error list and
// the two intermediate files, all in the working folder, and the checks
// that keep a run from writing over a file it reads or a file of the
// user's that carries one of those names.

#include <string>

#include "platform/files.h"

namespace vel {

inline constexpr const char* kGpsErrorList = "ERROR.LST";
inline constexpr const char* kGpsFixFile = "GPSDATA.GPS";
inline constexpr const char* kGpsReadingFile = "TRDATA.GPS";

/// Removes the two intermediate files when the run ends, however it ends
/// (a message, a full disk, an exception unwinding to main).
class GpsWorkFileGuard {
 public:
  explicit GpsWorkFileGuard(Files& files) : files_(files) {}
  ~GpsWorkFileGuard();
  GpsWorkFileGuard(const GpsWorkFileGuard&) = delete;
  GpsWorkFileGuard& operator=(const GpsWorkFileGuard&) = delete;

 private:
  Files& files_;
};

/// True when the two names reach the same file (by spelling, case or link).
bool SameGpsFile(Files& files, const std::string& a, const std::string& b);
/// True when `name` is the error list or an intermediate file of the merge.
bool IsGpsWorkFile(Files& files, const std::string& name);

/// The text in upper case (ASCII letters only).
std::string UpperCasedName(std::string text);

}  // namespace vel
