/*
 * Maps a picosecond time to its frame and derives the retrace answers from that. FrameIndex
 * inverts FrameStart; the public queries deal with times before the anchor themselves, then
 * compare t with RetraceStart of the frame found.
 */
#include "platform/pc/vga_timing.h"

namespace pc {

namespace {
constexpr __int128 kPicosecondsPerSecond = 1'000'000'000'000;
}

Picoseconds RetraceSchedule::FrameStart(int64_t k) const {
  // At 800 x 449 dots, the product with 10^12 passes 64 bits from k = 26, hence __int128. Dividing
  // once at the end keeps the truncation below one picosecond.
  const __int128 dots = __int128(k) * timing_.dots_per_line * timing_.lines_per_frame;
  return anchor_ + Picoseconds(dots * kPicosecondsPerSecond / timing_.dot_clock_hz);
}

Picoseconds RetraceSchedule::RetraceLength() const {
  const __int128 dots = __int128(timing_.retrace_lines) * timing_.dots_per_line;
  return Picoseconds(dots * kPicosecondsPerSecond / timing_.dot_clock_hz);
}

int64_t RetraceSchedule::FrameIndex(Picoseconds t) const {
  const __int128 elapsed = t - anchor_;
  const __int128 frame_dots = __int128(timing_.dots_per_line) * timing_.lines_per_frame;
  // FrameStart rounds down, so for t = FrameStart(1) in graphics timing this quotient is still 0
  // and the second loop raises it to 1.
  int64_t k = int64_t(elapsed * timing_.dot_clock_hz / (frame_dots * kPicosecondsPerSecond));
  // Integer division may land one frame off at exact boundaries.
  while (k > 0 && FrameStart(k) > t) --k;
  while (FrameStart(k + 1) <= t) ++k;
  return k;
}

bool RetraceSchedule::InRetrace(Picoseconds t) const {
  if (t < anchor_) return false;
  const int64_t k = FrameIndex(t);
  return t >= RetraceStart(k);
}

Picoseconds RetraceSchedule::NextEdge(Picoseconds t) const {
  if (t < anchor_) return RetraceStart(0);
  const int64_t k = FrameIndex(t);
  return t >= RetraceStart(k) ? FrameStart(k + 1) : RetraceStart(k);
}

Picoseconds RetraceSchedule::NextRetraceStart(Picoseconds t) const {
  if (t < anchor_) return RetraceStart(0);
  const int64_t k = FrameIndex(t);
  return t < RetraceStart(k) ? RetraceStart(k) : RetraceStart(k + 1);
}

}  // namespace pc
