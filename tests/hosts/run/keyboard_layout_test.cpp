/*
 * Checks how key presses become 16-bit BIOS key words, with the scan code in the high byte and the
 * character in the low one. HID usages and browser codes share one table, so both lookups must
 * give the same word under the same modifiers. Terminal bytes have a table of their own, as there
 * the key and its modifiers must be worked out from the character. Input that yields no key word
 * gives nullopt.
 */
#include "hosts/run/keyboard_layout.h"

#include <gtest/gtest.h>

namespace {

using hosts::KeyModifiers;

// The same physical key reached by its HID usage and by its browser code.
TEST(PcKeyboardTest, UsagesAndCodesNameTheSameKeys) {
  struct Case {
    uint16_t usage;
    const char* code;
    KeyModifiers modifiers;
    uint16_t expected;
  };
  // Shift and Caps Lock cancel out on a letter: A with both gives 0x61, "a", again. Caps Lock
  // leaves digits alone, Ctrl turns A into 0x01, and Alt clears the character byte but keeps the
  // scan code.
  const Case cases[] = {
      {0x04, "KeyA", {}, 0x1E61},
      {0x04, "KeyA", {.shift = true}, 0x1E41},
      {0x04, "KeyA", {.caps_lock = true}, 0x1E41},
      {0x04, "KeyA", {.shift = true, .caps_lock = true}, 0x1E61},
      {0x04, "KeyA", {.ctrl = true}, 0x1E01},
      {0x1B, "KeyX", {.alt = true}, 0x2D00},
      {0x1E, "Digit1", {.caps_lock = true}, 0x0231},
      {0x1E, "Digit1", {.shift = true}, 0x0221},
      {0x2C, "Space", {}, 0x3920},
      {0x28, "Enter", {}, 0x1C0D},
      {0x29, "Escape", {}, 0x011B},
      {0x38, "Slash", {.shift = true}, 0x353F},
      {0x3A, "F1", {}, 0x3B00},
      {0x44, "F11", {}, 0x8500},
      {0x52, "ArrowUp", {}, 0x4800},
      {0x5D, "Numpad5", {}, 0x4C35},
      {0x54, "NumpadDivide", {}, 0x352F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hosts::BiosKeyForUsage(c.usage, c.modifiers), c.expected) << c.code;
    EXPECT_EQ(hosts::BiosKeyForCode(c.code, c.modifiers), c.expected) << c.code;
  }
  // Shift only modifies other keys, so pressing it alone yields no word.
  EXPECT_EQ(hosts::BiosKeyForUsage(0xE1, {}), std::nullopt);  // left Shift
  EXPECT_EQ(hosts::BiosKeyForCode("ShiftLeft", {}), std::nullopt);
  EXPECT_EQ(hosts::BiosKeyForCode("Pause", {}), std::nullopt);
}

TEST(PcKeyboardTest, TerminalBytesBecomeTheKeysThatTypeThem) {
  struct Case {
    uint8_t byte;
    std::optional<uint16_t> expected;
  };
  // A byte can stand for two keys: 0x08, 0x09, 0x0A and 0x0D are also Ctrl with H, I, J and M, but
  // Backspace, Tab and Enter must win. Other control bytes become Ctrl with a letter, so 0x1A
  // gives the scan code of Z, 0x2C, with 0x1A kept as the character.
  const Case cases[] = {
      {'a', 0x1E61},        {'A', 0x1E41},        {'!', 0x0221},
      {'*', 0x092A},        {'+', 0x0D2B},        {' ', 0x3920},
      {'~', 0x297E},        {'"', 0x2822},        {'/', 0x352F},
      {'7', 0x0837},        {0x0D, 0x1C0D},       {0x0A, 0x1C0D},  // Enter, in raw and in line mode
      {0x7F, 0x0E08},       {0x08, 0x0E08},                        // Backspace as terminals send it
      {0x09, 0x0F09},       {0x1B, 0x011B},       {0x01, 0x1E01},
      {0x1A, 0x2C1A},       {0x03, 0x2E03},  // Ctrl with a letter
      {0x00, std::nullopt}, {0x1C, std::nullopt}, {0x80, std::nullopt},
      {0xFF, std::nullopt},
  };
  // The cast prints the byte as a number; a uint8_t would go to the stream as a raw character.
  for (const Case& c : cases) EXPECT_EQ(hosts::BiosKeyForByte(c.byte), c.expected) << "byte " << int(c.byte);
}

}  // namespace
