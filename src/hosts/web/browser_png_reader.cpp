/*
 * Holds the latest decode in one static slot and answers ReadPng from it, ignoring the bytes
 * passed in, so SetBrowserDecodedPng must run before each read.
 */
#include "hosts/content/picture_size.h"
#include "hosts/content/png_reader.h"
#include "hosts/web/browser_png.h"

namespace hosts {

namespace {
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // With the 0x0 size, this makes a read before the first set fail with a reason.
  std::string failure = "PNG: not decoded";
};
Decoded& Last() {
  static Decoded decoded;
  return decoded;
}
}  // namespace

void SetBrowserDecodedPng(int width, int height, std::vector<std::uint8_t> rgba, std::string failure) {
  Last() = Decoded{width, height, std::move(rgba), std::move(failure)};
}

// As libpng's reader: a file without a header fails as it is, then the
// size, then the pixels, their transparency laid over black.
bool ReadPng(const std::vector<std::uint8_t>&, RgbImage& image, std::string& reason) {
  const Decoded& decoded = Last();
  if (decoded.width == 0 && decoded.height == 0 && !decoded.failure.empty()) {
    reason = decoded.failure;
    return false;
  }
  if (reason = PictureSizeProblem(decoded.width, decoded.height); !reason.empty()) return false;
  // An empty `rgba` from a failed decode ends here, after its size has passed.
  if (decoded.rgba.size() != std::size_t(kPicturePixels) * 4) {
    reason = decoded.failure;
    return false;
  }
  image.width = kPictureWidth;
  image.height = kPictureHeight;
  image.rgb.resize(std::size_t(kPicturePixels) * 3);
  for (std::size_t k = 0; k < std::size_t(kPicturePixels); ++k) {
    const unsigned alpha = decoded.rgba[4 * k + 3];
    // Adding 127 rounds to nearest: 201 at alpha 128 is 25728, giving 101 where plain division
    // gives 100.
    for (int c = 0; c < 3; ++c) image.rgb[3 * k + c] = std::uint8_t((decoded.rgba[4 * k + c] * alpha + 127) / 255);
  }
  return true;
}

}  // namespace hosts
