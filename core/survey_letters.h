#pragma once
// The letters that name a dipole mode, a component and an orientation on
// the screens and in the files, as types. A value is its letter, so it
// goes to a file or a screen as Letter(value) and comes back by a cast
// where the letter has been checked.

namespace vel {

/// The dipole modes a setting covers.
enum class DipoleMode : char { kVertical = 'V', kHorizontal = 'H', kBoth = 'B' };

/// The components a setting covers: conductivity (quadrature) and inphase.
enum class Components : char { kConductivity = 'Q', kInphase = 'I', kBoth = 'B' };

/// The instrument orientations a setting covers.
enum class Orientations : char { kFirst = '1', kSecond = '2', kBoth = 'B' };

constexpr char Letter(DipoleMode mode) {
  return static_cast<char>(mode);
}
constexpr char Letter(Components components) {
  return static_cast<char>(components);
}
constexpr char Letter(Orientations orientations) {
  return static_cast<char>(orientations);
}

}  // namespace vel
