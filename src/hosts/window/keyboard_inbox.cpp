/*
 * Queues keys and breaks in one list, so a break keeps its place among the keys.
 */
#include "hosts/window/keyboard_inbox.h"

namespace hosts {

void KeyboardInbox::Press(uint16_t key) {
  std::lock_guard lock(mutex_);
  waiting_.emplace_back(key);
}

void KeyboardInbox::CtrlBreak() {
  std::lock_guard lock(mutex_);
  waiting_.emplace_back(std::nullopt);
}

void KeyboardInbox::DeliverTo(pc::KeyboardBuffer& keyboard) {
  // Held throughout, so a key pressed meanwhile waits for the next delivery.
  std::lock_guard lock(mutex_);
  for (const std::optional<uint16_t>& entry : waiting_) {
    if (entry) {
      keyboard.Press(*entry);
    } else {
      keyboard.CtrlBreak();
    }
  }
  waiting_.clear();
}

}  // namespace hosts
