#include "platform/frontend/interactive_host.h"

#include <vector>

#include "platform/frontend/window_loader.h"
#include "platform/posix/exec_programs.h"
#include "platform/posix/file_printer.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_serial.h"
#include "platform/posix/real_clock.h"

namespace vel {
namespace {

// The options the sibling program gets, so it opens in the same front end
// with the same ports.
std::vector<std::string> SiblingArgs(const PlatformOptions& options, const std::string& frontend) {
  std::vector<std::string> args = {"--frontend", frontend};
  auto add = [&](const std::string& name, const std::string& value) {
    if (!value.empty()) args.insert(args.end(), {name, value});
  };
  for (size_t i = 0; i < options.com.size(); ++i)
    add("--com" + std::to_string(i + 1), options.com[i]);
  for (size_t i = 0; i < options.lpt.size(); ++i)
    add("--lpt" + std::to_string(i + 1), options.lpt[i]);
  add("--font-dir", options.fontDir);
  if (!options.sound) args.push_back("--no-sound");
  return args;
}

class InteractiveHost final : public Host {
 public:
  InteractiveHost(std::unique_ptr<InteractiveFrontend> frontend, const PlatformOptions& options,
                  const std::string& frontendName)
      : frontend_(std::move(frontend)),
        files_(WithDrivesFromEnvironment()),
        serial_(options.com),
        printer_(options.lpt, files_.currentDirectory()),
        programs_(SiblingArgs(options, frontendName), [this] { frontend_->finish(); }),
        platform_{frontend_->screen(),
                  frontend_->keyboard(),
                  frontend_->speaker(),
                  clock_,
                  files_,
                  serial_,
                  printer_,
                  programs_} {}

  Platform& platform() override { return platform_; }
  void finish() override { frontend_->finish(); }

 private:
  std::unique_ptr<InteractiveFrontend> frontend_;
  RealClock clock_;
  PosixFiles files_;
  PosixSerialPorts serial_;
  FilePrinter printer_;
  ExecPrograms programs_;
  Platform platform_;
};

std::unique_ptr<InteractiveFrontend> CreateFrontend(const std::string& name,
                                                    const PlatformOptions& options,
                                                    std::string_view program, std::string& error) {
#ifdef VEL_HAVE_SDL_WINDOW
  if (name == "sdl") return LoadWindowFrontend(options, program, error);
#endif
  if (name == "term") return CreateTermFrontend(options, program, error);
  error = "front end " + name + " is not available";
  return nullptr;
}

}  // namespace

std::unique_ptr<Host> CreateInteractiveHost(const PlatformOptions& options,
                                            std::string_view program, std::string& error) {
  std::vector<std::string> candidates =
      FrontendCandidates(options.frontend, CurrentFrontendEnvironment(), error);
  std::string reasons;
  for (const std::string& name : candidates) {
    std::string why;
    std::unique_ptr<InteractiveFrontend> frontend = CreateFrontend(name, options, program, why);
    if (frontend) return std::make_unique<InteractiveHost>(std::move(frontend), options, name);
    reasons += (reasons.empty() ? "" : "; ") + why;
  }
  if (!reasons.empty()) error = reasons;
  return nullptr;
}

}  // namespace vel
