// Keys typed in the window wait here until the machine thread moves them
// into the BIOS keyboard buffer, which only the program's thread touches.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/pc/keyboard.h"

namespace hosts {

class KeyboardInbox {
 public:
  // Any thread.
  void Press(uint16_t key);
  void CtrlBreak();
  // Machine thread: hands everything over in arrival order.
  void DeliverTo(pc::KeyboardBuffer& keyboard);

 private:
  std::mutex mutex_;
  std::vector<std::optional<uint16_t>> waiting_;  // empty: a Ctrl-Break
};

}  // namespace hosts
