/*
 * Checks the two steps that turn a key press in the window into input for the program. A scancode
 * and its modifiers are first sorted into a window action, a Ctrl-Break, a BIOS key or nothing; an
 * inbox then holds keys and breaks until they are delivered to a keyboard buffer. Each step is
 * tested on its own, so the inbox gets its key words by hand.
 */
#include <gtest/gtest.h>

#include "hosts/window/key_actions.h"
#include "hosts/window/keyboard_inbox.h"

namespace {

using hosts::KeyAction;
using Kind = KeyAction::Kind;

TEST(KeyActionsTest, WindowKeysBreakKeysAndBiosKeys) {
  struct Case {
    SDL_Scancode key;
    uint16_t modifiers;
    KeyAction expected;
  };
  // A BIOS key word has the scan code in its high byte and the character in its low byte. The A
  // key is 0x1E: alone it gives 0x1E61 ('a'), with Shift 0x1E41 ('A'), with Ctrl 0x1E01. Keys
  // without a character, such as F1, have a low byte of 0.
  const Case cases[] = {
      {SDL_SCANCODE_F11, KMOD_NONE, {Kind::kToggleFullscreen}},
      {SDL_SCANCODE_RETURN, KMOD_LALT, {Kind::kToggleFullscreen}},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, {Kind::kToggleFullscreen}},
      {SDL_SCANCODE_C, KMOD_LCTRL, {Kind::kCtrlBreak}},
      {SDL_SCANCODE_PAUSE, KMOD_RCTRL, {Kind::kCtrlBreak}},
      {SDL_SCANCODE_SPACE, KMOD_NONE, {Kind::kBiosKey, 0x3920}},
      {SDL_SCANCODE_RETURN, KMOD_NONE, {Kind::kBiosKey, 0x1C0D}},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, {Kind::kBiosKey, 0x011B}},
      {SDL_SCANCODE_A, KMOD_NONE, {Kind::kBiosKey, 0x1E61}},
      {SDL_SCANCODE_A, KMOD_LSHIFT, {Kind::kBiosKey, 0x1E41}},
      {SDL_SCANCODE_A, KMOD_CAPS, {Kind::kBiosKey, 0x1E41}},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, {Kind::kBiosKey, 0x1E61}},
      {SDL_SCANCODE_C, KMOD_NONE, {Kind::kBiosKey, 0x2E63}},
      {SDL_SCANCODE_A, KMOD_LCTRL, {Kind::kBiosKey, 0x1E01}},
      {SDL_SCANCODE_X, KMOD_LALT, {Kind::kBiosKey, 0x2D00}},
      {SDL_SCANCODE_1, KMOD_NONE, {Kind::kBiosKey, 0x0231}},
      {SDL_SCANCODE_1, KMOD_LSHIFT, {Kind::kBiosKey, 0x0221}},
      {SDL_SCANCODE_1, KMOD_CAPS, {Kind::kBiosKey, 0x0231}},  // Caps Lock shifts letters only
      {SDL_SCANCODE_SLASH, KMOD_RSHIFT, {Kind::kBiosKey, 0x353F}},
      {SDL_SCANCODE_F1, KMOD_NONE, {Kind::kBiosKey, 0x3B00}},
      {SDL_SCANCODE_UP, KMOD_NONE, {Kind::kBiosKey, 0x4800}},
      {SDL_SCANCODE_KP_5, KMOD_NONE, {Kind::kBiosKey, 0x4C35}},
      // Keys that put nothing into the BIOS buffer.
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {Kind::kNothing}},
      {SDL_SCANCODE_RCTRL, KMOD_RCTRL, {Kind::kNothing}},
      {SDL_SCANCODE_CAPSLOCK, KMOD_NONE, {Kind::kNothing}},
      {SDL_SCANCODE_PAUSE, KMOD_NONE, {Kind::kNothing}},
      {SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, {Kind::kNothing}},
  };
  for (const Case& c : cases) {
    const KeyAction got = hosts::ClassifyKeyPress(c.key, c.modifiers);
    EXPECT_EQ(got, c.expected) << SDL_GetScancodeName(c.key) << " with modifiers " << std::hex << c.modifiers
                               << ": got kind " << int(got.kind) << " key " << got.bios_key;
  }
}

TEST(KeyboardInboxTest, DeliversInArrivalOrderWithTheBreakInItsPlace) {
  hosts::KeyboardInbox inbox;
  inbox.Press(0x1E61);
  inbox.CtrlBreak();  // empties what came before
  inbox.Press(0x3920);
  pc::KeyboardBuffer keyboard;
  inbox.DeliverTo(keyboard);
  EXPECT_TRUE(keyboard.BreakPending());
  // The two words are the break's own 0x0000 and then 0x3920; 0x1E61 went with the break.
  ASSERT_EQ(keyboard.Size(), 2u);
  EXPECT_EQ(keyboard.Front(), 0x0000);

  // Delivered once only.
  pc::KeyboardBuffer again;
  // A fresh buffer, so whatever it held could only have come from the inbox.
  inbox.DeliverTo(again);
  EXPECT_FALSE(again.KeyWaiting());
  EXPECT_FALSE(again.BreakPending());
}

}  // namespace
