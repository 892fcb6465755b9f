// The program's entry and only driver: start-up, the fades, set-up, the
// frame loop until a key, the closing screen, exit.
#pragma once

#include <stdint.h>

#include "palette/dac.h"

namespace intro {

// Exit codes of the program's own; the run-time's are in platform.h.
inline constexpr uint8_t kExitNormal = 0;
inline constexpr uint8_t kExitMessageAltered = 4;

extern int16_t FadeCounter;
extern palette::Palette TargetPalette;

[[noreturn]] void RunIntro();
void SetupScreen();
// The ball paths' eight built-in parameters, which SetupScreen assigns right
// after InitBalls.
void AssignPathParameters();
void SetGraphicsMode();

}  // namespace intro
