// The platform interface on the software PC.
#include <cfenv>
#include <csetjmp>

#include "platform/back_end.h"
#include "platform/pc/console.h"
#include "platform/pc/program_runner.h"
#include "platform/pc/rom_font.h"
#include "platform/platform.h"

namespace pc {

namespace {
Machine* running_machine = nullptr;
std::jmp_buf program_end;

}  // namespace

Machine& CurrentMachine() { return *running_machine; }

// The intro's code holds no resources that need unwinding: ending the
// program is a jump back to the runner, as DOS simply drops the program.
uint8_t RunProgram(Machine& machine, const ProgramEntry& entry) {
  running_machine = &machine;
  if (setjmp(program_end) == 0) entry();
  running_machine = nullptr;
  return machine.ExitCode();
}

}  // namespace pc

namespace platform {

using pc::CurrentMachine;

Frame VideoMemory() { return CurrentMachine().VideoMemory().data(); }

bool back_end::AllocateFrame(Frame& frame) {
  frame = CurrentMachine().AllocateFrame();
  return frame != nullptr;
}

void SetVideoMode(uint8_t mode) { CurrentMachine().SetVideoMode(mode); }
void OutPort(uint16_t port, uint8_t value) { CurrentMachine().OutPort(port, value); }
uint8_t InPort(uint16_t port) { return CurrentMachine().InPort(port); }

uint8_t RomFontByte(uint8_t code, uint8_t row) { return pc::RomFontByte(code, row); }

void ConsoleStartUp() { pc::ConsoleStartUp(CurrentMachine()); }
void ConsoleTextMode3() { pc::ConsoleTextMode3(CurrentMachine()); }
void ConsoleTextBackground(uint8_t colour) { pc::ConsoleTextBackground(CurrentMachine(), colour); }
void ConsoleTextColor(uint8_t colour) { pc::ConsoleTextColor(CurrentMachine(), colour); }
void ConsoleClearScreen() { pc::ConsoleClearScreen(CurrentMachine()); }
void ConsoleWrite(const char* text, uint8_t length) { pc::ConsoleWrite(CurrentMachine(), text, length); }

bool back_end::ConsoleNewLine() { return pc::ConsoleLineEnd(CurrentMachine()) == pc::LineEndResult::kBreak; }

bool KeyAvailable() { return CurrentMachine().KeyAvailable(); }
void Delay(uint16_t ms) { CurrentMachine().Delay(ms); }

void FloatingPointStartUp() {
  std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
  // The x87's precision control (bits 8-9) to its full 64-bit significand
  // and its rounding (bits 10-11) to nearest, by the instructions
  // themselves: Windows starts it at 53 bits and has no <fpu_control.h>.
  unsigned short cw = 0;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  cw = static_cast<unsigned short>((cw & ~0x0F00u) | 0x0300u);
  __asm__ volatile("fldcw %0" : : "m"(cw));
#endif
}

// Sine, Cosine and RoundToNearest are inline, in floating_point.h.

void WriteStandardOutput(const char* text, uint8_t length) { CurrentMachine().WriteStandardOutput(text, length); }

void EndProgram(uint8_t exit_code) {
  CurrentMachine().NoteEnd(exit_code);
  std::longjmp(pc::program_end, 1);
}

}  // namespace platform
