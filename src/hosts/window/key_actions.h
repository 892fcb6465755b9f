// What a key pressed in the window means: a few belong to the window
// itself, Ctrl+C and Ctrl+Break are the PC's break, the rest are keys for
// the program.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace hosts {

struct KeyAction {
  enum class Kind { kNothing, kToggleFullscreen, kCtrlBreak, kBiosKey };
  Kind kind = Kind::kNothing;
  uint16_t bios_key = 0;  // for kBiosKey
  bool operator==(const KeyAction&) const = default;
};

KeyAction ClassifyKeyPress(SDL_Scancode key, uint16_t modifiers);

}  // namespace hosts
