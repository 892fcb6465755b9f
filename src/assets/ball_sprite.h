// The ball: 15 x 12 palette indices, row-major, 0 transparent. Constant at
// compile time, so that the swarm's drawing can be worked out from it there.
#pragma once

#include <stdint.h>

namespace assets {

inline constexpr uint8_t kBallWidth = 15;
inline constexpr uint8_t kBallHeight = 12;

// Laid out as the table it is.
// clang-format off
inline constexpr uint8_t BallSprite[kBallWidth * kBallHeight] = {
    0,  0,  0,  0,  48, 50,  51,  51,  50, 50, 40, 0,  0,  0,  0,
    0,  0,  41, 50, 61, 61,  67,  67,  67, 61, 57, 50, 32, 0,  0,
    0,  41, 56, 57, 70, 74,  77,  77,  74, 70, 70, 57, 56, 32, 0,
    0,  50, 57, 70, 74, 77,  81,  81,  81, 77, 74, 70, 57, 50, 0,
    48, 56, 61, 74, 77, 81,  81,  92,  81, 81, 77, 70, 67, 51, 40,
    48, 56, 67, 74, 77, 81,  125, 252, 92, 81, 77, 74, 67, 56, 48,
    41, 56, 61, 74, 77, 81,  92,  112, 92, 81, 77, 74, 67, 56, 41,
    41, 51, 61, 70, 74, 77,  81,  81,  77, 77, 74, 74, 67, 56, 32,
    0,  50, 57, 67, 70, 74,  74,  74,  74, 74, 70, 61, 57, 50, 0,
    0,  40, 50, 57, 61, 61,  67,  67,  67, 67, 57, 56, 48, 0,  0,
    0,  0,  32, 48, 50, 56,  56,  57,  57, 56, 50, 40, 0,  0,  0,
    0,  0,  0,  0,  0,  40,  41,  41,  48, 40, 0,  0,  0,  0,  0,
};
// clang-format on

}  // namespace assets
