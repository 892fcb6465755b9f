// The program's entry and only driver: start-up, the fades, set-up, the
// frame loop until a key, the closing screen, exit.
#pragma once

#include <stdint.h>

#include "palette/dac.h"

namespace intro {

extern palette::Palette TargetPalette;

[[noreturn]] void RunIntro();
void SetupScreen();
// The ball paths' eight built-in parameters, which SetupScreen assigns right
// after InitBalls.
void AssignPathParameters();
void SetGraphicsMode();

}  // namespace intro
