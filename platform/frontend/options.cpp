// The platform options of both programs' command lines.

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/host.h"
#include "platform/memory/virtual_clock.h"

namespace vel {
namespace {

using EnvLookup = std::function<const char*(const char*)>;

bool OneOf(const std::string& value, std::initializer_list<std::string_view> allowed) {
  for (std::string_view choice : allowed) {
    if (value == choice) return true;
  }
  return false;
}

// Stores one option's value; false with a message when it is not valid.
bool SetOption(const std::string& name, const std::string& value, PlatformOptions& options,
               std::string& error) {
  auto bad = [&](std::string_view expected) {
    error = "--" + name + " must be " + std::string(expected) + ", not \"" + value + "\"";
    return false;
  };
  if (name == "frontend") {
    if (!OneOf(value, {"sdl", "term", "headless"})) return bad("sdl, term or headless");
    options.frontend = value;
  } else if (name == "clock") {
    if (!OneOf(value, {"virtual", "real"})) return bad("virtual or real");
    options.clock = value;
  } else if (name == "clock-start") {
    if (!ParseClockStart(value)) return bad("a date and time \"mm-dd-yyyy hh:mm:ss\"");
    options.clockStart = value;
  } else if (name == "adapter") {
    if (!OneOf(value, {"vga", "ega", "cga", "none"})) return bad("vga, ega, cga or none");
    options.adapter = value;
  } else if (value.empty()) {
    return bad("a path");
  } else if (name == "keys") {
    options.keysScript = value;
  } else if (name == "dump") {
    options.dumpDir = value;
  } else if (name == "font-dir") {
    options.fontDir = value;
  } else if (name.size() == 4 && name.starts_with("com")) {
    options.com[static_cast<size_t>(name[3] - '1')] = value;
  } else {
    options.lpt[static_cast<size_t>(name[3] - '1')] = value;
  }
  return true;
}

bool TakesValue(const std::string& name) {
  return OneOf(name, {"frontend", "keys", "clock", "clock-start", "dump", "adapter", "com1", "com2",
                      "com3", "com4", "lpt1", "lpt2", "font-dir"});
}

bool IsFlag(const std::string& name) {
  return OneOf(name, {"headless", "no-sound"});
}

void FillFromEnvironment(PlatformOptions& options, const EnvLookup& getEnv) {
  auto fill = [&](std::string& target, const std::string& variable) {
    if (!target.empty()) return;
    const char* value = getEnv(variable.c_str());
    if (value != nullptr) target = value;
  };
  for (size_t i = 0; i < options.com.size(); ++i)
    fill(options.com[i], "VEL72K_COM" + std::to_string(i + 1));
  for (size_t i = 0; i < options.lpt.size(); ++i)
    fill(options.lpt[i], "VEL72K_LPT" + std::to_string(i + 1));
}

bool ParseOptions(std::vector<std::string>& args, PlatformOptions& options, std::string& error,
                  const EnvLookup& getEnv) {
  std::vector<std::string> programArgs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      programArgs.push_back(arg);
      continue;
    }
    size_t equals = arg.find('=');
    std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (IsFlag(name)) {
      if (equals != std::string::npos) {
        error = "--" + name + " takes no value";
        return false;
      }
      if (name == "headless") options.frontend = "headless";
      if (name == "no-sound") options.sound = false;
      continue;
    }
    if (!TakesValue(name)) {
      programArgs.push_back(arg);  // the program's own option
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "--" + name + " needs a value";
      return false;
    }
    if (!SetOption(name, value, options, error)) return false;
  }
  FillFromEnvironment(options, getEnv);
  args = std::move(programArgs);
  return true;
}

}  // namespace

bool ParsePlatformOptions(std::vector<std::string>& args, PlatformOptions& options,
                          std::string& error) {
  return ParseOptions(args, options, error, [](const char* name) { return std::getenv(name); });
}

}  // namespace vel
