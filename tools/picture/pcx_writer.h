#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace artwork {

// A complete 8-bit, one-plane, run-length encoded PCX file with its 256-colour palette.
std::vector<std::uint8_t> EncodePcx(const Canvas& canvas, const Palette& palette);

}  // namespace artwork
