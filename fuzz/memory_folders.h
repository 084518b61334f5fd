#pragma once
// The folders a fuzz target writes its inputs into, on tmpfs where the
// machine has one: writing a file for every input then never waits on a
// disk (an ext4 folder costs a journal entry an input).

#include <stdlib.h>
#include <unistd.h>

namespace vel::fuzz {

/// Points TMPDIR at /dev/shm when it can be written, before any folder of
/// the run is made. Call it from LLVMFuzzerInitialize.
inline int PreferMemoryFolders() {
  if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  return 0;
}

}  // namespace vel::fuzz
