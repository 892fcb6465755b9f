#include "hosts/display/refresh_picker.h"

#include <algorithm>

namespace hosts {

namespace {
// The intro's graphics refresh; a display at this rate or above can show
// every refresh.
constexpr double kEveryRefreshHz = 70.0;
}  // namespace

std::optional<uint64_t> RefreshOnScreen(const RecentRefreshes& recent, int64_t instant,
                                        std::optional<uint64_t> last_shown) {
  // The first start after `instant`; the one before it is on screen. With starts 100, 200, 300 and
  // first = 7, instant 200 gives index 2 and so refresh 8.
  const auto begun = std::upper_bound(recent.starts.begin(), recent.starts.end(), instant);
  std::optional<uint64_t> pick;
  if (begun != recent.starts.begin()) pick = recent.first + uint64_t(begun - recent.starts.begin() - 1);
  if (!pick || (last_shown && *pick < *last_shown)) return last_shown;
  return pick;
}

PresentMode ResolvePresentMode(PresentMode requested, double display_hz, bool variable_rate) {
  if (requested != PresentMode::kAuto) return requested;
  // An unknown rate, 0, falls to host-rate unless the display is variable.
  return variable_rate || display_hz >= kEveryRefreshHz ? PresentMode::kDosRate : PresentMode::kHostRate;
}

}  // namespace hosts
