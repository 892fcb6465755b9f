#include "ctrl_break.h"

#include <stdint.h>

#include "interrupt_vectors.h"

extern "C" volatile uint8_t BreakFlag;
extern "C" void BreakHandler();

namespace dos {

namespace {
constexpr uint8_t kBreakVector = 0x1B;

bool installed = false;
FarPointer previous_handler;
}  // namespace

void InstallBreakHandler() {
  previous_handler = GetInterruptVector(kBreakVector);
  BreakFlag = 0;
  SetInterruptVector(kBreakVector, OwnHandler(BreakHandler));
  installed = true;
}

void RestoreBreakHandler() {
  if (!installed) return;
  SetInterruptVector(kBreakVector, previous_handler);
  installed = false;
}

bool BreakPending() { return BreakFlag != 0; }

void ClearBreak() { BreakFlag = 0; }

}  // namespace dos
