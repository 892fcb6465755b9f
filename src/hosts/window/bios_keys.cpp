/*
 * Translates an SDL key into a BIOS key by handing its scancode, unchanged, to the shared keyboard
 * layout as a USB usage.
 */
#include "hosts/window/bios_keys.h"

#include "hosts/run/keyboard_layout.h"

namespace hosts {

// SDL's scancodes are the USB HID keyboard usages.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_KP_PERIOD == 0x63);

std::optional<uint16_t> BiosKeyFor(SDL_Scancode key, uint16_t modifiers) {
  // The Shift, Ctrl and Alt masks each cover the left and right key.
  return BiosKeyForUsage(uint16_t(key), {.shift = (modifiers & KMOD_SHIFT) != 0,
                                         .ctrl = (modifiers & KMOD_CTRL) != 0,
                                         .alt = (modifiers & KMOD_ALT) != 0,
                                         .caps_lock = (modifiers & KMOD_CAPS) != 0});
}

}  // namespace hosts
