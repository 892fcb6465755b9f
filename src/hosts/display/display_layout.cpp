/*
 * Works out where a 4:3 picture sits in an output and how far the source is enlarged first.
 * SmoothLayout fits the 4:3 rectangle and then picks factors that reach it, while IntegerLayout
 * searches whole block sizes and lets them set the rectangle. DefaultWindowSize reuses that search
 * to size a window.
 */
#include "hosts/display/display_layout.h"

#include <algorithm>
#include <cmath>

namespace hosts {

namespace {
Rect Centred(Size output, int width, int height) {
  return Rect{(output.width - width) / 2, (output.height - height) / 2, width, height};
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Height over width of one source pixel on a 4:3 monitor: 1.2 for 320x200.
double PixelShape(Size source) { return (3.0 * source.width) / (4.0 * source.height); }

constexpr double kShapeTolerance = 0.12;
}  // namespace

Rect FitFourByThree(Size output) {
  // Full width is tried first, full height only if that is too tall: 1920 x 1080 would need 1440
  // rows, so it becomes 1440 x 1080 at x = 240.
  int width = output.width;
  int height = int(std::lround(width * 3.0 / 4.0));
  if (height > output.height) {
    height = output.height;
    width = int(std::lround(height * 4.0 / 3.0));
  }
  return Centred(output, width, height);
}

Layout SmoothLayout(Size output, Size source, Size max_texture) {
  const Rect target = FitFourByThree(output);
  auto factor = [](int target_length, int source_length, int max_length) {
    // Rounded up so that the filter only shrinks: a 1440 x 1080 target from 320 x 200 takes
    // factors 5 and 6, giving 1600 x 1200. The factor stays at least 1 even if the texture limit
    // is below the source size.
    const int wanted = std::max(1, CeilDiv(target_length, source_length));
    return std::clamp(wanted, 1, std::max(1, max_length / source_length));
  };
  return Layout{Size{source.width * factor(target.width, source.width, max_texture.width),
                     source.height * factor(target.height, source.height, max_texture.height)},
                target};
}

Layout IntegerLayout(Size output, Size source) {
  const double shape = PixelShape(source);
  const int max_a = std::max(1, output.width / source.width);
  const int max_b = std::max(1, output.height / source.height);
  int best_a = 1, best_b = 1;
  // The search starts from 1 x 1, which for 320 x 200 is off by 0.167 and so not close.
  double best_error = std::abs(1.0 / shape - 1.0);
  bool best_close = best_error <= kShapeTolerance;
  for (int a = 1; a <= max_a; ++a) {
    const int candidates[] = {int(std::floor(shape * a)), int(std::ceil(shape * a))};
    for (int b : candidates) {
      if (b < 1 || b > max_b) continue;
      const double error = std::abs(b / (shape * a) - 1.0);
      const bool close = error <= kShapeTolerance;
      const bool larger = a * b > best_a * best_b;
      // Among close shapes the larger area wins, even with a bigger error; a close shape beats one
      // that is not. With 320 x 200 in 640 x 480 nothing is close, and 2 x 2 ties with 1 x 1 and
      // wins by size.
      const bool better =
          close ? (!best_close || larger)
                : (!best_close && (error < best_error - 1e-9 || (std::abs(error - best_error) <= 1e-9 && larger)));
      if (better) {
        best_a = a, best_b = b, best_error = error, best_close = close;
      }
    }
  }
  const Size blocks{source.width * best_a, source.height * best_b};
  return Layout{blocks, Centred(output, blocks.width, blocks.height)};
}

Size DefaultWindowSize(Size usable, bool integer_scale) {
  if (integer_scale) {
    const Size bounded{std::min(usable.width, 1600), std::min(usable.height, 1200)};
    const Rect target = IntegerLayout(bounded, Size{320, 200}).target;
    return Size{target.width, target.height};
  }
  // Both directions must fit: 1366 x 768 is too low for 1280 x 960 and gets 960 x 720. The 320 x
  // 240 fallback is returned even on a smaller desktop.
  for (int k = 4; k > 1; --k) {
    if (320 * k <= usable.width && 240 * k <= usable.height) return Size{320 * k, 240 * k};
  }
  return Size{320, 240};
}

}  // namespace hosts
