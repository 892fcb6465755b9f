// How long a run of INTRO.COM takes, with a key waiting from the start, when
// every frame fits in one display refresh: 1 + 64 + 1 + 64 frames at
// 70.086 Hz and 64 delays of 10 ms, 2.495 s or 45.4 BIOS timer ticks, and
// one or two ticks more for the delay's calibration. At 3000 cycles the
// start-up fade's palette writes and the picture's decoding take about four
// ticks more, which brings the run to 52. A frame that misses its refresh
// costs a whole one more, and a fade's frames all do the same work, so they
// miss together: 64 of them add 16 ticks.
#pragma once

#include <cstdint>

namespace testing_support {

inline constexpr uint32_t kFewestTicks = 44;
inline constexpr uint32_t kMostTicksWhenEveryFrameFits = 52;
inline constexpr double kSecondsPerTick = 65536.0 / 1193182.0;

}  // namespace testing_support
