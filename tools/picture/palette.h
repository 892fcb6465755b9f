#pragma once

#include <array>
#include <cstdint>

namespace artwork {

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
  std::uint8_t At(double level) const;
};

inline constexpr Ramp kRedRamp{1, 31};
inline constexpr Ramp kNavyRamp{33, 7};
inline constexpr Ramp kOutlineBlueRamp{93, 19};
inline constexpr Ramp kGreenRamp{128, 32};
inline constexpr Ramp kShadowRamp{160, 6};
inline constexpr Ramp kGreyRamp{176, 32};
inline constexpr Ramp kSteelRamp{208, 31};
inline constexpr std::uint8_t kWhite = 255;

Palette BuildPalette();

}  // namespace artwork
