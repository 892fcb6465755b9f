// The text screen in colour, four bytes a pixel (red, green, blue, 255), as
// a page would upload it: RenderTextCells through TextColours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/display/text_renderer.h"

namespace testing_support {

inline void RenderTextRgba(const pc::TextScreen& screen, const pc::DacColours& dac, uint64_t refresh, uint8_t* out) {
  std::vector<uint8_t> indices(size_t(hosts::kTextScreenWidth) * hosts::kTextScreenHeight);
  hosts::RenderTextCells(screen, refresh, indices.data());
  const std::array<hosts::Rgb8, 16> colours = hosts::TextColours(dac);
  for (uint8_t index : indices) {
    const hosts::Rgb8& c = colours[index];
    *out++ = c[0];
    *out++ = c[1];
    *out++ = c[2];
    *out++ = 255;
  }
}

}  // namespace testing_support
