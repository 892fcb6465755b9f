// The maker page decodes a PNG itself (png_decoder.js, in the page's
// script) before the content checks run, and leaves the pixels here for
// ReadPng (browser_png_reader.cpp), which stands in for libpng's in this
// build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

// `rgba` the decoded pixels, width x height, red, green, blue and alpha;
// an empty `rgba` with `failure` the reason when the page could not decode
// the file; the size as the file's header gives it (0x0 when it has none).
void SetBrowserDecodedPng(int width, int height, std::vector<std::uint8_t> rgba, std::string failure);

}  // namespace hosts
