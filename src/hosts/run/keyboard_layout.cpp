/*
 * Turns a key, named by USB usage, browser code or terminal byte, into the 16-bit word a PC's BIOS
 * would buffer for it. All lookups scan one table from the top and take the first row that fits.
 * Those by usage and by code hand the row and the modifiers to BiosKey, which picks the low byte;
 * the one by byte works backwards from the character to a key that types it.
 */
#include "hosts/run/keyboard_layout.h"

namespace hosts {

namespace {
struct PcKey {
  uint16_t usage;  // USB HID keyboard usage
  std::string_view code;
  // Not unique: Enter and NumpadEnter share 0x1C, Home and Numpad7 share 0x47.
  uint8_t scan;
  // 0 where the key types no character, which leaves the scan code alone, as in 0x3B00 for F1.
  char plain;
  char shifted;
};

// Laid out as the table it is.
// clang-format off
constexpr PcKey kPcKeys[] = {
    {0x29, "Escape", 0x01, 0x1B, 0x1B},
    {0x1E, "Digit1", 0x02, '1', '!'}, {0x1F, "Digit2", 0x03, '2', '@'}, {0x20, "Digit3", 0x04, '3', '#'},
    {0x21, "Digit4", 0x05, '4', '$'}, {0x22, "Digit5", 0x06, '5', '%'}, {0x23, "Digit6", 0x07, '6', '^'},
    {0x24, "Digit7", 0x08, '7', '&'}, {0x25, "Digit8", 0x09, '8', '*'}, {0x26, "Digit9", 0x0A, '9', '('},
    {0x27, "Digit0", 0x0B, '0', ')'}, {0x2D, "Minus", 0x0C, '-', '_'}, {0x2E, "Equal", 0x0D, '=', '+'},
    {0x2A, "Backspace", 0x0E, 0x08, 0x08}, {0x2B, "Tab", 0x0F, 0x09, 0x00},
    {0x14, "KeyQ", 0x10, 'q', 'Q'}, {0x1A, "KeyW", 0x11, 'w', 'W'}, {0x08, "KeyE", 0x12, 'e', 'E'},
    {0x15, "KeyR", 0x13, 'r', 'R'}, {0x17, "KeyT", 0x14, 't', 'T'}, {0x1C, "KeyY", 0x15, 'y', 'Y'},
    {0x18, "KeyU", 0x16, 'u', 'U'}, {0x0C, "KeyI", 0x17, 'i', 'I'}, {0x12, "KeyO", 0x18, 'o', 'O'},
    {0x13, "KeyP", 0x19, 'p', 'P'}, {0x2F, "BracketLeft", 0x1A, '[', '{'},
    {0x30, "BracketRight", 0x1B, ']', '}'}, {0x28, "Enter", 0x1C, 0x0D, 0x0D},
    {0x04, "KeyA", 0x1E, 'a', 'A'}, {0x16, "KeyS", 0x1F, 's', 'S'}, {0x07, "KeyD", 0x20, 'd', 'D'},
    {0x09, "KeyF", 0x21, 'f', 'F'}, {0x0A, "KeyG", 0x22, 'g', 'G'}, {0x0B, "KeyH", 0x23, 'h', 'H'},
    {0x0D, "KeyJ", 0x24, 'j', 'J'}, {0x0E, "KeyK", 0x25, 'k', 'K'}, {0x0F, "KeyL", 0x26, 'l', 'L'},
    {0x33, "Semicolon", 0x27, ';', ':'}, {0x34, "Quote", 0x28, '\'', '"'},
    {0x35, "Backquote", 0x29, '`', '~'}, {0x31, "Backslash", 0x2B, '\\', '|'},
    {0x1D, "KeyZ", 0x2C, 'z', 'Z'}, {0x1B, "KeyX", 0x2D, 'x', 'X'}, {0x06, "KeyC", 0x2E, 'c', 'C'},
    {0x19, "KeyV", 0x2F, 'v', 'V'}, {0x05, "KeyB", 0x30, 'b', 'B'}, {0x11, "KeyN", 0x31, 'n', 'N'},
    {0x10, "KeyM", 0x32, 'm', 'M'}, {0x36, "Comma", 0x33, ',', '<'}, {0x37, "Period", 0x34, '.', '>'},
    {0x38, "Slash", 0x35, '/', '?'}, {0x55, "NumpadMultiply", 0x37, '*', '*'},
    {0x2C, "Space", 0x39, ' ', ' '},
    {0x3A, "F1", 0x3B, 0, 0}, {0x3B, "F2", 0x3C, 0, 0}, {0x3C, "F3", 0x3D, 0, 0},
    {0x3D, "F4", 0x3E, 0, 0}, {0x3E, "F5", 0x3F, 0, 0}, {0x3F, "F6", 0x40, 0, 0},
    {0x40, "F7", 0x41, 0, 0}, {0x41, "F8", 0x42, 0, 0}, {0x42, "F9", 0x43, 0, 0},
    {0x43, "F10", 0x44, 0, 0}, {0x44, "F11", 0x85, 0, 0}, {0x45, "F12", 0x86, 0, 0},
    {0x5F, "Numpad7", 0x47, '7', '7'}, {0x60, "Numpad8", 0x48, '8', '8'}, {0x61, "Numpad9", 0x49, '9', '9'},
    {0x56, "NumpadSubtract", 0x4A, '-', '-'}, {0x5C, "Numpad4", 0x4B, '4', '4'},
    {0x5D, "Numpad5", 0x4C, '5', '5'}, {0x5E, "Numpad6", 0x4D, '6', '6'}, {0x57, "NumpadAdd", 0x4E, '+', '+'},
    {0x59, "Numpad1", 0x4F, '1', '1'}, {0x5A, "Numpad2", 0x50, '2', '2'}, {0x5B, "Numpad3", 0x51, '3', '3'},
    {0x62, "Numpad0", 0x52, '0', '0'}, {0x63, "NumpadDecimal", 0x53, '.', '.'},
    {0x54, "NumpadDivide", 0x35, '/', '/'}, {0x58, "NumpadEnter", 0x1C, 0x0D, 0x0D},
    // The grey cursor block: the BIOS's plain key test reports a 0 character.
    {0x4A, "Home", 0x47, 0, 0}, {0x52, "ArrowUp", 0x48, 0, 0}, {0x4B, "PageUp", 0x49, 0, 0},
    {0x50, "ArrowLeft", 0x4B, 0, 0}, {0x4F, "ArrowRight", 0x4D, 0, 0}, {0x4D, "End", 0x4F, 0, 0},
    {0x51, "ArrowDown", 0x50, 0, 0}, {0x4E, "PageDown", 0x51, 0, 0}, {0x49, "Insert", 0x52, 0, 0},
    {0x4C, "Delete", 0x53, 0, 0},
};
// clang-format on

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// Alt is tested first, so it wins over Ctrl and Shift and leaves a low byte of 0. Ctrl acts on
// letters only; with other keys it is ignored.
uint16_t BiosKey(const PcKey& pc_key, KeyModifiers modifiers) {
  const uint16_t scan = uint16_t(pc_key.scan << 8);
  if (modifiers.alt) return scan;
  // The low five bits of a letter are its control code: 'c' is 0x63, which gives 0x03, and with
  // scan code 0x2E the word is 0x2E03.
  if (modifiers.ctrl && IsLetter(pc_key.plain)) return uint16_t(scan | (pc_key.plain & 0x1F));
  bool shifted = modifiers.shift;
  // Caps Lock inverts Shift for letters only, so both together type a small letter.
  if (IsLetter(pc_key.plain) && modifiers.caps_lock) shifted = !shifted;
  return uint16_t(scan | uint8_t(shifted ? pc_key.shifted : pc_key.plain));
}

// Table order settles characters that two keys type: '-' finds Minus before NumpadSubtract, '*'
// finds Digit8 before NumpadMultiply. A `c` of 0 would match Tab's shifted column, so callers must
// not pass it.
const PcKey* KeyTyping(char c) {
  for (const PcKey& pc_key : kPcKeys)
    if (pc_key.plain == c || pc_key.shifted == c) return &pc_key;
  return nullptr;
}
}  // namespace

std::optional<uint16_t> BiosKeyForUsage(uint16_t hid_usage, KeyModifiers modifiers) {
  for (const PcKey& pc_key : kPcKeys)
    if (pc_key.usage == hid_usage) return BiosKey(pc_key, modifiers);
  return std::nullopt;
}

std::optional<uint16_t> BiosKeyForCode(std::string_view code, KeyModifiers modifiers) {
  for (const PcKey& pc_key : kPcKeys)
    if (pc_key.code == code) return BiosKey(pc_key, modifiers);
  return std::nullopt;
}

std::optional<uint16_t> BiosKeyForByte(uint8_t byte) {
  // Must precede the Ctrl range below, which contains 0x08, 0x09, 0x0A and 0x0D: Ctrl with H, I, J
  // or M reads as Backspace, Tab or Enter.
  switch (byte) {
    case 0x0A:
    case 0x0D: return BiosKeyForCode("Enter", {});
    case 0x7F:
    case 0x08: return BiosKeyForCode("Backspace", {});
    case 0x09: return BiosKeyForCode("Tab", {});
    case 0x1B: return BiosKeyForCode("Escape", {});
  }
  // 0x03 becomes 'c'. The pointer needs no null test because the table has a row for each letter
  // from a to z.
  if (byte >= 0x01 && byte <= 0x1A) return BiosKey(*KeyTyping(char('a' + byte - 1)), {.ctrl = true});
  if (byte < 0x20 || byte > 0x7E) return std::nullopt;
  const PcKey* pc_key = KeyTyping(char(byte));
  if (pc_key == nullptr) return std::nullopt;
  // The byte already is the character, so no Shift state is needed: 'A' finds KeyA's row and gives
  // 0x1E41.
  return uint16_t((pc_key->scan << 8) | byte);
}

}  // namespace hosts
