// A Windows console's key events as the bytes a terminal sends for the same
// keys, so that one decoder (src/hosts/cells/key_decoder.h) reads both: the
// cursor block and function keys as xterm's escape sequences with its
// modifier parameter, characters in UTF-8. Plain data, no Windows headers.
#pragma once

#include <cstdint>
#include <string>

namespace hosts {

// The fields of a KEY_EVENT_RECORD that matter here.
struct ConsoleKeyEvent {
  bool down = true;
  uint16_t repeat = 1;
  uint16_t virtual_key = 0;  // VK_*
  char16_t character = 0;    // 0 for keys that type none
  bool shift = false, ctrl = false, alt = false;
};

// Appends what the terminal would have sent for `event`; nothing for a key
// let go, a lone modifier or a key no PC key stands for. True when the key
// was Escape: the caller hands the bytes over before reading on, so that
// the decoder sees ESC last and takes it as the key.
bool AppendConsoleKey(const ConsoleKeyEvent& event, std::string& out);

}  // namespace hosts
