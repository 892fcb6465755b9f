// What the PC's BIOS puts into its keyboard buffer for a key of a US
// keyboard: the scan code in the high byte, the character (or 0) in the low
// byte. One layout for every host: the window names keys by their USB HID
// usage (SDL's scancodes are those numbers), the browser by
// KeyboardEvent.code, the terminal by the bytes it receives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hosts {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps_lock = false;
};

// Empty for keys that put nothing in the buffer: Shift, Ctrl, Alt, the lock
// keys, and keys a PC keyboard does not have.
std::optional<uint16_t> BiosKeyForUsage(uint16_t hid_usage, KeyModifiers modifiers);

// `code` as the browser's KeyboardEvent.code spells it ("KeyA", "Digit1",
// "ArrowUp", "Numpad5", "F1", ...).
std::optional<uint16_t> BiosKeyForCode(std::string_view code, KeyModifiers modifiers);

// One byte as a terminal sends a typed key: printable ASCII, Enter (CR or
// LF), Tab, Backspace (DEL or BS), Escape, and Ctrl with a letter (01h-1Ah).
// Empty for the other bytes.
std::optional<uint16_t> BiosKeyForByte(uint8_t byte);

}  // namespace hosts
