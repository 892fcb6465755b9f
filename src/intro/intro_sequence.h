// The program's entry and only driver: start-up, the fades, set-up, the
// frame loop until a key, the closing screen, exit.
#pragma once

#include <stdint.h>

#include "palette/dac.h"

namespace intro {

// Exit codes the program can end with.
inline constexpr uint8_t kExitNormal = 0;
inline constexpr uint8_t kExitMessageAltered = 4;
inline constexpr uint8_t kExitHeapOverflow = 203;
inline constexpr uint8_t kExitBreak = 255;

extern int16_t FadeCounter;
extern palette::Palette TargetPalette;

[[noreturn]] void RunIntro();
void SetupScreen();
void SetGraphicsMode();

}  // namespace intro
