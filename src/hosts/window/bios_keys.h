// The window's keys in the PC's US layout.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

namespace hosts {

// Empty for keys that put nothing in the buffer: Shift, Ctrl, Alt, the lock
// keys, and keys a PC keyboard does not have.
std::optional<uint16_t> BiosKeyFor(SDL_Scancode key, uint16_t modifiers);

}  // namespace hosts
