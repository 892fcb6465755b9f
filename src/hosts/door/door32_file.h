// DOOR32.SYS, the drop file a bulletin-board system writes for a door: one
// value a line, lines ending in CR LF or LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hosts {

enum class CommType { kLocal = 0, kSerial = 1, kTelnet = 2 };

struct Door32 {
  CommType comm_type = CommType::kLocal;
  int handle = -1;      // the serial port or the socket descriptor
  uint32_t baud = 0;    // 0: not limited
  std::string board;    // the board's software
  std::string real_name, user_handle;
  int emulation = 1;    // 0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 Max graphics
  uint32_t node = 0;    // 0 when the file does not say
};

// `text` as the file holds it. Lines 1 to 10 must be there (the node on
// line 11 may be missing); false with one line in `error` naming the line
// and what is wrong with it.
bool ParseDoor32(std::string_view text, Door32& out, std::string& error);

// The file at `path`; the error names the file.
bool ReadDoor32(const std::string& path, Door32& out, std::string& error);

}  // namespace hosts
