#include "hosts/record/gif_timing.h"

#include <algorithm>

#include "hosts/record/refresh_timing.h"

namespace hosts {

int64_t NearestCentisecond(int64_t ticks) { return (ticks * 100 + kTicksPerSecond / 2) / kTicksPerSecond; }

int GifDelay(int64_t start, int64_t end) {
  return int(std::max<int64_t>(kShortestGifDelay, NearestCentisecond(end) - NearestCentisecond(start)));
}

}  // namespace hosts
