#pragma once

#include <array>
#include <cstdint>

namespace picture {

// One palette entry as 6-bit DAC intensities, 0..63.
struct Rgb {
  std::uint8_t r, g, b;
};

using Palette = std::array<Rgb, 256>;

// A run of consecutive entries shading one colour from dark (level 0) to bright (level 1).
struct Ramp {
  int first;
  int count;

  // Entry for a level; levels outside 0..1 are clamped.
  std::uint8_t at(double level) const;
};

inline constexpr Ramp redRamp{1, 31};
inline constexpr Ramp navyRamp{33, 7};
inline constexpr Ramp outlineBlueRamp{93, 19};
inline constexpr Ramp greenRamp{128, 32};
inline constexpr Ramp shadowRamp{160, 6};
inline constexpr Ramp greyRamp{176, 32};
inline constexpr Ramp steelRamp{208, 31};
inline constexpr std::uint8_t white = 255;

Palette buildPalette();

}  // namespace picture
