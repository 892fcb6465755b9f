/*
 * Computes a GIF frame's delay by rounding both ends to hundredths of a second and subtracting, so
 * that rounding errors do not add up: ends at 2.85, 5.71, 8.56 and 11.42 round to 3, 6, 9 and 11,
 * giving delays of 3, 3, 3 and 2.
 */
#include "hosts/record/gif_timing.h"

#include <algorithm>

#include "hosts/record/refresh_timing.h"

namespace hosts {

namespace {
constexpr int64_t kCentisecondsPerSecond = 100;
}  // namespace

int GifDelay(int64_t start, int64_t end) {
  return int(std::max<int64_t>(kShortestGifDelay,
                               NearestUnit(end, kCentisecondsPerSecond) - NearestUnit(start, kCentisecondsPerSecond)));
}

}  // namespace hosts
