/*
 * Deletes the intermediate files of a merge run and compares file names by the host path they
 * resolve to.
 */
#include "gps/gps_work_files.h"

#include <filesystem>

namespace vel {

GpsWorkFileGuard::~GpsWorkFileGuard() {
  for (const char* name : {kGpsFixFile, kGpsReadingFile}) {
    if (files_.exists(name)) files_.remove(name);
  }
}

bool SameGpsFile(Files& files, const std::string& a, const std::string& b) {
  const std::string hostA = files.hostPath(a), hostB = files.hostPath(b);
  // A name without a host path matches nothing, not even itself.
  if (hostA.empty() || hostB.empty()) return false;
  if (hostA == hostB) return true;
  std::error_code ignored;
  // With an error code given, equivalent returns false on failure instead of throwing.
  return std::filesystem::equivalent(hostA, hostB, ignored);
}

bool IsGpsWorkFile(Files& files, const std::string& name) {
  for (const char* work : {kGpsErrorList, kGpsFixFile, kGpsReadingFile}) {
    if (SameGpsFile(files, name, work)) return true;
  }
  return false;
}

std::string UpperCasedName(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace vel
