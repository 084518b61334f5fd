#pragma once
// One folder for the whole run of a target that reads its input from a file
// (the settings files): made once, with the program's own file layer rooted
// in it, so an input costs a file write and not a new folder.

#include "platform/posix/posix_files.h"
#include "tests/support/temp_dir.h"

namespace vel::fuzz {

struct FuzzFolder {
  vel::testing::TempDir dir;
  vel::PosixFiles files{[this] {
    vel::FilesConfig config;
    config.baseDirectory = dir.str();
    return config;
  }()};
};

/// The run's folder, made at the first input (after LLVMFuzzerInitialize has
/// chosen where temporary folders go).
inline FuzzFolder& RunFolder() {
  static FuzzFolder folder;
  return folder;
}

}  // namespace vel::fuzz
