/*
 * Walks once through the bytes of a read and sorts them into three kinds: Ctrl+C, escape sequences
 * and plain bytes. A sequence is reduced to a key name and modifiers, which the keyboard layout
 * turns into a BIOS key; a plain byte is looked up there directly. Keys come out in the order
 * their bytes came in.
 */
#include "hosts/cells/key_decoder.h"

#include <algorithm>
#include <optional>

#include "hosts/run/keyboard_layout.h"

namespace hosts {

namespace {
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kCtrlC = 0x03;
constexpr int kLargestParameter = 9999;

// ESC [ <n> ~ sequences.
std::string_view TildeKey(int n) {
  // The numbers have gaps, such as 16 and 22; those yield an empty name, and the sequence is
  // dropped.
  switch (n) {
    case 1:
    case 7: return "Home";
    case 2: return "Insert";
    case 3: return "Delete";
    case 4:
    case 8: return "End";
    case 5: return "PageUp";
    case 6: return "PageDown";
    case 11: return "F1";
    case 12: return "F2";
    case 13: return "F3";
    case 14: return "F4";
    case 15: return "F5";
    case 17: return "F6";
    case 18: return "F7";
    case 19: return "F8";
    case 20: return "F9";
    case 21: return "F10";
    case 23: return "F11";
    case 24: return "F12";
  }
  return {};
}

// The final byte of ESC [ ... or ESC O ...
std::string_view LetterKey(char final) {
  switch (final) {
    case 'A': return "ArrowUp";
    case 'B': return "ArrowDown";
    case 'C': return "ArrowRight";
    case 'D': return "ArrowLeft";
    case 'H': return "Home";
    case 'F': return "End";
    case 'P': return "F1";
    case 'Q': return "F2";
    case 'R': return "F3";
    case 'S': return "F4";
  }
  return {};
}

// The xterm modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
KeyModifiers Modifiers(int parameter) {
  // Parameter 6 gives bits 5, which is shift and ctrl. A missing parameter is 0 and means no
  // modifiers.
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return KeyModifiers{.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

void Add(std::vector<TerminalKey>& keys, std::optional<uint16_t> key) {
  if (key) keys.push_back(TerminalKey{false, *key});
}
}  // namespace

std::vector<TerminalKey> DecodeKeys(std::string_view bytes) {
  std::vector<TerminalKey> keys;
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t byte = uint8_t(bytes[i++]);
    if (byte == kCtrlC) {
      keys.push_back(TerminalKey{true, 0});
      continue;
    }
    // ESC before any other byte is a key by itself, and that byte is decoded in the next round.
    const bool introducer = byte == kEscape && i < bytes.size() && (bytes[i] == '[' || bytes[i] == 'O');
    if (!introducer) {
      Add(keys, BiosKeyForByte(byte));
      continue;
    }
    ++i;
    // Parameters: digits and ';' up to the final byte.
    int parameters[2] = {0, 0};
    int count = 0;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
      if (bytes[i] == ';') {
        // Stops at 1, so further semicolons cannot index past the two parameters.
        count = std::min(count + 1, 1);
      } else {
        // Bounded: no key has a number this large, and a caller may send any digits.
        parameters[count] = std::min(parameters[count] * 10 + (bytes[i] - '0'), kLargestParameter);
      }
      ++i;
    }
    if (i >= bytes.size()) break;  // cut off: dropped
    const char final = bytes[i++];
    // ESC [ 1 ; 5 C leaves parameters 1 and 5 and final C: ArrowRight with ctrl. For letters the
    // first parameter is ignored.
    const std::string_view code = final == '~' ? TildeKey(parameters[0]) : LetterKey(final);
    if (!code.empty()) Add(keys, BiosKeyForCode(code, Modifiers(parameters[1])));
  }
  return keys;
}

}  // namespace hosts
