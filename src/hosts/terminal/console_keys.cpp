#include "hosts/terminal/console_keys.h"

#include <string_view>

#include "hosts/display/cp437.h"

namespace hosts {

namespace {
// Virtual-key codes, as winuser.h numbers them.
enum : uint16_t {
  kVkEscape = 0x1B,
  kVkPageUp = 0x21,
  kVkPageDown = 0x22,
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkInsert = 0x2D,
  kVkDelete = 0x2E,
  kVkF1 = 0x70,
  kVkF12 = 0x7B,
};

// xterm's sequence for a key of the cursor block or the function keys:
// ESC [ <letter> (ESC O <letter> for F1-F4), ESC [ <n> ~; "" for others.
struct Sequence {
  int number = 0;  // for ESC [ n ~
  char letter = 0;
  bool ss3 = false;  // ESC O
};

Sequence SequenceFor(uint16_t key) {
  switch (key) {
    case kVkUp: return {0, 'A'};
    case kVkDown: return {0, 'B'};
    case kVkRight: return {0, 'C'};
    case kVkLeft: return {0, 'D'};
    case kVkHome: return {0, 'H'};
    case kVkEnd: return {0, 'F'};
    case kVkInsert: return {2, '~'};
    case kVkDelete: return {3, '~'};
    case kVkPageUp: return {5, '~'};
    case kVkPageDown: return {6, '~'};
  }
  if (key >= kVkF1 && key <= kVkF1 + 3) return {0, char('P' + (key - kVkF1)), true};
  static constexpr int kFunctionNumbers[] = {15, 17, 18, 19, 20, 21, 23, 24};  // F5-F12
  if (key >= kVkF1 + 4 && key <= kVkF12) return {kFunctionNumbers[key - kVkF1 - 4], '~'};
  return {};
}

void AppendOnce(const ConsoleKeyEvent& event, std::string& out) {
  const Sequence sequence = SequenceFor(event.virtual_key);
  const int modifiers = (event.shift ? 1 : 0) + (event.alt ? 2 : 0) + (event.ctrl ? 4 : 0);
  if (sequence.letter != 0) {
    // With a modifier: ESC [ 1 ; m <letter>, ESC [ n ; m ~.
    out += '\x1b';
    if (sequence.ss3 && modifiers == 0) {
      out += 'O';
    } else {
      out += '[';
      if (sequence.number != 0 || modifiers != 0) out += std::to_string(sequence.number != 0 ? sequence.number : 1);
      if (modifiers != 0) out += ';' + std::to_string(1 + modifiers);
    }
    out += sequence.letter;
    return;
  }
  const char16_t c = event.character;
  // A lone surrogate cannot be written; no PC key types one.
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) return;
  out += Utf8(c);
}
}  // namespace

bool AppendConsoleKey(const ConsoleKeyEvent& event, std::string& out) {
  if (!event.down) return false;
  // Consoles give Escape's character as 1Bh or, some, as none.
  if (event.virtual_key == kVkEscape) {
    out += '\x1b';
    return true;
  }
  for (uint16_t i = 0; i < (event.repeat == 0 ? 1 : event.repeat); ++i) AppendOnce(event, out);
  return false;
}

}  // namespace hosts
