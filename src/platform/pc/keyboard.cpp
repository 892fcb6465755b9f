/*
 * Queues keys up to the limit, while a Ctrl-Break's zero word still makes KeyWaiting true.
 */
#include "platform/pc/keyboard.h"

namespace pc {

bool KeyboardBuffer::Press(uint16_t key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

void KeyboardBuffer::CtrlBreak() {
  keys_.clear();
  keys_.push_back(0x0000);
  break_pending_ = true;
}

}  // namespace pc
