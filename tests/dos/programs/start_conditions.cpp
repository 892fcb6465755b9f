/*
 * Puts the machine into a chosen state through BIOS and DOS calls: screen, keyboard buffer, free
 * memory, timer interrupt. HoldBackMemory returns the block that ReleaseMemory needs, and
 * ArmCtrlBreak saves the vector that DisarmCtrlBreak puts back.
 */
#include "programs/start_conditions.h"

#include "frame_access.h"
#include "interrupt_call.h"
#include "interrupt_vectors.h"
#include "programs/dos_calls.h"
#include "programs/run_report.h"

extern "C" void TimerHook();
extern "C" volatile uint16_t BreakCountdown;
extern "C" volatile uint8_t BreakLeavesNoWord;
extern "C" dos::FarPointer PreviousTimerHook;

namespace testing_support {

namespace {
using dos::Registers;

constexpr uint16_t kWaitingKey = 0x2D78;  // 'x'
constexpr uint8_t kMarkAttribute = 0x9E;  // blinking yellow on blue
constexpr uint16_t kBreakTicks = 6;       // inside the intro's start-up fade
constexpr uint8_t kTimerVector = 0x1C;

Registers Memory(uint16_t ax, uint16_t bx, uint16_t es = dos::DataSegment()) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.es = es;
  dos::CallDos(&r);
  return r;
}
}  // namespace

void MarkCellUnderCursor() {
  Registers cursor;
  cursor.ax = 0x0300;
  dos::CallVideoBios(&cursor);
  // DH is the row, DL the column, two bytes a cell: row 2, column 5 gives 2 * (2 * 80 + 5) = 330,
  // its attribute at 331.
  const uint16_t cell = uint16_t(2 * ((cursor.dx >> 8) * kTextColumns + (cursor.dx & 0xFF)));
  platform::PokeByte(0xB800, uint16_t(cell + 1), kMarkAttribute);
}

void EnterGraphicsMode() {
  Registers mode;
  mode.ax = 0x0013;
  dos::CallVideoBios(&mode);
}

void PutKeyInBuffer() {
  Registers key;
  key.ax = 0x0500;
  key.cx = kWaitingKey;
  dos::CallKeyboardBios(&key);
}

uint16_t HoldBackMemory(uint16_t left_paragraphs) {
  // A request for FFFFh paragraphs fails, and DOS then gives the largest free block's size in BX.
  const uint16_t largest = Memory(0x4800, 0xFFFF).bx;
  if (largest <= left_paragraphs) Exit(1);
  const Registers block = Memory(0x4800, largest);
  if (block.Carry()) Exit(1);
  if (Memory(0x4A00, uint16_t(largest - left_paragraphs), block.ax).Carry()) Exit(1);
  return block.ax;
}

void ReleaseMemory(uint16_t block) { Memory(0x4900, 0, block); }

void ArmCtrlBreak(bool leaves_word) {
  // The hook can run at the next tick, so all it uses is set before the vector.
  PreviousTimerHook = dos::GetInterruptVector(kTimerVector);
  BreakLeavesNoWord = leaves_word ? 0 : 1;
  BreakCountdown = kBreakTicks;
  dos::SetInterruptVector(kTimerVector, dos::OwnHandler(TimerHook));
}

void DisarmCtrlBreak() { dos::SetInterruptVector(kTimerVector, PreviousTimerHook); }

}  // namespace testing_support
