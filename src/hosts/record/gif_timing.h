// GIF delays count hundredths of a second, far coarser than a refresh
// (14.27 ms), and players stretch delays under 2/100 s. So a GIF frame
// shows every other refresh (35.04 frames a second), and each frame ends
// at the hundredth nearest to the real moment its last refresh ends: the
// delays come out 2 or 3 (average 2.854) and never drift from real time.
#pragma once

#include <cstdint>

namespace hosts {

inline constexpr int kRefreshesPerGifFrame = 2;
inline constexpr int kShortestGifDelay = 2;

// The delay of a frame shown from `start` to `end` ticks.
int GifDelay(int64_t start, int64_t end);

}  // namespace hosts
