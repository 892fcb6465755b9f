// Eighty balls on paths of summed sines and cosines: two terms move with the
// frame counter, two spread the balls apart by their number.
#pragma once

#include <stdint.h>

namespace effects {

inline constexpr uint8_t kBallCount = 80;

// Indexed from 1; index 0 is unused.
extern int16_t BallX[kBallCount + 1];
extern int16_t BallY[kBallCount + 1];
extern int16_t Phase;
extern int16_t Phase2;
extern uint8_t AmpX1, AmpY1, DivX1, DivY1, AmpX2, AmpY2, DivX2, DivY2;

void InitBalls();
void MoveBalls();
void DrawBalls();
// Zeroes in BackBuffer every pixel that DrawBalls drew for the current
// positions.
void EraseBalls();

}  // namespace effects
