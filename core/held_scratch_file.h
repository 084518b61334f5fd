#pragma once
// Every running copy of the processing program keeps points in a scratch
// file it holds locked (VEL72KRT.TMP, VEL72K01.TMP .. VEL72K09.TMP in its
// folder). An output written over any of them destroys that copy's data, so
// every output dialogue asks this before taking a file.

#include <string>

namespace vel {

/// True when `hostPath` is, by any path or spelling, the same file as one of
/// the scratch file names in its folder while a running copy (this one or
/// another) holds that file's lock.
bool IsHeldScratchFile(const std::string& hostPath);

}  // namespace vel
