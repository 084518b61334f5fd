/*
 * Proposes a name for a saved line by trying letters in turn against the names in the store.
 */
#include "plot/edit_names.h"

#include <cctype>

namespace vel {
namespace {

bool Taken(const ProfileStore& store, const std::string& name) {
  for (int line = 1; line <= store.profileCount && line <= kMaxLines; ++line)
    if (store.lines[line].lineName == name) return true;
  return false;
}

}  // namespace

std::string NextFreeLetterName(const ProfileStore& store, const std::string& name) {
  std::string base = name;
  if (base.size() >= 2 && base[base.size() - 2] == '-' &&
      std::isalpha(static_cast<unsigned char>(base.back()))) {
    base.resize(base.size() - 2);
  }
  // Six characters leave room for the dash and the letter: SURVEY12 becomes SURVEY-A, while LINE-B
  // first loses its ending and gives LINE-A.
  if (base.size() > 6) base.resize(6);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string candidate = base + "-" + letter;
    if (!Taken(store, candidate)) return candidate;
  }
  return base + "-Z";
}

}  // namespace vel
