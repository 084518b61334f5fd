#include "platform/frontend/sdl/sdl_key_map.h"

#include <optional>

#include "platform/keyboard.h"
#include "platform/support/cp437.h"

namespace vel {
namespace {

struct NavKey {
  SDL_Keycode sym;
  int plain;
  int ctrl;
  int alt;
};

// DOS scan codes, plain and with Ctrl and Alt.
constexpr NavKey kNavKeys[] = {
    {SDLK_UP, 72, 141, 152},     {SDLK_DOWN, 80, 145, 160},     {SDLK_LEFT, 75, 115, 155},
    {SDLK_RIGHT, 77, 116, 157},  {SDLK_HOME, 71, 119, 151},     {SDLK_END, 79, 117, 159},
    {SDLK_PAGEUP, 73, 132, 153}, {SDLK_PAGEDOWN, 81, 118, 161}, {SDLK_INSERT, 82, 146, 162},
    {SDLK_DELETE, 83, 147, 163}, {SDLK_F11, 133, 137, 139},     {SDLK_F12, 134, 138, 140},
};

std::optional<NavKey> FindNavKey(SDL_Keycode sym) {
  for (const NavKey& k : kNavKeys) {
    if (k.sym == sym) return k;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const int n = int(sym - SDLK_F1);
    return NavKey{sym, 59 + n, 94 + n, 104 + n};
  }
  return std::nullopt;
}

}  // namespace

SdlKeyAction MapSdlKey(SDL_Keycode sym, uint16_t mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  using Command = SdlKeyAction::Command;
  if (sym == SDLK_PRINTSCREEN || (alt && sym == SDLK_s)) return {{}, Command::kScreenshot};
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if (alt && enter) return {{}, Command::kToggleFullscreen};
  if (enter) return {ctrl ? "\n" : "\r", Command::kNone};
  if (sym == SDLK_ESCAPE) return {"\x1b", Command::kNone};
  if (sym == SDLK_BACKSPACE) return {"\b", Command::kNone};
  if (sym == SDLK_TAB) return {shift ? ExtendedKey(15) : "\t", Command::kNone};
  if (auto nav = FindNavKey(sym)) {
    return {ExtendedKey(ctrl ? nav->ctrl : alt ? nav->alt : nav->plain), Command::kNone};
  }
  // Ctrl with a letter types its control character, as on the PC; SDL sends
  // no text for it.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    return {std::string(1, char(sym - SDLK_a + 1)), Command::kNone};
  }
  return {};
}

std::vector<std::string> MapSdlText(std::string_view utf8) {
  std::vector<std::string> keys;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + size_t(length) > utf8.size()) break;
    char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (int k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3f);
    i += size_t(length);
    if (cp >= 0x20 && cp < 0x7f) {
      keys.emplace_back(1, char(cp));
    } else if (const int code = UnicodeToCp437(cp); code >= 0x80) {
      keys.emplace_back(1, char(code));
    }
  }
  return keys;
}

}  // namespace vel
