// Which of the intro's refreshes a display shows, and when it shows one.
// The intro refreshes at about 70.086 Hz; a display refreshes at its own
// rate. One rule serves the window, the page and the recorder's 60, 50 and
// 30 fps videos: at each instant the display takes the refresh that is on
// screen on the VGA then, the newest whose retrace has begun. All times are
// in one unit of the caller's choosing (ticks, nanoseconds).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "hosts/run/named_values.h"

namespace hosts {

// Refreshes numbered first, first + 1, ... that began at `starts`
// (ascending) are what the caller still holds.
struct RecentRefreshes {
  std::span<const int64_t> starts;
  uint64_t first = 0;
};

// The number of the refresh on screen at `instant`: the newest that began
// at or before it. Never one older than `last_shown`, so a clock read early
// or a late wake-up cannot step the picture back. nullopt while none of
// those held has begun and nothing was shown yet.
std::optional<uint64_t> RefreshOnScreen(const RecentRefreshes& recent, int64_t instant,
                                        std::optional<uint64_t> last_shown);

// host-rate: a picture at every display refresh, the refresh on screen at
// that instant (a 60 Hz display shows 6 of every 7, evenly). dos-rate: each
// refresh presented when it is due, for variable-rate displays and those at
// 70 Hz or above. auto: dos-rate on those, host-rate elsewhere.
enum class PresentMode { kAuto, kHostRate, kDosRate };

inline constexpr NamedValue<PresentMode> kPresentModeNames[] = {
    {"auto", PresentMode::kAuto}, {"host-rate", PresentMode::kHostRate}, {"dos-rate", PresentMode::kDosRate}};
inline std::optional<PresentMode> PresentModeNamed(std::string_view name) {
  return ValueNamed(kPresentModeNames, name);
}
inline const char* PresentModeName(PresentMode mode) { return NameOf(kPresentModeNames, mode).data(); }

// What auto becomes on a display of `display_hz` (0: unknown, taken as a
// fixed 60 Hz one) that does or does not refresh at a variable rate.
PresentMode ResolvePresentMode(PresentMode requested, double display_hz, bool variable_rate);

}  // namespace hosts
