// Turns a truecolour picture into the intro's 256 DAC colours: the reserved
// entries kept exactly, the colours of the picture reduced to the free ones.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/content/embedding_conditions.h"
#include "hosts/content/rgb_image.h"

namespace hosts {

struct ReducedPicture {
  std::vector<std::uint8_t> pixels;  // 64000 palette indices
  std::array<Rgb6, 256> palette{};   // unused entries black
};

struct ReductionOptions {
  // k-means passes after the median cut; 0 leaves the median cut's colours.
  int refinement_passes = 16;
};

// The DAC level whose colour on the 8-bit scale is nearest to `v`.
std::uint8_t NearestLevel(std::uint8_t v);

// A 320x200 picture. Each pixel's colour is first taken to the nearest DAC
// levels. A pixel lands on a reserved entry only when its colour is exactly
// that entry's; every other colour is kept exactly while the picture has no
// more than the free entries hold, else reduced by median cut and k-means.
// The commonest colours get entries below 192, which take one byte in the
// run-length data rather than two.
ReducedPicture ReduceColours(const RgbImage& image, const ReductionOptions& options = {});

}  // namespace hosts
