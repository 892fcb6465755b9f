#include "hosts/terminal/console_keys.h"

#include <gtest/gtest.h>

#include "hosts/cells/key_decoder.h"

namespace {

using hosts::ConsoleKeyEvent;
using hosts::TerminalKey;

TerminalKey Key(uint16_t bios) { return TerminalKey{false, bios}; }

// What the intro's keyboard gets for console events, through the bytes the
// terminal decoder reads.
std::vector<TerminalKey> Typed(const std::vector<ConsoleKeyEvent>& events) {
  std::string bytes;
  for (const ConsoleKeyEvent& event : events) hosts::AppendConsoleKey(event, bytes);
  return hosts::DecodeKeys(bytes);
}

ConsoleKeyEvent Char(char16_t c, uint16_t vk = 0) { return ConsoleKeyEvent{true, 1, vk, c}; }
ConsoleKeyEvent Vk(uint16_t vk, bool shift = false, bool ctrl = false, bool alt = false) {
  return ConsoleKeyEvent{true, 1, vk, 0, shift, ctrl, alt};
}

TEST(ConsoleKeysTest, ConsoleEventsBecomeTheBiosKeysOfTheSameKeys) {
  struct Case {
    const char* name;
    std::vector<ConsoleKeyEvent> events;
    std::vector<TerminalKey> expected;
  };
  ConsoleKeyEvent released = Char(u'a', 0x41);
  released.down = false;
  ConsoleKeyEvent repeated = Char(u'x', 0x58);
  repeated.repeat = 3;
  const Case cases[] = {
      {"letter", {Char(u'a', 0x41)}, {Key(0x1E61)}},
      {"enter", {Char(u'\r', 0x0D)}, {Key(0x1C0D)}},
      {"key released", {released}, {}},
      {"repeat count", {repeated}, {Key(0x2D78), Key(0x2D78), Key(0x2D78)}},
      {"lone shift", {Vk(0x10, true)}, {}},
      {"Ctrl+C typed", {ConsoleKeyEvent{true, 1, 0x43, 3, false, true}}, {TerminalKey{true, 0}}},
      {"arrows", {Vk(0x26), Vk(0x25), Vk(0x28), Vk(0x27)}, {Key(0x4800), Key(0x4B00), Key(0x5000), Key(0x4D00)}},
      {"Home, Delete, PageDown", {Vk(0x24), Vk(0x2E), Vk(0x22)}, {Key(0x4700), Key(0x5300), Key(0x5100)}},
      {"F1, F5, F12", {Vk(0x70), Vk(0x74), Vk(0x7B)}, {Key(0x3B00), Key(0x3F00), Key(0x8600)}},
      // Windows gives Escape's character as 1Bh, wine's console as none.
      {"Escape with its character", {Char(u'\x1b', 0x1B)}, {Key(0x011B)}},
      {"Escape without", {Vk(0x1B)}, {Key(0x011B)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.events), c.expected) << c.name;
}

// With Shift, Alt or Ctrl held the keys go as xterm sends them, so that the
// decoder gives the PC's key with those held.
TEST(ConsoleKeysTest, HeldModifiersGoAsXtermsParameter) {
  struct Case {
    ConsoleKeyEvent event;
    std::string_view xterm;
  };
  const Case cases[] = {
      {Vk(0x25, false, true), "\x1b[1;5D"},          // Ctrl+Left
      {Vk(0x70, true), "\x1b[1;2P"},                 // Shift+F1
      {Vk(0x70), "\x1bOP"},                          // F1 alone
      {Vk(0x2E, true, true, true), "\x1b[3;8~"},     // Ctrl+Alt+Shift+Delete
      {Vk(0x74, false, false, true), "\x1b[15;3~"},  // Alt+F5
  };
  for (const Case& c : cases) {
    std::string bytes;
    hosts::AppendConsoleKey(c.event, bytes);
    EXPECT_EQ(bytes, c.xterm);
  }
}

TEST(ConsoleKeysTest, EscapeEndsWhatIsHandedOverSoThatItIsNotTakenForASequence) {
  std::string bytes;
  EXPECT_FALSE(hosts::AppendConsoleKey(Char(u'a', 0x41), bytes));
  EXPECT_TRUE(hosts::AppendConsoleKey(Vk(0x1B), bytes));
  EXPECT_EQ(bytes, "a\x1b");
  // Were '[' and 'A' typed after it in the same bytes, they would read as Up.
  EXPECT_EQ(hosts::DecodeKeys(bytes), (std::vector<TerminalKey>{Key(0x1E61), Key(0x011B)}));
}

TEST(ConsoleKeysTest, CharactersGoInUtf8AndLoneSurrogatesNotAtAll) {
  std::string bytes;
  hosts::AppendConsoleKey(Char(u'\u00e9'), bytes);
  hosts::AppendConsoleKey(Char(u'\u20ac'), bytes);
  hosts::AppendConsoleKey(Char(char16_t(0xD83D)), bytes);
  EXPECT_EQ(bytes, "\xc3\xa9\xe2\x82\xac");
}

}  // namespace
