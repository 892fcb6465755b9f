// The heap, standard output and exit, through INT 21h.
#include "ctrl_break.h"
#include "interrupt_call.h"
#include "platform/back_end.h"
#include "platform/platform.h"

namespace platform {

namespace {
constexpr uint16_t kFrameParagraphs = 64000 / 16;
constexpr uint8_t kStandardOutput = 1;
}  // namespace

bool back_end::AllocateFrame(Frame& frame) {
  dos::Registers r;
  r.ax = 0x4800;
  r.bx = kFrameParagraphs;
  dos::CallDos(&r);
  frame = r.ax;
  return !r.Carry();
}

void WriteStandardOutput(const char* text, uint8_t length) {
  dos::Registers r;
  r.ax = 0x4000;
  r.bx = kStandardOutput;
  r.cx = length;
  r.dx = dos::Offset(text);
  dos::CallDos(&r);
}

// DOS puts back the Ctrl-C and critical-error vectors itself, not INT 1Bh.
void EndProgram(uint8_t exit_code) {
  dos::RestoreBreakHandler();
  dos::Registers r;
  r.ax = uint16_t(0x4C00 | exit_code);
  dos::CallDos(&r);
  __builtin_unreachable();
}

}  // namespace platform
