// The refresh periods of the two VGA timings as whole ticks of one shared
// clock, so that sums over text and graphics refreshes stay exact.
#pragma once

#include <cstdint>
#include <numeric>

#include "platform/pc/vga_timing.h"

namespace hosts {

struct Rational {
  int64_t num;
  int64_t den;
};

constexpr int64_t DotsPerFrame(const pc::RefreshTiming& t) { return t.dots_per_line * t.lines_per_frame; }

// One refresh in seconds, in lowest terms.
constexpr Rational RefreshPeriod(const pc::RefreshTiming& t) {
  const int64_t common = std::gcd(DotsPerFrame(t), t.dot_clock_hz);
  return {DotsPerFrame(t) / common, t.dot_clock_hz / common};
}

inline constexpr int64_t kTicksPerSecond =
    std::lcm(RefreshPeriod(pc::kTextTiming).den, RefreshPeriod(pc::kGraphicsTiming).den);

constexpr int64_t PeriodTicks(const pc::RefreshTiming& t) {
  const Rational p = RefreshPeriod(t);
  return p.num * (kTicksPerSecond / p.den);
}

// `ticks` since the first refresh in whole units of 1/`units_per_second` s,
// rounded to the nearest (halves up): the delays of the animation files.
constexpr int64_t NearestUnit(int64_t ticks, int64_t units_per_second) {
  return (ticks * units_per_second + kTicksPerSecond / 2) / kTicksPerSecond;
}

// The timing of whatever mode the display is in.
inline const pc::RefreshTiming& TimingOfMode(bool text_mode) {
  return text_mode ? pc::kTextTiming : pc::kGraphicsTiming;
}

}  // namespace hosts
