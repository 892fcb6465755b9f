// The maker page's PNG decoder is the browser's: the page decodes the
// file (without colour management, laid over black) before the content
// checks run, and leaves the pixels here for ReadPng
// (browser_png_reader.cpp), which stands in for libpng's in this build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

// `rgba` the decoded pixels, width x height, opaque; an empty `rgba` with
// `failure` the reason when the browser could not decode the file; the
// size as the file's header gives it either way.
void SetBrowserDecodedPng(int width, int height, std::vector<std::uint8_t> rgba, std::string failure);

}  // namespace hosts
