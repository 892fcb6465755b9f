// The ball: 15 x 12 palette indices, row-major, 0 transparent.
#pragma once

#include <stdint.h>

namespace assets {

inline constexpr uint8_t kBallWidth = 15;
inline constexpr uint8_t kBallHeight = 12;

extern const uint8_t BallSprite[kBallWidth * kBallHeight];

}  // namespace assets
