#include "plot/hardcopy_choice.h"

#include <cctype>
#include <functional>
#include <string>

#include "core/tones.h"
#include "platform/screen.h"
#include "plot/function_key_line.h"

namespace vel {
namespace {

constexpr int kLaserJet = 1;
constexpr int kPlotter = 2;

enum class Device { kLaserJet, kPlotter, kDotMatrix, kNone, kOther };

Device DeviceOfKey(const std::string& key) {
  if (key.empty()) return Device::kLaserJet;
  if (key.size() != 1) return Device::kOther;
  switch (std::toupper(static_cast<unsigned char>(key[0]))) {
    case 'L':
    case keys::kEnter:
      return Device::kLaserJet;
    case 'P':
      return Device::kPlotter;
    case 'D':
      return Device::kDotMatrix;
    case keys::kEsc:
      return Device::kNone;
    default:
      return Device::kOther;
  }
}

Device AskDevice(Vel72k& program) {
  for (;;) {
    ShowOnTopRow(program,
                 "(P)lotter, (D)ot Matrix Printer, (L)aserJet (default is L, <Esc>exit): ");
    const Device device = DeviceOfKey(program.platform.keyboard.read());
    if (device != Device::kOther) return device;
    Sound(program.platform.speaker, tone::kHardcopyRefusal);
  }
}

// The device's plot as one call, empty when the program has none.
std::function<void(int&)> PlotOf(Vel72k& program, Device device) {
  const ProgramServices& services = program.services;
  if (device == Device::kDotMatrix) {
    if (!services.dotMatrixPlot) return {};
    return [&program](int& result) { program.services.dotMatrixPlot(program, result); };
  }
  if (!services.hpglPlot) return {};
  const int plotDevice = device == Device::kPlotter ? kPlotter : kLaserJet;
  return [&program, plotDevice](int& result) {
    program.services.hpglPlot(program, plotDevice, result);
  };
}

}  // namespace

std::optional<PlotKeyOutcome> HardcopyChoice(Vel72k& program) {
  const Device device = AskDevice(program);
  if (device == Device::kNone) {
    ShowFunctionKeyLine(program);
    return std::nullopt;
  }
  const auto plot = PlotOf(program, device);
  if (!plot) {
    Sound(program.platform.speaker, tone::kPlotRefusal);
    ShowFunctionKeyLine(program);
    return std::nullopt;
  }
  program.platform.screen.setMode(screen_mode::kText);
  constexpr int kBackToPlot = static_cast<int>(PlotStatus::kBackToPlot);
  int result = kBackToPlot;
  plot(result);
  if (result == kBackToPlot) return PlotKeyOutcome{PlotNext::kCheckAndRedraw, OpResult::kMainMenu};
  return PlotKeyOutcome{PlotNext::kLeave, static_cast<OpResult>(result)};
}

}  // namespace vel
