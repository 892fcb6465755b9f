// Vertical refresh of the VGA's modes: the retrace schedule is computed
// from the moment of the last mode set, never summed frame by frame.
#pragma once

#include <cstdint>

#include "platform/pc/clock.h"

namespace pc {

struct RefreshTiming {
  int64_t dot_clock_hz;
  int64_t dots_per_line;
  int64_t lines_per_frame;
  int64_t retrace_lines;
};

// 25.175 MHz / (800 x 449) = 70.086 Hz.
inline constexpr RefreshTiming kGraphicsTiming{25'175'000, 800, 449, 2};
// 28.322 MHz / (900 x 449) = 70.087 Hz.
inline constexpr RefreshTiming kTextTiming{28'322'000, 900, 449, 2};

class RetraceSchedule {
 public:
  RetraceSchedule() = default;
  RetraceSchedule(const RefreshTiming& timing, Picoseconds anchor) : timing_(timing), anchor_(anchor) {}

  // Start of the k-th frame after the anchor (k = 0 is the anchor itself).
  Picoseconds FrameStart(int64_t k) const;
  // The retrace fills the last lines of each frame.
  Picoseconds RetraceStart(int64_t k) const { return FrameStart(k + 1) - RetraceLength(); }
  Picoseconds RetraceLength() const;

  bool InRetrace(Picoseconds t) const;
  // The first moment after t at which the retrace bit changes.
  Picoseconds NextEdge(Picoseconds t) const;
  // The first retrace start strictly after t.
  Picoseconds NextRetraceStart(Picoseconds t) const;

 private:
  int64_t FrameIndex(Picoseconds t) const;

  RefreshTiming timing_ = kTextTiming;
  Picoseconds anchor_ = 0;
};

}  // namespace pc
