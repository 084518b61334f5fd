#include "platform/frontend/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/frontend/window_plugin_entry.h"

namespace vel {
namespace {

// The folder of the running program: a built program finds the library
// beside it, an installed one in lib/vel72k beside its bin/.
std::string ProgramFolder() {
  std::vector<char> path(PATH_MAX + 1);
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
  if (n <= 0) return {};
  std::string exe(path.data(), static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::vector<std::string> Candidates() {
  std::vector<std::string> paths;
  if (const std::string folder = ProgramFolder(); !folder.empty()) {
    paths.push_back(folder + "/" + kWindowPluginFile);
    // An installed program (bin/) keeps it in its private library folder.
    paths.push_back(folder + "/../lib/vel72k/" + kWindowPluginFile);
  }
#ifdef VEL_WINDOW_PLUGIN_DIR
  paths.push_back(std::string(VEL_WINDOW_PLUGIN_DIR) + "/" + kWindowPluginFile);
#endif
  return paths;
}

// The library stays loaded for the rest of the run: the front end's code
// lives in it.
void* OpenLibrary(std::string& error) {
  for (const std::string& path : Candidates()) {
    if (void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    const char* why = ::dlerror();
    error = why != nullptr ? why : path + ": cannot be loaded";
  }
  if (error.empty()) error = std::string(kWindowPluginFile) + " not found";
  return nullptr;
}

}  // namespace

std::unique_ptr<InteractiveFrontend> LoadWindowFrontend(const PlatformOptions& options,
                                                        std::string_view program,
                                                        std::string& error) {
  static void* library = nullptr;
  if (library == nullptr) library = OpenLibrary(error);
  if (library == nullptr) return nullptr;
  auto entry = reinterpret_cast<WindowPluginEntry>(::dlsym(library, kWindowPluginEntry));
  if (entry == nullptr) {
    error = std::string(kWindowPluginFile) + " has no window front end";
    return nullptr;
  }
  const std::string name(program);
  return std::unique_ptr<InteractiveFrontend>(entry(&options, name.c_str(), &error));
}

}  // namespace vel
