#include "sparkle.h"

#include "palette.h"

namespace picture {

void drawSparkle(Canvas& canvas, Pixel centre, int reach) {
  auto brighten = [&](int x, int y, std::uint8_t colour) {
    std::uint8_t& pixel = canvas.at(x, y);
    const bool grey = pixel >= greyRamp.first && pixel < greyRamp.first + greyRamp.count;
    if (!grey || colour > pixel) pixel = colour;
  };
  for (int step = 1; step <= reach; ++step) {
    const std::uint8_t arm = greyRamp.at(1.0 - 0.6 * step / reach);
    brighten(centre.x - step, centre.y, arm);
    brighten(centre.x + step, centre.y, arm);
    brighten(centre.x, centre.y - step, arm);
    brighten(centre.x, centre.y + step, arm);
  }
  const std::uint8_t halo = greyRamp.at(0.75);
  for (int dx : {-1, 1})
    for (int dy : {-1, 1}) brighten(centre.x + dx, centre.y + dy, halo);
  canvas.at(centre.x, centre.y) = white;
}

}  // namespace picture
