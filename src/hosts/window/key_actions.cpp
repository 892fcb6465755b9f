/*
 * Sorts a key press by first match, so the window's own keys and the break never reach the BIOS
 * lookup.
 */
#include "hosts/window/key_actions.h"

#include "hosts/window/bios_keys.h"

namespace hosts {

KeyAction ClassifyKeyPress(SDL_Scancode key, uint16_t modifiers) {
  using Kind = KeyAction::Kind;
  // The mask covers the left and right keys, so either one will do.
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  if (key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)))
    return {Kind::kToggleFullscreen};
  if (ctrl && (key == SDL_SCANCODE_C || key == SDL_SCANCODE_PAUSE)) return {Kind::kCtrlBreak};
  if (const auto bios_key = BiosKeyFor(key, modifiers)) return {Kind::kBiosKey, *bios_key};
  return {Kind::kNothing};
}

}  // namespace hosts
