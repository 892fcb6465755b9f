// Turns the bytes a terminal sends for keys into BIOS keys: typed bytes,
// the cursor block's and function keys' escape sequences, and Ctrl+C as
// Ctrl-Break.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hosts {

struct TerminalKey {
  bool ctrl_break = false;
  uint16_t bios_key = 0;  // scan code and character, when not a break
  bool operator==(const TerminalKey&) const = default;
};

// `bytes` is what one read returned; an escape sequence is taken to arrive
// whole, so ESC at the end of it is the Escape key. Bytes and sequences
// that no PC key sends are dropped.
std::vector<TerminalKey> DecodeKeys(std::string_view bytes);

}  // namespace hosts
