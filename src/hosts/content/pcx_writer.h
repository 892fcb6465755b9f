// Writes a reduced picture as the PCX the intro embeds.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/content/colour_reduction.h"

namespace hosts {

// Version 5, 8 bits in one plane, 320x200; runs of at most 63 that never
// cross a row's end, a run of one only for values 192-255 (which cannot
// stand alone), then the marker and the palette, four times each DAC level.
std::vector<std::uint8_t> EncodePcx(const ReducedPicture& picture);

}  // namespace hosts
