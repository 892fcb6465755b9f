#include "ctrl_break.h"
#include "interrupt_call.h"
#include "platform/platform.h"

namespace platform {

// INT 16h, AH = 01h only looks: the key stays in the buffer. A Ctrl-Break
// counts as a key even where the BIOS leaves no word for it in the buffer.
bool KeyAvailable() {
  if (dos::BreakPending()) return true;
  dos::Registers r;
  r.ax = 0x0100;
  dos::CallKeyboardBios(&r);
  return (r.flags & dos::kZeroFlag) == 0;
}

}  // namespace platform
