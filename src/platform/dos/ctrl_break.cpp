#include "ctrl_break.h"

#include <stdint.h>

#include "interrupt_vectors.h"

extern "C" volatile uint8_t BreakFlag;
extern "C" void BreakHandler();

namespace dos {

namespace {
constexpr uint8_t kBreakVector = 0x1B;
// DOS's own Ctrl-C exit: with BREAK=ON it would end the program from inside
// an INT 21h call and leave INT 1Bh pointing into freed memory. Taken over,
// a Ctrl-C there is noted like a Ctrl-Break and acted on at the line end.
constexpr uint8_t kDosCtrlCVector = 0x23;

bool installed = false;
FarPointer previous_break_handler;
FarPointer previous_ctrl_c_handler;
}  // namespace

void InstallBreakHandler() {
  previous_break_handler = GetInterruptVector(kBreakVector);
  previous_ctrl_c_handler = GetInterruptVector(kDosCtrlCVector);
  BreakFlag = 0;
  SetInterruptVector(kBreakVector, OwnHandler(BreakHandler));
  SetInterruptVector(kDosCtrlCVector, OwnHandler(BreakHandler));
  installed = true;
}

void RestoreBreakHandler() {
  if (!installed) return;
  SetInterruptVector(kBreakVector, previous_break_handler);
  SetInterruptVector(kDosCtrlCVector, previous_ctrl_c_handler);
  installed = false;
}

bool BreakPending() { return BreakFlag != 0; }

void ClearBreak() { BreakFlag = 0; }

}  // namespace dos
