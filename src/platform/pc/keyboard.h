// The BIOS keyboard buffer: 16 words of scan code and character. Testing it
// never consumes a key. Ctrl-Break empties it, leaves a zero word in it and
// raises the break that the console library notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class KeyboardBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;  // 16 slots, one always free

  // False when the buffer is full: the BIOS beeps and drops the key.
  bool Press(uint16_t key);
  void CtrlBreak();
  bool KeyWaiting() const { return !keys_.empty(); }
  bool BreakPending() const { return break_pending_; }
  void ClearBreak() { break_pending_ = false; }
  std::size_t Size() const { return keys_.size(); }
  uint16_t Front() const { return keys_.front(); }

 private:
  std::deque<uint16_t> keys_;
  bool break_pending_ = false;
};

}  // namespace pc
