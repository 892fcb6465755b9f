// FRAMES.BIN, which FRAMES.COM writes: the state of the intro's drawing after
// its first frames, for comparison with the same steps on the software PC.
// The file holds the 64000 bytes of graphics memory, then a DrawingState.
#pragma once

#include <stdint.h>

namespace testing_support {

// The set-up, the first frame and this many passes of the fade-in: the
// scroller's message starts with four spaces, so no glyph dot appears yet
// and the ROM fonts of the two machines do not matter.
inline constexpr int kFadeInPasses = 30;
// Then the balls alone move on from this phase for this many frames, across
// the wrap of the 16-bit phase counter from 32767 to -32768.
inline constexpr int16_t kPathStartPhase = 32767 - 700;
inline constexpr uint16_t kPathFrames = 1500;

inline constexpr uint32_t kFnvBasis = 2166136261u;

inline uint32_t HashWord(uint32_t hash, int16_t word) {
  hash = (hash ^ (uint16_t(word) & 0xFF)) * 16777619u;
  return (hash ^ (uint16_t(word) >> 8)) * 16777619u;
}

struct DrawingState {
  uint8_t dac[768];                // read back through ports 3C7h/3C9h
  uint16_t wave_offsets[8][80];    // WaveTable rows 1-8, columns 1-80
  int16_t ball_x[80], ball_y[80];  // after the last rendered frame
  uint32_t path_hash;              // FNV-1a of every BallX, BallY of the path frames
};

// No padding and the same layout for the 16-bit and the host compiler.
static_assert(sizeof(DrawingState) == 768 + 1280 + 320 + 4);

}  // namespace testing_support
