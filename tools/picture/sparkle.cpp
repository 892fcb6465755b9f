/*
 * Paints fading arms, then four diagonal neighbours, then the centre, which replaces whatever is
 * there. The centre must lie at least reach pixels from every canvas edge.
 */
#include "sparkle.h"

#include "palette.h"

namespace artwork {

void DrawSparkle(Canvas& canvas, Pixel centre, int reach) {
  auto brighten = [&](int x, int y, std::uint8_t colour) {
    std::uint8_t& pixel = canvas.At(x, y);
    // Within the grey ramp a higher index is brighter, so overlapping glints keep the brighter
    // grey.
    const bool grey = pixel >= kGreyRamp.first && pixel < kGreyRamp.first + kGreyRamp.count;
    if (!grey || colour > pixel) pixel = colour;
  };
  for (int step = 1; step <= reach; ++step) {
    // With reach 3 the levels are 0.8, 0.6 and 0.4.
    const std::uint8_t arm = kGreyRamp.At(1.0 - 0.6 * step / reach);
    brighten(centre.x - step, centre.y, arm);
    brighten(centre.x + step, centre.y, arm);
    brighten(centre.x, centre.y - step, arm);
    brighten(centre.x, centre.y + step, arm);
  }
  const std::uint8_t halo = kGreyRamp.At(0.75);
  for (int dx : {-1, 1})
    for (int dy : {-1, 1}) brighten(centre.x + dx, centre.y + dy, halo);
  canvas.At(centre.x, centre.y) = kWhite;
}

}  // namespace artwork
