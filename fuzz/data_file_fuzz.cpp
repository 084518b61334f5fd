// Arbitrary bytes as a data file: recognition and loading must neither crash
// nor break the store's limits. The whole path of "Enter Data Files": the
// message windows and the scratch file as in the program, in a folder on
// tmpfs where the machine has one (the file of each input and the scratch
// file then never wait on a disk).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/console_kit.h"
#include "core/data_file_reader.h"
#include "core/profile_store.h"
#include "fuzz/memory_folders.h"
#include "platform/exits.h"
#include "platform/frontend/headless/headless_platform.h"
#include "tests/support/temp_dir.h"

namespace {

// One folder, platform and store for the whole run; each input starts from
// an empty store and an empty key queue.
struct FuzzWorld {
  FuzzWorld() : host(Config(dir)), kit(host.platform(), display) {
    if (!store.OpenScratch(dir.str()).ok()) std::abort();
  }
  static vel::HeadlessConfig Config(const vel::testing::TempDir& folder) {
    vel::HeadlessConfig config;
    config.directory = folder.str();
    return config;
  }
  vel::testing::TempDir dir;
  vel::HeadlessPlatform host;
  vel::DisplaySettings display;
  vel::ConsoleKit kit;
  vel::ProfileStore store;
};

void CheckLimits(const vel::ProfileStore& store) {
  if (store.profileCount < 0 || store.profileCount > vel::kMaxLines || store.pointCount < 0 ||
      store.pointCount > vel::kMaxPoints || store.commentCount < 0 ||
      store.commentCount > vel::kMaxComments) {
    std::abort();
  }
}

// Uses up the keys an input left: otherwise they pile up from input to input,
// so an input would not behave alone as it did in the run.
void DropUnusedKeys(vel::HeadlessPlatform& host) {
  try {
    for (;;) host.keyboard().read();
  } catch (const vel::ScriptExhausted&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  return vel::fuzz::PreferMemoryFolders();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzWorld world;
  world.store.CleanProgramMemory();
  world.dir.write("FUZZ.K72", std::string(reinterpret_cast<const char*>(data), size));
  vel::DataFileReader reader{world.store, world.kit, world.host.platform().files,
                             size % 2 ? 'Y' : 'N', size % 3 ? 12 : 2};
  try {
    world.host.keys("Enter Enter Enter Enter Enter Enter Enter Enter");
    if (vel::CheckDataFile(reader, "FUZZ.K72").next == vel::NextQuestion::kLineName) {
      for (const vel::LineRequest& request :
           {vel::LineRequest{true, "", 'V', '1'}, vel::LineRequest{true, "", 'H', '2'},
            vel::LineRequest{false, "A", 'V', '2'}}) {
        vel::ReadProfileLines(reader, "FUZZ.K72", request);
        CheckLimits(world.store);
      }
    }
  } catch (const vel::ScriptExhausted&) {
    // More message windows than keys: the run stops there, as a user would.
  }
  CheckLimits(world.store);
  DropUnusedKeys(world.host);
  return 0;
}
